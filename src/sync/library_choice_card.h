#pragma once

#include <QAbstractButton>

namespace ink {

// One answer of the two-libraries sheet: a card naming the library, its size
// and when it last changed. The whole card takes clicks.
class LibraryChoiceCard : public QAbstractButton
{
    Q_OBJECT
public:
    LibraryChoiceCard(const QString &title, const QString &count, const QString &lastChanged,
                      QWidget *parent = nullptr);

    QString title() const { return title_; }
    QString count() const { return count_; }
    QString lastChanged() const { return lastChanged_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static qreal textHeight(const QFont &font, const QString &text, qreal width);

    QString title_;
    QString count_;
    QString lastChanged_;
    int fitted_ = -1;

    static constexpr int usualWidth = 240;
};

} // namespace ink

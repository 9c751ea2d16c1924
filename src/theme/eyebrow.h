#pragma once

#include <QWidget>

namespace ink {

// The small spaced capitals above a title or a panel, in the look's muted colour.
class Eyebrow : public QWidget
{
    Q_OBJECT
public:
    explicit Eyebrow(const QString &text, QWidget *parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
};

} // namespace ink

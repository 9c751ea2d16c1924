#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace ink {

// The small, heavy, widely spaced capitals above a first-run title, in the
// stage's copper unless a colour is given.
class Kicker : public QWidget
{
    Q_OBJECT
public:
    explicit Kicker(const QString &text, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    QString text() const { return text_; }
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString text_;
    std::optional<QColor> color_;
};

} // namespace ink

#pragma once

#include <QAbstractButton>
#include <optional>

namespace ink {

// A pill-shaped toggle with a text and an optional number, drawn inverted
// (paper on ink) while on. The owner decides what a press does and sets `on`.
class ScrChip : public QAbstractButton
{
    Q_OBJECT
public:
    ScrChip(const QString &text, std::optional<qint64> count = std::nullopt,
            QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return on_; }
    void setCount(std::optional<qint64> count);
    // The number as shown: plain digits, no grouping; empty when absent.
    QString countText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QString text_;
    std::optional<qint64> count_;
    bool on_ = false;
};

} // namespace ink

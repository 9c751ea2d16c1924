#pragma once

#include <QAbstractButton>
#include <optional>

namespace ink {

// A 28-pixel square button showing one symbol, with a tooltip. While `on` it
// stands on a soft accent backdrop; disabled, it is drawn at 35 % and ignores
// presses.
class ScrIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    ScrIconButton(const QString &icon, const QString &help, QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return on_; }
    // The symbol's colour in every state; none: accent while on, muted while off.
    void setTint(std::optional<QColor> tint);
    void setSymbol(const QString &icon);

    QColor symbolColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString icon_;
    bool on_ = false;
    std::optional<QColor> tint_;
};

} // namespace ink

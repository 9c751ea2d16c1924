#pragma once

#include <QAbstractButton>
#include <optional>

namespace ink {

// A square button showing one symbol, with a tooltip: 28 pixels unless its
// look says otherwise. While `on` it stands on a soft accent backdrop;
// disabled, it is drawn at 35 % and ignores presses.
class ScrIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    struct Look
    {
        int side = 28;
        qreal symbolFontSize = 13;
        qreal radius = 7;
        bool inkWhenOff = false; // the symbol in ink rather than muted while off
    };

    ScrIconButton(const QString &icon, const QString &help, QWidget *parent = nullptr);
    ScrIconButton(const QString &icon, const QString &help, Look look, QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return on_; }
    // The symbol's colour in every state; none: accent while on, muted while off.
    void setTint(std::optional<QColor> tint);
    void setSymbol(const QString &icon);
    QString symbol() const { return icon_; }

    QColor symbolColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString icon_;
    Look look_;
    bool on_ = false;
    std::optional<QColor> tint_;
};

} // namespace ink

#pragma once

#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>
#include <memory>

#include "theme/soft_shadow.h"

namespace ink {

class StyledButton;

// How a StyledButton looks: its font, size and drawing. A style is shared by
// many buttons and keeps no state of its own; what changes (pressed, enabled,
// the palette) is read from the button when it draws.
class ButtonStyle
{
public:
    virtual ~ButtonStyle() = default;

    // Called once when a button takes the style: fonts, size policy, shadow.
    virtual void attach(StyledButton &button) const = 0;
    virtual QSize sizeHint(const StyledButton &button) const = 0;
    virtual void paint(QPainter &painter, const StyledButton &button) const = 0;
    // Brings the shadow (if any) up to date with the button's state.
    virtual void updateShadow(StyledButton &) const {}
    // How long a change of the pressed state takes to show; 0 shows it at once.
    virtual int pressDurationMs() const { return 0; }
};

// A push button drawn entirely by its ButtonStyle. Its label is a text with an
// optional symbol before it; the whole rectangle takes clicks.
class StyledButton : public QPushButton
{
    Q_OBJECT
public:
    StyledButton(const QString &text, std::shared_ptr<const ButtonStyle> style, QWidget *parent = nullptr);

    const ButtonStyle &buttonStyle() const { return *style_; }
    void setButtonStyle(std::shared_ptr<const ButtonStyle> style);

    QString symbol() const { return symbol_; }
    void setSymbol(const QString &name);

    // 0 when released, 1 when pressed, in between while the change animates.
    qreal pressProgress() const { return press_; }

    // The shadow beneath the button, made on first use.
    SoftShadow &shadow();
    bool hasShadow() const { return shadow_ != nullptr; }

    // The size of the label (symbol, gap, text) in the button's font.
    QSizeF labelSize() const;
    // Draws the label centred in `rect`.
    void paintLabel(QPainter &painter, const QRectF &rect, const QColor &color) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setPressed(bool down);

    std::shared_ptr<const ButtonStyle> style_;
    QString symbol_;
    qreal press_ = 0;
    QVariantAnimation pressAnimation_;
    QPointer<SoftShadow> shadow_;
};

} // namespace ink

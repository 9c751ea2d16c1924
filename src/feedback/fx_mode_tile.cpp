/*
 * Builds a selectable tile from an FXMode: three stacked labels sit in a layout, and paintEvent
 * draws the box, border and focus ring behind them. The labels draw their own text, and their
 * colours are set by the theme callback. Because the description wraps, the tile's height depends
 * on its width, and the layout works that height out.
 */
#include "feedback/fx_mode_tile.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr int inset = 12;
constexpr qreal corner = 14;

}  // namespace

FXModeTile::FXModeTile(const FXMode &mode, QWidget *parent)
    : QAbstractButton(parent)
    , mode_(mode)
{
    setAccessibleName(mode.name);
    setAccessibleDescription(mode.desc);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(4);
    auto *icon = new QLabel(mode.icon);
    // Plain text keeps any markup characters in a mode's strings literal, where the label would
    // otherwise detect rich text.
    icon->setTextFormat(Qt::PlainText);
    icon->setFont(systemFont(22));
    icon->setFixedHeight(28);
    icon->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    auto *name = new QLabel(mode.name);
    name->setTextFormat(Qt::PlainText);
    name->setFont(systemFont(14, QFont::Bold));
    auto *desc = new QLabel(mode.desc);
    desc->setTextFormat(Qt::PlainText);
    desc->setFont(systemFont(11.5));
    desc->setWordWrap(true);
    desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *label : {icon, name, desc}) {
        // The labels cover most of the tile, so the mouse passes through them and presses land on
        // the button itself.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    column->addStretch(1);
    ScrPaint::followTheme(this, [icon, name, desc] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(icon, t.ink);
        ScrPaint::setTextColor(name, t.ink);
        ScrPaint::setTextColor(desc, t.muted);
    });
}

void FXModeTile::setChosen(bool chosen)
{
    if (chosen_ == chosen)
        return;
    chosen_ = chosen;
    update();
}

int FXModeTile::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

QSize FXModeTile::sizeHint() const
{
    // A width is assumed here, since without one the wrapped description has no definite height.
    const int width = 170;
    return {width, heightForWidth(width)};
}

void FXModeTile::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(p, rect(), corner, t.paper, chosen_ ? t.accent : t.line, chosen_ ? 2 : 1);
    if (hasFocus()) {
        p.setPen(QPen(t.accent, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // Moving in by 4 on each side and cutting the radius from 14 to 10 keeps the ring's
        // corners concentric with the box's.
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), corner - 4, corner - 4);
    }
}

}  // namespace ink

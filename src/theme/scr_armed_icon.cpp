/*
 * Shows a square icon that gives way, once armed, to a text asking for a second click. A click
 * goes through press() to the latch, and refresh() then brings the timer, accessible name, size
 * and drawing in line with it; the hold timer and setArmedLabel() end in the same refresh(). Size
 * and drawing ask the latch each time, and shownArmed_ serves only to notice a change.
 */
#include "theme/scr_armed_icon.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/symbol_icon.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int side = 28;
constexpr int padX = 8;
constexpr qreal radius = 7;
constexpr qreal symbolFontSize = 13;
} // namespace

ScrArmedIcon::ScrArmedIcon(const QString &icon, const QString &help, const QString &armedLabel, QWidget *parent)
    : QAbstractButton(parent), icon_(icon), help_(help), armedLabel_(armedLabel)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setProperty("focusRingRadius", radius);
    setToolTip(help);
    setAccessibleName(help);
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, &ScrArmedIcon::refresh);
    connect(this, &QAbstractButton::clicked, this, &ScrArmedIcon::press);
    ScrPaint::followTheme(this);
}

void ScrArmedIcon::setArmedLabel(const QString &label)
{
    if (label == armedLabel_)
        return;
    armedLabel_ = label;
    refresh();
}

void ScrArmedIcon::press()
{
    // The latch is asked exactly once per click, because the asking itself changes its state. The
    // answer is kept until refresh() has run, so receivers of the signal find the display up to
    // date.
    const bool confirms = latch_.press();
    refresh();
    if (confirms)
        emit confirmed();
}

void ScrArmedIcon::refresh()
{
    // The clock decides; the timer only looks again when the newest arming's
    // hold should end, so an older arming can never cut it short.
    const qint64 remaining = latch_.remainingMs();
    if (remaining > 0)
        holdTimer_.start(int(remaining));
    else
        holdTimer_.stop();
    setAccessibleName(isArmed() ? armedLabel_ : help_);
    // A new layout is requested only when the state flips, while the repaint below happens every
    // time.
    if (shownArmed_ != isArmed()) {
        shownArmed_ = isArmed();
        updateGeometry();
    }
    update();
}

void ScrArmedIcon::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second click of a double-click as a press of its own;
    // swallowing it makes the double-click one click.
    event->accept();
}

QFont ScrArmedIcon::labelFont() const
{
    return systemFont(12.5, QFont::DemiBold);
}

QSize ScrArmedIcon::sizeHint() const
{
    if (!isArmed())
        return {side, side};
    // A question 50 wide gives 8 + 50 + 8 = 66 by 28. The height is the same in both states, so
    // arming moves the neighbours only sideways.
    return {padX + QFontMetrics(labelFont()).horizontalAdvance(armedLabel_) + padX, side};
}

void ScrArmedIcon::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isArmed()) {
        ScrPaint::roundedBox(p, rect(), radius, t.accentSoft, Qt::transparent, 0);
        p.setFont(labelFont());
        p.setPen(t.accent);
        // Takes off the same padding that sizeHint() adds, so at the hinted width the text has
        // just the room it was measured for.
        p.drawText(rect().adjusted(padX, 0, -padX, 0), Qt::AlignCenter, armedLabel_);
        return;
    }
    const qreal symbol = SymbolIcon::sideForFontSize(symbolFontSize);
    const QRectF box(0, 0, side, side);
    SymbolIcon::paint(p, QRectF(box.center() - QPointF(symbol / 2, symbol / 2), QSizeF(symbol, symbol)), icon_,
                      t.muted, QFont::Medium);
}

} // namespace ink

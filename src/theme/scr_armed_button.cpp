#include "theme/scr_armed_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/symbol_icon.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int iconGap = 5;
}

ScrArmedButton::ScrArmedButton(const QString &label, const QString &armedLabel, const QString &icon,
                               bool small, QWidget *parent)
    : QAbstractButton(parent), label_(label), armedLabel_(armedLabel), icon_(icon), small_(small)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, &ScrArmedButton::refresh);
    connect(this, &QAbstractButton::clicked, this, &ScrArmedButton::press);
    ScrPaint::followTheme(this);
}

QString ScrArmedButton::shownText() const
{
    return isArmed() ? armedLabel_ : label_;
}

void ScrArmedButton::press()
{
    const bool confirms = latch_.press();
    refresh();
    if (confirms)
        emit confirmed();
}

void ScrArmedButton::refresh()
{
    // The clock decides; the timer only looks again when the hold should end.
    const qint64 remaining = latch_.remainingMs();
    if (remaining > 0)
        holdTimer_.start(int(remaining));
    else
        holdTimer_.stop();
    setAccessibleName(shownText());
    updateGeometry();
    update();
}

void ScrArmedButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second click of a double-click as a press of its own;
    // swallowing it makes the double-click one press.
    event->accept();
}

bool ScrArmedButton::showsIcon() const
{
    return !icon_.isEmpty() && !isArmed() && SymbolIcon::exists(icon_);
}

qreal ScrArmedButton::fontSize() const
{
    return small_ ? 12.5 : 14;
}

QFont ScrArmedButton::labelFont() const
{
    return systemFont(fontSize(), QFont::Medium);
}

QSize ScrArmedButton::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    const int padX = small_ ? 9 : 12;
    const int padY = small_ ? 4 : 7;
    int content = fm.horizontalAdvance(shownText());
    if (showsIcon())
        content += qRound(SymbolIcon::sideForFontSize(fontSize())) + iconGap;
    return QSize(padX + content + padX, padY + fm.height() + padY);
}

void ScrArmedButton::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        p.translate(rect().center());
        p.scale(0.97, 0.97);
        p.translate(-rect().center());
    }
    ScrPaint::roundedBox(p, rect(), 10, t.paper, t.line);

    const QFont font = labelFont();
    const QFontMetrics fm(font);
    const QString text = shownText();
    const int iconSide = showsIcon() ? qRound(SymbolIcon::sideForFontSize(fontSize())) : 0;
    const int content = fm.horizontalAdvance(text) + (iconSide ? iconSide + iconGap : 0);
    int x = (width() - content) / 2;
    if (iconSide) {
        SymbolIcon::paint(p, QRectF(x, (height() - iconSide) / 2.0, iconSide, iconSide), icon_,
                          t.accent, QFont::Medium);
        x += iconSide + iconGap;
    }
    p.setFont(font);
    p.setPen(t.accent);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace ink

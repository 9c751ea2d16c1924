/*
 * Paints a fixed-height bar from gradients: a knob at each end, a roller filling the width between
 * them and a faint highlight, all placed from the current width at each paint.
 */
#include "onboarding/platen.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/color_from_hex.h"

namespace ink {

namespace {
constexpr qreal knobWidth = 22;
constexpr qreal rollerHeight = 22;
constexpr qreal rollerRadius = 9;

QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}
} // namespace

Platen::Platen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("platen"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Mouse events pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Platen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QLinearGradient knob(0, 0, 0, height);
    knob.setColorAt(0, hex("#3a3a40"));
    knob.setColorAt(1, hex("#0d0d0f"));
    for (const qreal x : {0.0, width() - knobWidth}) {
        p.setBrush(knob);
        p.drawRoundedRect(QRectF(x, 0, knobWidth, height), knobWidth / 2, knobWidth / 2);
    }
    // The 22-pixel roller is centred in the height of 30, so it spans y 4 to 26; in a widget 500
    // wide it runs from x 22 to 478.
    const QRectF roller(knobWidth, (height - rollerHeight) / 2, width() - 2 * knobWidth, rollerHeight);
    QLinearGradient body(0, roller.top(), 0, roller.bottom());
    body.setColorAt(0, hex("#2b2b30"));
    body.setColorAt(0.5, hex("#111114"));
    body.setColorAt(1, hex("#26262b"));
    p.setBrush(body);
    p.drawRoundedRect(roller, rollerRadius, rollerRadius);
    // The highlight lands at y 9: the roller's centre at 15, less 6.
    p.fillRect(QRectF(roller.left(), roller.center().y() - 6, roller.width(), 1), QColor::fromRgbF(1, 1, 1, 0.08));
}

} // namespace ink

/*
 * Draws the machine's body into a cached pixmap and copies that to the widget on each repaint. A
 * text key built from the size, pixel ratio and settings decides whether the cache still holds.
 * The drawing itself is a static function that takes all its inputs as arguments, so it works
 * without a widget or a store.
 */
#include "typewriter/kr_casing.h"

#include <QLinearGradient>
#include <QPainter>

#include "store/store.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "typewriter/kr_model.h"

namespace ink {

KRCasing::KRCasing(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("krCasing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double KRCasing::heightFor(double keySize, bool keys)
{
    // A key size of 40 gives 168 + 44 = 212 with the keyboard shown. Without it the key size plays
    // no part.
    return keys ? std::round(keySize * 4.2 + 44) : 72;
}

void KRCasing::paintEvent(QPaintEvent *)
{
    const KRSettings &kr = store_.settings().kr;
    const qreal dpr = devicePixelRatioF();
    // Anything new that the painting reads from the settings has to join this key, or a change to
    // it would leave the old picture on screen.
    const QString key = QStringLiteral("%1x%2@%3 %4 %5 %6")
                            .arg(width())
                            .arg(height())
                            .arg(dpr)
                            .arg(kr.model, kr.machine)
                            .arg(kr.keys);
    if (key != pictured_) {
        picture_ = QPixmap(size() * dpr);
        picture_.setDevicePixelRatio(dpr);
        picture_.fill(Qt::transparent);
        QPainter p(&picture_);
        const KRSettings &kr = store_.settings().kr;
        paint(p, QRectF(rect()), KRModel::get(kr.model), kr.machine, kr.keys);
        pictured_ = key;
    }
    QPainter(this).drawPixmap(0, 0, picture_);
}

void KRCasing::paint(QPainter &p, const QRectF &bounds, const KRModel &model, const QString &finish, bool keys)
{
    const KRColors colors = model.colors.with(finish);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves room for the outer half of the 1.5 wide rim pen, which would otherwise be clipped at
    // the bounds.
    const QRectF body = bounds.adjusted(1, 1, -1, -1);
    // A casing 72 high has a body of 70 and a radius of about 23. From a body height of 84 on, the
    // radius stays at 28.
    const double radius = std::min(28.0, body.height() / 3);

    const KRGradient g = colors.bodyGradient();
    QLinearGradient fill(body.left() + g.start.x() * body.width(), body.top() + g.start.y() * body.height(),
                         body.left() + g.end.x() * body.width(), body.top() + g.end.y() * body.height());
    fill.setStops(g.stops);
    p.setPen(QPen(colorFromHex(colors.rim), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(body, radius, radius);

    // The deck where the keys sit, a shade in from the rim.
    const QRectF deck = body.adjusted(body.width() * 0.08, 16, -body.width() * 0.08, -26);
    // The margins take 42 off the height, so the deck appears only on a body higher than 62. Its
    // bottom margin of 26 clears the name, which starts 24 above the edge.
    if (keys && deck.height() > 20) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(colorFromHex(colors.face), 0.85));
        p.drawRoundedRect(deck, 12, 12);
    }

    // The maker's name on the front.
    const QString name = model.decal.value_or(model.badge.value_or(model.name));
    QFont font = fontFamily(QStringLiteral("Cinzel"), 13, true, false);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(font);
    p.setPen(colorFromHex(colors.label.isEmpty() ? colors.text : colors.label));
    p.drawText(QRectF(body.left(), body.bottom() - 24, body.width(), 20), Qt::AlignCenter, name);
}

}  // namespace ink

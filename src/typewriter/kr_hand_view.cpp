#include "typewriter/kr_hand_view.h"

#include <QHash>
#include <QLineF>
#include <QPainter>
#include <QPixmap>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "feedback/hsl.h"
#include "typewriter/kr_sprite.h"

namespace ink {

namespace {

struct FingerShape {
    double width;
    QPointF base;
};

// Index, middle, ring, little, thumb, in design units about the wrist point.
constexpr FingerShape fingers[] = {
    {84, {8, 300}}, {88, {96, 288}}, {82, {180, 298}}, {70, {256, 326}}, {96, {-52, 500}},
};
constexpr double fingerLength = 300;

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath backOfHand()
{
    QPainterPath path(QPointF(-46, 318));
    path.cubicTo(QPointF(-40, 250), QPointF(300, 262), QPointF(300, 342));
    path.cubicTo(QPointF(306, 430), QPointF(286, 520), QPointF(262, 610));
    path.lineTo(14, 626);
    path.cubicTo(QPointF(-30, 560), QPointF(-56, 420), QPointF(-46, 318));
    path.closeSubpath();
    return path;
}

// What a finger's upright picture shows: looked up once a finger a frame,
// so it is compared field by field rather than spelled out as text.
struct FingerKey {
    QString skin;
    double k;
    int index;
    bool pressed;
    int stretch;  // in thirty-seconds
    qreal dpr;
    bool operator==(const FingerKey &) const = default;
};

size_t qHash(const FingerKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.skin, key.k, key.index, key.pressed, key.stretch, key.dpr);
}

// A finger turned at rest: the upright picture, on which side, its stretch
// in thousandths, its turn in hundredths of a degree and its place within a
// device pixel in 64ths.
struct TurnedKey {
    FingerKey finger;
    double side;
    qint64 stretch;
    qint64 angle;
    qint64 dx;
    qint64 dy;
    bool operator==(const TurnedKey &) const = default;
};

size_t qHash(const TurnedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.finger, key.side, key.stretch, key.angle, key.dx, key.dy);
}

// What a layer's picture shows.
struct LayerKey {
    QString skin;
    double hue;
    double k;
    double side;
    int which;
    bool pressed;
    qreal dpr;
    bool operator==(const LayerKey &) const = default;
};

size_t qHash(const LayerKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.skin, key.hue, key.k, key.side, key.which, key.pressed, key.dpr);
}

FingerKey fingerKey(const QString &skin, double k, int index, bool pressed, double sy, qreal dpr)
{
    return {skin, k, index, pressed, int(std::lround(sy * 32)), dpr};
}

QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

KRHandView::KRHandView(double side, const KRHandGeo &geo, double k, const KRHands::Shown &pose, const QString &skin,
                       double hue)
    : side_(side)
    , geo_(geo)
    , k_(k)
    , pose_(pose)
    , skin_(skin)
    , hue_(hue)
{
}

QColor KRHandView::shade(const QString &skin, double d)
{
    const QString text = skin.startsWith(QLatin1Char('#')) && skin.size() == 7 ? skin : QStringLiteral("#e0ac8a");
    // Reading stops at the first character that is not a hexadecimal digit.
    uint value = 0;
    for (const QChar ch : QStringView(text).mid(1)) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(ch.toLower());
        if (digit < 0)
            break;
        value = value * 16 + uint(digit);
    }
    const auto component = [d](uint v) {
        const double shifted = double(v) + d;
        return shifted >= 255 ? 1.0 : std::max(shifted, 0.0) / 255;
    };
    return QColor::fromRgbF(float(component((value >> 16) & 0xff)), float(component((value >> 8) & 0xff)),
                            float(component(value & 0xff)));
}

QPointF KRHandView::wrist() const
{
    return geo_.origin + QPointF(pose_.shift.width(), pose_.shift.height());
}

QRectF KRHandView::Piece::rect() const
{
    return {at, picture.deviceIndependentSize()};
}

QList<KRHandView::Piece> KRHandView::pieces(qreal dpr) const
{
    if (!(k_ > 0))
        return {};
    const bool pressed = pose_.lift < 0.5;
    const QPointF corner = layerCorner(dpr);
    const QPointF shift = corner - layerCorner();
    const LayerPicture back = layer(Layer::back, pressed, dpr);
    const LayerPicture front = layer(Layer::front, pressed, dpr);
    QList<Piece> pieces{{back.picture, corner + back.offset}};
    for (int index : {4, 3, 2, 1, 0})
        pieces.append(finger(index, shift, dpr));
    pieces.append({front.picture, corner + front.offset});
    return pieces;
}

void KRHandView::paint(QPainter &p) const
{
    for (const Piece &piece : pieces(p.device() ? p.device()->devicePixelRatioF() : 1))
        p.drawPixmap(piece.at, piece.picture);
}

QPointF KRHandView::layerCorner() const
{
    return wrist() + QPointF((side_ < 0 ? -420 : -180) * k_, -160 * k_);
}

QPointF KRHandView::layerCorner(qreal dpr) const
{
    // The layers go down on whole device pixels, where they copy straight.
    const QPointF corner = layerCorner();
    return {std::round(corner.x() * dpr) / dpr, std::round(corner.y() * dpr) / dpr};
}

// The forearm with its shadow, and the back of the hand, only change with the
// skin, the sleeve, the size and the press, so each is drawn once into a
// picture of the design canvas, cut to what it shows, and then placed at the
// wrist.
KRHandView::LayerPicture KRHandView::layer(Layer which, bool pressed, qreal dpr) const
{
    static QHash<LayerKey, LayerPicture> cache;
    const LayerKey key{skin_, hue_, k_, side_, int(which), pressed, dpr};
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() > 32)
        cache.clear();
    const QSizeF size(600 * k_, 1400 * k_);
    QPixmap picture((size * dpr).toSize());
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF at = wrist() - layerCorner();
    if (which == Layer::back) {
        paintShadow(p, at, pressed);
        paintBack(p, at);
    } else {
        paintFront(p, at);
    }
    p.end();
    // Most of the canvas is clear, and clear pixels cost as much to copy.
    const QRect shown = KRSprite::shownArea(picture.toImage());
    LayerPicture cut{picture.copy(shown), QPointF(shown.topLeft()) / dpr};
    cut.picture.setDevicePixelRatio(dpr);
    cache.insert(key, cut);
    return cut;
}

// The hand's shadow as a soft offset silhouette (no blur: a few widening
// translucent copies), shorter while the fingers press.
void KRHandView::paintShadow(QPainter &p, QPointF at, bool pressed) const
{
    const double r = pressed ? 8 : 14;
    p.save();
    p.translate(0, r);
    p.setPen(Qt::NoPen);
    for (int step = 0; step < 3; ++step) {
        p.save();
        p.translate(at);
        p.scale(side_ * k_, k_);
        p.setBrush(QColor(0, 0, 0, 22));
        const double grow = 1 + 0.03 * step;
        p.scale(grow, grow);
        p.drawPath(backOfHand());
        p.restore();
    }
    p.restore();
}

void KRHandView::paintBack(QPainter &p, QPointF at) const
{
    p.save();
    p.translate(at);
    p.scale(side_ * k_, k_);
    const QColor dark = shade(-38);
    p.setPen(QPen(dark, 3));
    p.setBrush(shade(-8));
    p.drawPath(polygon({{4, 600}, {270, 590}, {286, 1240}, {-6, 1240}}));
    p.setPen(Qt::NoPen);
    p.setBrush(hsl(hue_, 38, 42, 1));
    p.drawPath(polygon({{-14, 820}, {296, 808}, {312, 1240}, {-26, 1240}}));
    p.setBrush(faded(Qt::white, 0.18));
    p.drawPath(polygon({{-14, 820}, {296, 808}, {297, 840}, {-15, 852}}));
    p.restore();
}

void KRHandView::paintFront(QPainter &p, QPointF at) const
{
    p.save();
    p.translate(at);
    p.scale(side_ * k_, k_);
    const QColor light = shade(26);
    const QColor dark = shade(-38);
    QRadialGradient fill(QPointF(127, 400), 300);
    fill.setColorAt(0, light);
    fill.setColorAt(1, shade(-18));
    p.setPen(QPen(dark, 3));
    p.setBrush(fill);
    p.drawPath(backOfHand());
    p.setPen(Qt::NoPen);
    p.setBrush(faded(light, 0.55));
    for (int i = 0; i < 4; ++i) {
        const FingerShape &f = fingers[i];
        p.drawEllipse(QPointF(f.base.x(), f.base.y() + 14), 0.34 * f.width, 0.2 * f.width);
    }
    QPen tendon(faded(dark, 0.16), 5, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    tendon.setMiterLimit(10);
    p.setPen(tendon);
    p.setBrush(Qt::NoBrush);
    const QPointF tendons[][3] = {
        {{40, 420}, {110, 460}, {120, 560}},
        {{140, 400}, {150, 470}, {134, 560}},
        {{220, 410}, {190, 480}, {160, 560}},
    };
    for (const auto &t : tendons) {
        QPainterPath path(t[0]);
        path.quadTo(t[1], t[2]);
        p.drawPath(path);
    }
    p.restore();
}

KRHandView::FingerPlace KRHandView::fingerPlace(int index, QPointF shift, qreal dpr) const
{
    const FingerShape &f = fingers[index];
    const QPointF tip = pose_.tips[index];
    const bool pressed = pose_.pressed[index];
    const QPointF w0 = wrist();
    const double dx = (tip.x() - w0.x()) / k_ - side_ * f.base.x();
    const double dy = (tip.y() - w0.y()) / k_ - f.base.y();
    const double sy = std::max((pressed ? 0.93 : 1.0) * std::hypot(dx, dy) / fingerLength, 0.2);
    const double angle = std::atan2(dx, -dy) * 180 / M_PI;
    // The picture is stretched to within a thirty-second; the painter adds the rest.
    const double pictured = std::max(std::round(sy * 32) / 32, 1.0 / 32);
    // The base moves with the layers onto whole device pixels.
    const QPointF base = w0 + QPointF(side_ * f.base.x() * k_, f.base.y() * k_) + shift;
    const QPointF whole(std::floor(base.x() * dpr) / dpr, std::floor(base.y() * dpr) / dpr);
    QTransform place;
    place.translate(base.x() - whole.x(), base.y() - whole.y());
    place.rotate(angle);
    place.scale(1, sy / pictured);
    const QPointF rest = geo_.home.value(index, geo_.origin) + QPointF(pose_.shift.width(), pose_.shift.height());
    return {pressed, pictured, sy, angle, whole, place, QLineF(tip, rest).length() <= 1e-6};
}

KRHandView::Piece KRHandView::finger(int index, QPointF shift, qreal dpr) const
{
    const FingerPlace at = fingerPlace(index, shift, dpr);
    const QRectF frame = fingerFrame(index, at.pressed, at.pictured, dpr);
    const auto turn = [&] {
        const QPixmap upright = finger(index, at.pressed, at.pictured, dpr, frame);
        const QRectF area = at.place.mapRect(frame);
        const QRect box = QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect();
        Piece turned{QPixmap(box.size()), QPointF(box.topLeft()) / dpr};
        turned.picture.setDevicePixelRatio(dpr);
        turned.picture.fill(Qt::transparent);
        QPainter q(&turned.picture);
        q.translate(-turned.at);
        q.setTransform(at.place, true);
        KRSprite::drawTurned(q, frame.topLeft(), upright);
        q.end();
        return turned;
    };
    if (!at.atRest) {
        // On its way to a key: turned afresh each frame.
        Piece turned = turn();
        turned.at += at.whole;
        return turned;
    }
    // A finger whose hand only moves keeps its turn and its place on the
    // pixel grid: it is copied from a picture of it turned.
    static QHash<TurnedKey, Piece> cache;
    const TurnedKey key{fingerKey(skin_, k_, index, at.pressed, at.pictured, dpr), side_, std::llround(at.sy * 1000),
                        std::llround(at.angle * 100), std::llround(at.place.dx() * dpr * 64),
                        std::llround(at.place.dy() * dpr * 64)};
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        if (cache.size() > 64)
            cache.clear();
        found = cache.insert(key, turn());
    }
    return {found->picture, at.whole + found->at};
}

QRectF KRHandView::fingerFrame(int index, bool pressed, double sy, qreal dpr) const
{
    const double w = fingers[index].width;
    const double sx = pressed ? 0.97 : 1;
    // The outline's pen and a little room, so that the picture's edge is clear.
    const double pad = 2 / dpr;
    return QRectF(QPointF((-w / 2 - 2) * sx * k_ - pad, (-fingerLength - 2) * sy * k_ - pad),
                  QPointF((w / 2 + 2) * sx * k_ + pad, (0.4 * w + 2) * sy * k_ + pad));
}

// One finger drawn upright at a stretch, kept as a picture: while a finger
// reaches only its turn and its stretch change, and the painter turns the
// picture. `frame` is where the picture lies about the finger's base.
QPixmap KRHandView::finger(int index, bool pressed, double sy, qreal dpr, const QRectF &frame) const
{
    const double sx = pressed ? 0.97 : 1;
    static QHash<FingerKey, QPixmap> cache;
    const FingerKey key = fingerKey(skin_, k_, index, pressed, sy, dpr);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    // Five fingers, pressed or not, at every stretch a reach goes through:
    // fewer than this, and a typing hand would clear the pictures it still uses.
    if (cache.size() > 1024)
        cache.clear();
    QPixmap picture((frame.size() * dpr).toSize() + QSize(1, 1));
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter q(&picture);
    q.setRenderHint(QPainter::Antialiasing);
    q.translate(-frame.topLeft());
    q.scale(sx * k_, sy * k_);
    paintFingerShape(q, index, pressed);
    q.end();
    cache.insert(key, picture);
    return picture;
}

void KRHandView::paintFingerShape(QPainter &p, int index, bool pressed) const
{
    const FingerShape &f = fingers[index];
    const double w = f.width;
    const bool thumb = index == 4;
    const double darken = pressed ? -0.03 * 255 : 0;
    const QColor light = shade(26 + darken);
    const QColor dark = shade(-38 + darken);
    QLinearGradient body(QPointF(-w / 2, 0), QPointF(w / 2, 0));
    body.setColorAt(0, shade(-14 + darken));
    body.setColorAt(0.45, light);
    body.setColorAt(1, shade(-20 + darken));
    p.setPen(QPen(dark, 3));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(-w / 2, -fingerLength, w, fingerLength + 0.4 * w), w / 2, w / 2);

    const QRectF nail = thumb ? QRectF(-0.3 * w, -286, 0.6 * w, 0.7 * w)
                              : QRectF(-0.3 * w, 0.14 * w - fingerLength, 0.6 * w, 0.78 * w);
    p.setBrush(faded(light, thumb ? 0.85 : 0.9));
    p.setPen(thumb ? QPen(Qt::NoPen) : QPen(shade(-12 + darken), 2));
    p.drawRoundedRect(nail, 0.28 * w, 0.28 * w);
    if (!thumb) {
        QPen crease(faded(dark, 0.35), 3, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        crease.setMiterLimit(10);
        p.setPen(crease);
        p.setBrush(Qt::NoBrush);
        for (const auto &[y, control, half] : {std::tuple{-186.0, -180.0, 0.32}, std::tuple{-102.0, -96.0, 0.3}}) {
            QPainterPath path(QPointF(-half * w, y));
            path.quadTo(QPointF(0, control), QPointF(half * w, y));
            p.drawPath(path);
        }
    }
}

} // namespace ink

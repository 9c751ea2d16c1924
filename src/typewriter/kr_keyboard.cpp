#include "typewriter/kr_keyboard.h"

#include <QPainter>

#include "typewriter/kr_key_cap.h"

namespace ink {

namespace {
// The perspective of the tilt, taken as flat over one small cap: the affine
// transform that agrees with `t` at three corners of `box`. A cap drawn this
// way costs a fraction of a cap drawn in true perspective.
QTransform flattened(const QTransform &t, const QRectF &box)
{
    if (t.isAffine() || box.isEmpty())
        return t;
    const QPointF origin = t.map(box.topLeft());
    const QPointF across = (t.map(box.topRight()) - origin) / box.width();
    const QPointF down = (t.map(box.bottomLeft()) - origin) / box.height();
    const QTransform linear(across.x(), across.y(), down.x(), down.y(), 0, 0);
    const QPointF shift = origin - linear.map(box.topLeft());
    return QTransform(across.x(), across.y(), down.x(), down.y(), shift.x(), shift.y());
}
}  // namespace

void KRKeyboard::setup(const KRModel &model, const KRColors &colors, double size, bool upright, double width)
{
    const KRKeyboardLayout layout = KRKeyboardLayout::of(width, size, model.keys, upright);
    if (model.keys == style_ && colors == colors_ && size == size_ && upright == upright_ &&
        layout.spaceWidth == layout_.spaceWidth && layout.caps.size() == layout_.caps.size() &&
        layout.caps.first().rect == layout_.caps.first().rect)
        return;
    layout_ = layout;
    style_ = model.keys;
    colors_ = colors;
    size_ = size;
    upright_ = upright;
    pictures_.clear();
    reaches_.clear();
    for (const KRCap &cap : layout_.caps)
        reaches_.append(reach(cap));
}

void KRKeyboard::follow(const QSet<QString> &down, bool shift, double now)
{
    for (const KRCap &cap : layout_.caps)
        presses_[cap.key].set(cap.isDown(down, shift), now);
}

bool KRKeyboard::moving(double now) const
{
    for (const KRKeyPress &press : presses_)
        if (press.moving(now))
            return true;
    return false;
}

double KRKeyboard::pressOf(const QString &key, double now) const
{
    const auto it = presses_.constFind(key);
    return it == presses_.constEnd() ? 0 : it->value(now);
}

const QPixmap &KRKeyboard::picture(const KRCap &cap, bool down, qreal dpr)
{
    const QString name = cap.key + (down ? QStringLiteral("/down") : QStringLiteral("/up"));
    auto it = pictures_.find(name);
    if (it != pictures_.end() && it->devicePixelRatio() == dpr)
        return *it;
    const KRKeyCap keyCap{cap, style_, colors_, size_, down,
                          !cap.wide && !cap.space && style_ == QLatin1String("glass"), upright_};
    const QRectF bounds = keyCap.bounds();
    QPixmap pixmap((bounds.size() * dpr).toSize() + QSize(2, 2));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.translate(-bounds.topLeft());
    keyCap.paint(p);
    p.end();
    return *pictures_.insert(name, pixmap);
}

QList<QRectF> KRKeyboard::movingAreas(QPointF origin, double now, bool held) const
{
    QList<QRectF> areas;
    const QPointF top = origin + QPointF(0, KRKeyboardLayout::topPadding);
    for (int i = 0; i < layout_.caps.size(); ++i) {
        const auto it = presses_.constFind(layout_.caps[i].key);
        if (it != presses_.constEnd() && (it->moving(now) || (held && it->value(now) != 0)))
            areas.append(reachAt(i, top));
    }
    return areas;
}

QRectF KRKeyboard::reachAt(int index, QPointF top) const
{
    return reaches_.value(index).translated(top + layout_.caps[index].rect.center());
}

QRectF KRKeyboard::reach(const KRCap &cap) const
{
    // Stem, shadow and rim round the cap, and its travel down.
    const QRectF bounds = KRKeyCap{cap, style_, colors_, size_, false, true, true}.bounds();
    const double travel = KRCapStyle::of(style_).travel * size_;
    return bounds.adjusted(0, -0.5 * travel, 0, 1.3 * travel);
}

void KRKeyboard::paint(QPainter &p, QPointF origin, double now, const QRectF &area, bool atRest)
{
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1;
    const KRCapStyle style = KRCapStyle::of(style_);
    const QPointF top = origin + QPointF(0, KRKeyboardLayout::topPadding);
    const QTransform outer = p.transform();
    for (int i = 0; i < layout_.caps.size(); ++i) {
        if (!reachAt(i, top).intersects(area))
            continue;
        const KRCap &cap = layout_.caps[i];
        const double press = atRest ? 0 : pressOf(cap.key, now);
        const bool down = press > 0.5;
        const KRKeyCap keyCap{cap, style_, colors_, size_, down, false, upright_};
        const QRectF bounds = keyCap.bounds();
        const double travel = style.travel * size_ * press;
        const double scale = 1 - 0.04 * std::clamp(press, 0.0, 1.0);
        QTransform place = outer;
        place.translate(top.x() + cap.rect.center().x(), top.y() + cap.rect.center().y() + travel);
        place.scale(scale, scale);
        p.setTransform(flattened(place, bounds));
        p.drawPixmap(bounds.topLeft(), picture(cap, down, dpr));
    }
    p.setTransform(outer);
}

KRFramesKey::Value KRKeyboard::frames(QPointF origin) const
{
    KRFramesKey::Value value;
    const QPointF top = origin + QPointF(0, KRKeyboardLayout::topPadding);
    for (const KRCap &cap : layout_.caps)
        value.insert(cap.key, cap.rect.translated(top));
    return value;
}

}  // namespace ink

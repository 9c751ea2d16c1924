/*
 * Runs a press for each cap of a layout and paints the caps from stored pictures. setup comes
 * first: it fills the lists of presses, bounds, reaches and pictures in the order of the layout's
 * caps, and the other methods rely on that shared index. follow then passes on which keys are
 * down, the area methods tell what to repaint, and paint draws the caps that reach into the given
 * area. Upright pictures are made on demand, and moving caps are copied from transformed pictures
 * made out of those.
 */
#include "typewriter/kr_keyboard.h"

#include <QPainter>
#include <cmath>

#include "typewriter/kr_key_cap.h"

namespace ink {

namespace {
// The perspective of the tilt, taken as flat over one small cap: the affine
// transform that agrees with `t` at three corners of `box`. A cap drawn this
// way costs a fraction of a cap drawn in true perspective.
QTransform flattened(const QTransform &t, const QRectF &box)
{
    // An affine transform needs no flattening, and an empty box would lead to a division by zero
    // below.
    if (t.isAffine() || box.isEmpty())
        return t;
    const QPointF origin = t.map(box.topLeft());
    const QPointF across = (t.map(box.topRight()) - origin) / box.width();
    const QPointF down = (t.map(box.bottomLeft()) - origin) / box.height();
    const QTransform linear(across.x(), across.y(), down.x(), down.y(), 0, 0);
    // The linear part fixes direction and scale; this shift puts the box's top left corner exactly
    // where `t` puts it.
    const QPointF shift = origin - linear.map(box.topLeft());
    return QTransform(across.x(), across.y(), down.x(), down.y(), shift.x(), shift.y());
}
}  // namespace

void KRKeyboard::setup(const KRModel &model, const KRColors &colors, double size, bool upright, double width)
{
    const KRKeyboardLayout layout = KRKeyboardLayout::of(width, size, model.keys, upright);
    // Layouts are compared by space bar width, number of caps and first frame, not cap by cap.
    // first() needs a list with a cap in it, so the layout must not be empty.
    if (model.keys == style_ && colors == colors_ && size == size_ && upright == upright_ &&
        layout.spaceWidth == layout_.spaceWidth && layout.caps.size() == layout_.caps.size() &&
        layout.caps.first().rect == layout_.caps.first().rect)
        return;
    // A cap on its way down or back keeps going on the new keyboard.
    QHash<QString, KRKeyPress> pressed;
    // Matched by key, since an index may mean another cap in the new layout. A key that was not
    // there before starts at rest.
    for (int i = 0; i < layout_.caps.size(); ++i)
        pressed.insert(layout_.caps[i].key, presses_[i]);
    presses_.clear();
    for (const KRCap &cap : layout.caps)
        presses_.append(pressed.value(cap.key));
    layout_ = layout;
    style_ = model.keys;
    colors_ = colors;
    size_ = size;
    upright_ = upright;
    travel_ = KRCapStyle::of(style_).travel * size_;
    bounds_.clear();
    reaches_.clear();
    for (const KRCap &cap : layout_.caps) {
        // Measured without a stem, though picture may add one. A stem only lengthens the bottom,
        // so the top left corner is right for both.
        bounds_.append(KRKeyCap{cap, style_, colors_, size_, false, false, upright_}.bounds());
        reaches_.append(reach(cap));
    }
    pictures_ = QList<std::array<QPixmap, 2>>(layout_.caps.size());
    placed_.clear();
    placedPixels_ = 0;
}

void KRKeyboard::follow(const QSet<QString> &down, bool shift, double now)
{
    // Repeating the same state is harmless, as set returns early and the press keeps its start
    // time.
    for (int i = 0; i < layout_.caps.size(); ++i)
        presses_[i].set(layout_.caps[i].isDown(down, shift), now);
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
    for (int i = 0; i < layout_.caps.size(); ++i)
        if (layout_.caps[i].key == key)
            return presses_[i].value(now);
    return 0;
}

const QPixmap &KRKeyboard::picture(int index, bool down, qreal dpr)
{
    QPixmap &pixmap = pictures_[index][down ? 1 : 0];
    if (!pixmap.isNull() && pixmap.devicePixelRatio() == dpr)
        return pixmap;
    const KRCap &cap = layout_.caps[index];
    const KRKeyCap keyCap{cap, style_, colors_, size_, down,
                          !cap.wide && !cap.space && style_ == QLatin1String("glass"), upright_};
    const QRectF bounds = keyCap.bounds();
    // toSize rounds to the nearest pixel, so 40.4 becomes 40; the two spare pixels keep the edge
    // from being cut.
    pixmap = QPixmap((bounds.size() * dpr).toSize() + QSize(2, 2));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.translate(-bounds.topLeft());
    keyCap.paint(p);
    p.end();
    return pixmap;
}

QList<QRectF> KRKeyboard::movingAreas(QPointF origin, double now) const
{
    QList<QRectF> areas;
    const QPointF top = origin + QPointF(0, KRKeyboardLayout::topPadding);
    for (int i = 0; i < layout_.caps.size(); ++i) {
        // Goes by depth and not by movement: a held cap is listed, while a swing that rounds to
        // step 0 is not.
        if (stepOf(presses_[i].value(now)) != 0)
            areas.append(reachAt(i, top));
    }
    return areas;
}

namespace {
// These stand apart from the looks of moving caps, which reach 2 * pressSteps + 1 at most, as long
// as pressSteps stays below 500.
constexpr int atRest = 1000;
constexpr int held = atRest + 1;
}  // namespace

int KRKeyboard::stepOf(double press)
{
    return int(std::lround(std::clamp(press, -1.0, 1.0) * pressSteps));
}

int KRKeyboard::lookOf(int index, double now) const
{
    const KRKeyPress &cap = presses_[index];
    const double press = cap.value(now);
    if (!cap.moving(now))
        return press != 0 ? held : atRest;
    // Doubling leaves the lowest bit for the face: step 3 gives 6 with the resting face and 7 with
    // the pressed one.
    return 2 * stepOf(press) + (press > 0.5 ? 1 : 0);
}

// `drawn` is updated here, so a change is reported once and the caller has to repaint the areas it
// gets. A cap missing from `drawn` counts as at rest.
QList<QRectF> KRKeyboard::changedAreas(QPointF origin, double now, Looks &drawn) const
{
    QList<QRectF> areas;
    const QPointF top = origin + QPointF(0, KRKeyboardLayout::topPadding);
    for (int i = 0; i < layout_.caps.size(); ++i) {
        const int look = lookOf(i, now);
        if (look == drawn.value(i, atRest))
            continue;
        areas.append(reachAt(i, top));
        if (look == atRest)
            drawn.remove(i);
        else
            drawn.insert(i, look);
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
    // With a travel of 10 this adds 5 above and 13 below. The spring passes its rest by about a
    // fifth of the travel, so it stays inside.
    return bounds.adjusted(0, -0.5 * travel, 0, 1.3 * travel);
}

QTransform KRKeyboard::capPlace(int index, double press, const QTransform &outer, QPointF top) const
{
    const QRectF &rect = layout_.caps[index].rect;
    // Shrinks to 0.96 at full press. The clamp keeps the swing past rest from enlarging the cap,
    // while the shift below still follows it upwards.
    const double scale = 1 - 0.04 * std::clamp(press, 0.0, 1.0);
    QTransform place = outer;
    place.translate(top.x() + rect.center().x(), top.y() + rect.center().y() + travel_ * press);
    place.scale(scale, scale);
    return flattened(place, bounds_[index]);
}

// The returned reference holds only until the next call, which may clear the store.
const KRKeyboard::Placed &KRKeyboard::placed(int index, int step, bool down, const QTransform &outer, QPointF top,
                                             qreal dpr)
{
    // Every cap at every depth would take tens of megabytes: past 16, start over.
    constexpr qint64 budget = 4'000'000;
    // A stored picture fits one transform, origin and pixel ratio. The budget is tested before
    // adding, so the last picture may run over it.
    if (outer != placedOuter_ || top != placedTop_ || dpr != placedDpr_ || placedPixels_ > budget) {
        placed_.clear();
        placedPixels_ = 0;
        placedOuter_ = outer;
        placedTop_ = top;
        placedDpr_ = dpr;
    }
    // A step runs from -pressSteps to pressSteps, so the last two terms stay within the 4 *
    // pressSteps numbers of each cap and face. With 10 steps, cap 1 pressed at step 10 gets 3 * 40
    // + 10 + 20 = 150.
    const int key = (index * 2 + (down ? 1 : 0)) * 4 * pressSteps + step + 2 * pressSteps;
    if (const auto found = placed_.constFind(key); found != placed_.constEnd())
        return *found;
    // The same drawing as straight onto the device, moved by whole pixels.
    const QTransform device = capPlace(index, double(step) / pressSteps, outer, top) * QTransform::fromScale(dpr, dpr);
    const QPixmap &upright = picture(index, down, dpr);
    const QRectF drawn(bounds_[index].topLeft(), upright.deviceIndependentSize());
    // Rounded outwards to whole pixels: 10.3 to 20.2 becomes 10 to 21.
    const QRect box = device.mapRect(drawn).toAlignedRect();
    Placed cap{QPixmap(box.size()), box.topLeft()};
    cap.picture.fill(Qt::transparent);
    QPainter q(&cap.picture);
    q.setRenderHint(QPainter::SmoothPixmapTransform);
    q.setTransform(device * QTransform::fromTranslate(-box.left(), -box.top()));
    q.drawPixmap(drawn.topLeft(), upright);
    q.end();
    // Set after painting, since q worked in device pixels and an earlier ratio would have scaled
    // its drawing again.
    cap.picture.setDevicePixelRatio(dpr);
    placedPixels_ += qint64(box.width()) * box.height();
    return *placed_.insert(key, cap);
}

void KRKeyboard::paint(QPainter &p, QPointF origin, double now, const QRectF &area, bool atRest)
{
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1;
    const QPointF top = origin + QPointF(0, KRKeyboardLayout::topPadding);
    const QTransform outer = p.transform();
    for (int i = 0; i < layout_.caps.size(); ++i) {
        if (!reachAt(i, top).intersects(area))
            continue;
        ++capsDrawn_;
        // The parameter hides the constant of the same name. This branch ignores the presses and
        // leaves the placed pictures alone.
        if (atRest) {
            p.setTransform(capPlace(i, 0, outer, top));
            p.drawPixmap(bounds_[i].topLeft(), picture(i, false, dpr));
            continue;
        }
        // Moving caps are copied from pictures of them at their depth.
        const double press = presses_[i].value(now);
        const Placed &cap = placed(i, stepOf(press), press > 0.5, outer, top, dpr);
        // The picture already holds the transform, so the painter's is cleared. The corner is in
        // device pixels and is divided by the ratio, which the painter applies again.
        p.setTransform(QTransform());
        p.drawPixmap(QPointF(cap.corner) / dpr, cap.picture);
    }
    p.setTransform(outer);
}

KRFramesKey::Value KRKeyboard::frames(QPointF origin) const
{
    KRFramesKey::Value value;
    // The same offset as in paint, so these are the frames at rest, before the painter's
    // transform.
    const QPointF top = origin + QPointF(0, KRKeyboardLayout::topPadding);
    for (const KRCap &cap : layout_.caps)
        value.insert(cap.key, cap.rect.translated(top));
    return value;
}

}  // namespace ink

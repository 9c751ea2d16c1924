/*
 * Turns the machine's key actions into timed hand moves. A new action passes from the machine's
 * change signal to strike, which picks finger, stage point and hold time, and on to set, which
 * records the move and schedules the way back. The view then samples that move through shown,
 * which blends the two poses by the clock and changes nothing. Frames must be set first: until
 * they give a geometry, actions are noted but move no hand.
 */
#include "typewriter/kr_hands.h"

#include <QLineF>
#include <algorithm>

#include "platform/later.h"
#include "typewriter/kr_frame_clock.h"
#include "typewriter/kr_machine.h"

namespace ink {

namespace {

const QString leftSide = QStringLiteral("l");
const QString rightSide = QStringLiteral("r");

KRMotion poseMotion(bool press)
{
    // A pressing move takes 0.09, any other, such as the lever's, 0.16.
    return KRMotion::curve(0.3, 0.8, 0.4, 1.0, press ? 0.09 : 0.16);
}

QPointF lerp(QPointF a, QPointF b, double t)
{
    return a + (b - a) * t;
}

} // namespace

QPointF KRHandGeo::tip(int finger, const KRHandPose &pose) const
{
    const QPointF rest = home.value(finger, origin);
    const QPointF shifted = rest + QPointF(pose.shift.width(), pose.shift.height());
    if (pose.reach.isEmpty())
        return shifted;
    // A reach point is already a stage point, so the shift is not added to it; the fingers without
    // one just ride along with the hand.
    return pose.reach.value(finger, shifted);
}

const QHash<QString, KRHands::Finger> &KRHands::fingerOf()
{
    static const QHash<QString, Finger> table = [] {
        // The first letter is the hand and the digit the finger, so "l0" gives the left index
        // finger its eight keys.
        const std::pair<const char *, const char *> rows[] = {
            {"l3", "1QAZ"}, {"l2", "2WSX"}, {"l1", "3EDC"},  {"l0", "45RTFGVB"},
            {"r0", "67YUHJNM"}, {"r1", "8IK,"}, {"r2", "9OL."}, {"r3", "0-P;/"},
        };
        QHash<QString, Finger> built;
        for (const auto &[row, keys] : rows) {
            const QString name = QString::fromLatin1(row);
            for (const QChar key : QString::fromLatin1(keys))
                built.insert(QString(key), {name.left(1), name.right(1).toInt()});
        }
        return built;
    }();
    return table;
}

const QHash<QString, QStringList> &KRHands::homeKey()
{
    static const QHash<QString, QStringList> table{
        {leftSide, {"F", "D", "S", "A"}},
        {rightSide, {"J", "K", "L", ";"}},
    };
    return table;
}

KRHands::KRHands(KRMachine &machine, QObject *parent)
    : QObject(parent)
    , machine_(machine)
{
    connect(&machine_, &KRMachine::changed, this, [this] {
        const std::optional<KRHandAction> &action = machine_.hand();
        if (!action || action->id == lastAction_)
            return;
        // Noted even when there is no geometry, so that a strike missed then is not played after a
        // later layout.
        lastAction_ = action->id;
        if (const std::optional<Geo> &geo = geometry())
            strike(*action, *geo);
    });
    // An action published before this object existed counts as already played.
    if (machine_.hand())
        lastAction_ = machine_.hand()->id;
}

void KRHands::setFrames(const KRFramesKey::Value &frames)
{
    frames_ = frames;
    // Moves under way are left alone: their reach points stay where the earlier frames put them.
    geometry_ = placed();
}

std::optional<QPointF> KRHands::c(const QString &key, double f) const
{
    const auto found = frames_.constFind(key);
    if (found == frames_.constEnd())
        return std::nullopt;
    return QPointF(found->center().x(), found->top() + f * found->height());
}

std::optional<KRHands::Geo> KRHands::placed() const
{
    const std::optional<QPointF> f = c(QStringLiteral("F"));
    const std::optional<QPointF> g = c(QStringLiteral("G"));
    const std::optional<QPointF> j = c(QStringLiteral("J"));
    if (!f || !g || !j || !frames_.contains(QStringLiteral(" ")))
        return std::nullopt;
    // F and G 60 apart give k = 0.6. Keys lying on the same point give 0 and no hands, as the view
    // divides by k.
    const double k = QLineF(*f, *g).length() / 100;
    if (!(k > 0))
        return std::nullopt;
    const QRectF bar = frames_.value(QStringLiteral(" "));
    const auto hand = [&](const QString &side, QPointF origin, double sx) {
        KRHandGeo geo{origin, {}};
        const QStringList &keys = homeKey().value(side);
        // A home key without a frame rests its finger on the origin instead.
        for (int i = 0; i < 4; ++i)
            geo.home.insert(i, c(keys.at(i)).value_or(origin));
        // The lower bound wins on a bar narrower than the two margins.
        const double x = std::max(std::min(origin.x() - 95 * k * sx, bar.right() - 20 * k), bar.left() + 20 * k);
        geo.home.insert(4, QPointF(x, bar.center().y()));
        return geo;
    };
    return Geo{k, hand(leftSide, *f, -1), hand(rightSide, *j, +1)};
}

void KRHands::strike(const KRHandAction &action, const Geo &geo)
{
    const double k = geo.k;
    if (action.key == QLatin1String(" ")) {
        // The space bar takes both thumbs, each pressed 4k below its rest, while the hands stay
        // put.
        for (const auto &[side, hand] : {std::pair{leftSide, geo.l}, std::pair{rightSide, geo.r}}) {
            const QPointF thumb = hand.home.value(4, hand.origin);
            set(side, {QSizeF(0, 0), {{4, thumb + QPointF(0, 4 * k)}}, true}, 150);
        }
        return;
    }
    if (action.key == QLatin1String("Enter")) {
        if (!frames_.contains(QStringLiteral("lever")))
            return;
        const QPointF lever = frames_.value(QStringLiteral("lever")).center();
        // Near the stage's left edge the hand would leave the stage.
        const double x = std::max(lever.x(), 70 * k);
        const QPointF index = geo.l.home.value(0, geo.l.origin);
        // The shift is the index finger's whole way, so the fingers that don't reach travel just
        // as far.
        const KRHandPose pose{QSizeF(x + 10 * k - index.x(), lever.y() - index.y()),
                              {{0, QPointF(x + 10 * k, lever.y())}, {1, QPointF(x + 4 * k, lever.y() - 40 * k)}},
                              false};
        set(leftSide, pose, 700);
        return;
    }
    const auto reachWith = [this](const QString &side, const KRHandGeo &hand, int finger, const QString &key,
                                  double share, int back) {
        const std::optional<QPointF> p = c(key);
        if (!p)
            return;
        // The hand follows only a share of the way: for a key 100 to the right at 0.35 it shifts
        // 35, and the finger stretches over the rest.
        const QPointF delta = (*p - hand.home.value(finger, hand.origin)) * share;
        set(side, {QSizeF(delta.x(), delta.y()), {{finger, *p}}, true}, back);
    };
    if (action.key == QLatin1String("Backspace")) {
        reachWith(rightSide, geo.r, 3, QStringLiteral("-"), 0.45, 260);
        return;
    }
    if (action.key == QLatin1String("Shift")) {
        reachWith(leftSide, geo.l, 3, QStringLiteral("Shift"), 0.5, 420);
        return;
    }
    // The named keys were handled above; a cap that no finger serves moves nothing.
    const auto found = fingerOf().constFind(action.cap);
    if (found == fingerOf().constEnd())
        return;
    reachWith(found->hand, found->hand == leftSide ? geo.l : geo.r, found->finger, action.cap, 0.35, 300);
}

void KRHands::set(const QString &side, const KRHandPose &pose, int backMs)
{
    Move &m = move(side);
    const double now = KRFrameClock::now();
    const KRMotion motion = poseMotion(pose.press);
    // The old target becomes the start, and the new token outdates the return still pending for
    // this hand.
    m = {m.to, pose, now, motion, m.token + 1};
    const int token = m.token;
    emit posed();
    Later::after(backMs, this, [this, side, token] {
        Move &current = move(side);
        // A later strike has taken this hand over, and its own timer will bring it back.
        if (current.token != token)
            return;
        // An empty pose is rest. The way back uses the quick pressing time, and the token stays,
        // since nothing else is scheduled.
        current = {current.to, {}, KRFrameClock::now(), poseMotion(true), current.token};
        emit posed();
    });
}

const KRHandPose &KRHands::target(const QString &side) const
{
    return move(side).to;
}

KRHands::Shown KRHands::shown(const QString &side, const KRHandGeo &geo) const
{
    const Move &m = move(side);
    const double t = m.motion.progress(KRFrameClock::now() - m.start);
    Shown now;
    const QSizeF shift = m.from.shift + (m.to.shift - m.from.shift) * t;
    now.shift = shift;
    for (int finger = 0; finger <= 4; ++finger) {
        now.tips[finger] = lerp(geo.tip(finger, m.from), geo.tip(finger, m.to), t);
        const bool was = m.from.press && m.from.reach.contains(finger);
        const bool will = m.to.press && m.to.reach.contains(finger);
        // Pressing can't be blended, so it switches halfway; only fingers that reach in a pressing
        // pose count.
        now.pressed[finger] = t < 0.5 ? was : will;
    }
    const double fromLift = m.from.press ? 0 : 1;
    const double toLift = m.to.press ? 0 : 1;
    // From rest to a press, a quarter of the way gives 0.75; between two presses it stays 0.
    now.lift = fromLift + (toLift - fromLift) * t;
    return now;
}

// A hand held on its key counts as still; the posed signal sent when its return starts sets the
// view going again.
bool KRHands::isMoving() const
{
    const double now = KRFrameClock::now();
    for (const Move *m : {&left_, &right_})
        if (m->motion.progress(now - m->start) < 1)
            return true;
    return false;
}

KRHands::Move &KRHands::move(const QString &side)
{
    return side == leftSide ? left_ : right_;
}

const KRHands::Move &KRHands::move(const QString &side) const
{
    return side == leftSide ? left_ : right_;
}

} // namespace ink

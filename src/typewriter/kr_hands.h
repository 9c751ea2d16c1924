#pragma once

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "typewriter/kr_frames_key.h"
#include "typewriter/kr_motion.h"

namespace ink {

class KRMachine;
struct KRHandAction;

// How far one hand is from rest: the whole hand's offset, the stage points the
// reaching finger tips touch (0 index … 3 little, 4 thumb), and whether those
// fingers press down.
struct KRHandPose {
    QSizeF shift{0, 0};
    QHash<int, QPointF> reach;
    bool press = false;

    bool operator==(const KRHandPose &) const = default;
};

// Where a hand rests on the stage: its index finger's home key point and the
// rest point of every finger tip and the thumb.
struct KRHandGeo {
    QPointF origin;
    QHash<int, QPointF> home;

    // Where finger `i` points in `pose`.
    QPointF tip(int finger, const KRHandPose &pose) const;
};

// A pair of hands typing along: each strike the machine publishes sends the
// finger that serves the key to it, then the hand back to rest. Laid out from
// the frames the keyboard and the lever report; without F, G, J and the space
// bar there are no hands. Main thread only.
class KRHands : public QObject
{
    Q_OBJECT
public:
    struct Geo {
        double k = 0;  // one hundredth of the distance from F to G
        KRHandGeo l;
        KRHandGeo r;
    };
    struct Finger {
        QString hand;  // "l" or "r"
        int finger = 0;
    };

    // A key cap to the hand and finger that strike it.
    static const QHash<QString, Finger> &fingerOf();
    // The home key of fingers 0 to 3 of a hand.
    static const QHash<QString, QStringList> &homeKey();

    explicit KRHands(KRMachine &machine, QObject *parent = nullptr);

    void setFrames(const KRFramesKey::Value &frames);
    const KRFramesKey::Value &frames() const { return frames_; }

    // The strike point of a key, `f` of its height below its top.
    std::optional<QPointF> c(const QString &key, double f = 0.45) const;
    // Where the hands rest, from the frames last set.
    const std::optional<Geo> &geometry() const { return geometry_; }
    void strike(const KRHandAction &action, const Geo &geo);
    void set(const QString &side, const KRHandPose &pose, int backMs);

    // The pose a hand is moving to, and the pose it shows now on its way.
    const KRHandPose &target(const QString &side) const;
    // The hand's pose at this moment as tips and shift blended along the move.
    struct Shown {
        QSizeF shift;
        // By finger, 0 index … 4 thumb: worked out for both hands at every frame.
        std::array<QPointF, 5> tips;
        std::array<bool, 5> pressed{};
        double lift = 1;  // 1 at rest, 0 while pressed, between on the way

        bool operator==(const Shown &) const = default;
    };
    Shown shown(const QString &side, const KRHandGeo &geo) const;
    bool isMoving() const;

signals:
    // A hand has a new pose to move to; the view animates while isMoving().
    void posed();

private:
    struct Move {
        KRHandPose from;
        KRHandPose to;
        double start = 0;
        KRMotion motion;
        int token = 0;
    };
    Move &move(const QString &side);
    const Move &move(const QString &side) const;
    // The hands laid out from the frames: asked for at every frame they move.
    std::optional<Geo> placed() const;

    KRMachine &machine_;
    KRFramesKey::Value frames_;
    std::optional<Geo> geometry_;
    Move left_;
    Move right_;
    int lastAction_ = 0;
};

} // namespace ink

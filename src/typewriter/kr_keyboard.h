#pragma once

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QTransform>
#include <array>

#include "typewriter/kr_frames_key.h"
#include "typewriter/kr_key_press.h"
#include "typewriter/kr_keyboard_layout.h"
#include "typewriter/kr_model.h"

class QPainter;

namespace ink {

// The drawn keyboard of a machine: every cap in the model's style, pressed
// while its key is held down. Each cap is drawn once per look and reused
// while the keys move.
class KRKeyboard
{
public:
    void setup(const KRModel &model, const KRColors &colors, double size, bool upright, double width);
    double height() const { return KRKeyboardLayout::topPadding + layout_.height; }
    const KRKeyboardLayout &layout() const { return layout_; }

    // Starts the presses and releases for the keys held now.
    void follow(const QSet<QString> &down, bool shift, double now);
    bool moving(double now) const;
    // How far a cap is down, 0 to 1.
    double pressOf(const QString &key, double now) const;

    // Drawn with the keyboard's top-left corner at `origin` through the
    // painter's transform, which maps the body to the device; only the caps
    // that reach into `area`. `atRest` draws every cap up, as a picture of
    // the still keyboard.
    void paint(QPainter &p, QPointF origin, double now, const QRectF &area, bool atRest = false);
    // Round each cap drawn out of its rest now: down, or on its way down or
    // up more than a step from its rest. A cap within that step is drawn as
    // the picture of the keyboard at rest draws it.
    QList<QRectF> movingAreas(QPointF origin, double now) const;
    // What each cap was last drawn as, by index; a cap missing rests. Each
    // picture of the keyboard keeps its own.
    using Looks = QHash<int, int>;
    // Round each cap whose picture has changed since `drawn` was taken: its
    // depth, rounded as it is drawn, or its coming to rest. A cap swinging
    // within one step of its depth is not drawn again. `drawn` takes the caps
    // as they are now.
    QList<QRectF> changedAreas(QPointF origin, double now, Looks &drawn) const;
    // Every cap's frame at rest, under its key.
    KRFramesKey::Value frames(QPointF origin) const;
    // The caps drawn so far: a picture that keeps the caps as they show
    // copies those that did not change.
    int capsDrawn() const { return capsDrawn_; }

    // A pressed cap is drawn at its depth rounded to this fraction of its
    // travel: under a fifth of a pixel on the largest keyboard.
    static constexpr int pressSteps = 32;

private:
    // A cap at one press depth, already through the painter's transform:
    // copied onto whole device pixels, at `corner`.
    struct Placed {
        QPixmap picture;
        QPoint corner;
    };

    const QPixmap &picture(int index, bool down, qreal dpr);
    QRectF reach(const KRCap &cap) const;
    // Round cap `index` with its travel, in the keyboard's coordinates.
    QRectF reachAt(int index, QPointF top) const;
    // Where cap `index` is drawn at `press` through `outer`, with the
    // keyboard's first row at `top`.
    QTransform capPlace(int index, double press, const QTransform &outer, QPointF top) const;
    const Placed &placed(int index, int step, bool down, const QTransform &outer, QPointF top, qreal dpr);
    static int stepOf(double press);
    // What cap `index` shows at `now`: its step and whether it is down while
    // it moves, else whether it rests or is held.
    int lookOf(int index, double now) const;

    KRKeyboardLayout layout_;
    QString style_;
    KRColors colors_;
    double size_ = 0;
    bool upright_ = false;
    double travel_ = 0;  // a cap's full travel down
    // By cap, in layout order: looked at for every cap at every frame.
    QList<KRKeyPress> presses_;
    // In layout order: what each cap draws round its centre, its reach, and
    // its pictures up and down.
    QList<QRectF> bounds_;
    QList<QRectF> reaches_;
    QList<std::array<QPixmap, 2>> pictures_;
    // Caps placed at the depths they passed through, for one transform.
    QHash<int, Placed> placed_;
    QTransform placedOuter_;
    QPointF placedTop_;
    qreal placedDpr_ = 0;
    qint64 placedPixels_ = 0;
    int capsDrawn_ = 0;
};

}  // namespace ink

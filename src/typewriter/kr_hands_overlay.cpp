#include "typewriter/kr_hands_overlay.h"

#include <QPainter>

#include "store/store.h"
#include "typewriter/kr_frame_clock.h"
#include "typewriter/kr_hand_view.h"
#include "typewriter/kr_stage.h"
#include "typewriter/kr_settings_writes.h"
#include "typewriter/typewriter_surface.h"

namespace ink {

KRHandsOverlay::KRHandsOverlay(KRStage &stage, Store &store)
    : QWidget(&stage)
    , stage_(stage)
    , store_(store)
    , hands_(stage.surface().machine())
{
    setObjectName(QStringLiteral("virtualHands"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(&hands_, &KRHands::posed, this, [this] {
        repaintHands();
        KRFrameClock::shared().run(this, [this] {
            repaintHands();
            return hands_.isMoving();
        });
    });
    connect(&store_, &Store::settingsChanged, this, &KRHandsOverlay::follow);
    follow();
}

void KRHandsOverlay::follow()
{
    const KRSettings &kr = store_.settings().kr;
    setVisible(kr.hands && kr.keys);
    update();
}

void KRHandsOverlay::relayout()
{
    setGeometry(stage_.rect());
    hands_.setFrames(stage_.keyFrames());
    raise();
    update();
}

// Where the hands are drawn now: every tip and the wrist with room for the
// finger widths and the shadow, down to the stage's bottom edge (the forearm).
QRect KRHandsOverlay::handsRect() const
{
    const std::optional<KRHands::Geo> geo = hands_.geometry();
    if (!geo)
        return {};
    QRectF area;
    for (const auto &[side, hand] : {std::pair{QStringLiteral("l"), geo->l}, std::pair{QStringLiteral("r"), geo->r}}) {
        const KRHands::Shown pose = hands_.shown(side, hand);
        QPolygonF points{hand.origin + QPointF(pose.shift.width(), pose.shift.height())};
        for (const QPointF &tip : pose.tips)
            points.append(tip);
        area |= points.boundingRect();
    }
    const double margin = 340 * geo->k;
    return area.adjusted(-margin, -70 * geo->k, margin, 0).toAlignedRect().united(QRect(0, height(), 1, 1)) & rect();
}

// Only the hands' old and new places are painted again: the overlay spans the
// whole stage, and repainting all of it would redraw the machine beneath.
void KRHandsOverlay::repaintHands()
{
    const QRect now = handsRect();
    update(QRect(now).united(painted_));
    painted_ = now;
}

void KRHandsOverlay::paintEvent(QPaintEvent *)
{
    const std::optional<KRHands::Geo> geo = hands_.geometry();
    if (!geo)
        return;
    const Settings &settings = store_.settings();
    const QString skin = KRSettingsWrites::currentSkin(settings);
    const double hue = double(settings.pet.hue);
    QPainter p(this);
    p.setClipRect(rect());
    KRHandView(-1, geo->l, geo->k, hands_.shown(QStringLiteral("l"), geo->l), skin, hue).paint(p);
    KRHandView(+1, geo->r, geo->k, hands_.shown(QStringLiteral("r"), geo->r), skin, hue).paint(p);
}

} // namespace ink

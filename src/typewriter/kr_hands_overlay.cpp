#include "typewriter/kr_hands_overlay.h"

#include <QPaintEvent>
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
        KRFrameClock::shared().runShowing(this, [this] {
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
    repaintHands();
    update();
}

void KRHandsOverlay::relayout()
{
    setGeometry(stage_.rect());
    hands_.setFrames(stage_.keyFrames());
    raise();
    repaintHands();
    update();
}

QList<KRHandView> KRHandsOverlay::views() const
{
    const std::optional<KRHands::Geo> geo = hands_.geometry();
    if (!geo)
        return {};
    const Settings &settings = store_.settings();
    const QString skin = KRSettingsWrites::currentSkin(settings);
    const double hue = double(settings.pet.hue);
    return {KRHandView(-1, geo->l, geo->k, hands_.shown(QStringLiteral("l"), geo->l), skin, hue),
            KRHandView(+1, geo->r, geo->k, hands_.shown(QStringLiteral("r"), geo->r), skin, hue)};
}

// Only a hand that moved is painted again, in its old and new places: the
// overlay spans the whole stage, and repainting all of it would redraw the
// machine beneath. Until the next call the hands are painted as they are now,
// so that a paint a moment later draws them within the places asked for.
void KRHandsOverlay::repaintHands()
{
    const QList<KRHandView> hands = views();
    views_ = hands;
    for (int side = 0; side < 2; ++side) {
        std::optional<KRHands::Shown> shown;
        QRect now;
        if (side < hands.size()) {
            shown = hands[side].pose();
            now = hands[side].bounds(devicePixelRatioF()).toAlignedRect() & rect();
        }
        if (shown == shown_[side] && now == painted_[side])
            continue;
        update(now | painted_[side]);
        painted_[side] = now;
        shown_[side] = shown;
    }
}

void KRHandsOverlay::paintEvent(QPaintEvent *event)
{
    // The hands' pictures are made once, then copied rect by rect: within a
    // plain clip rect they copy straight.
    QList<KRHandView::Piece> pieces;
    for (int side = 0; side < views_.size(); ++side)
        if (event->region().intersects(painted_[side]))
            pieces += views_[side].pieces(devicePixelRatioF());
    if (pieces.isEmpty())
        return;
    QPainter p(this);
    for (const QRect &area : event->region()) {
        p.setClipRect(area);
        for (const KRHandView::Piece &piece : pieces)
            if (piece.rect().intersects(area))
                p.drawPixmap(piece.at, piece.picture);
    }
}

} // namespace ink

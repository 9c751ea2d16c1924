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
        update();
        KRFrameClock::shared().run(this, [this] {
            update();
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

#include "typewriter/kr_hands_overlay.h"

#include <QPaintEvent>
#include <algorithm>
#include <utility>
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
    repaintWholeHands();
}

void KRHandsOverlay::relayout()
{
    setGeometry(stage_.rect());
    hands_.setFrames(stage_.keyFrames());
    raise();
    repaintWholeHands();
}

void KRHandsOverlay::repaintWholeHands()
{
    // A hand in the same pose may show a new skin or size: its pictures are taken again.
    shown_[0].reset();
    shown_[1].reset();
    repaintHands();
    update();
}

QList<KRHandView> KRHandsOverlay::views() const
{
    const std::optional<KRHands::Geo> &geo = hands_.geometry();
    if (!geo)
        return {};
    const Settings &settings = store_.settings();
    const QString skin = KRSettingsWrites::currentSkin(settings);
    const double hue = double(settings.pet.hue);
    return {KRHandView(-1, geo->l, geo->k, hands_.shown(QStringLiteral("l"), geo->l), skin, hue),
            KRHandView(+1, geo->r, geo->k, hands_.shown(QStringLiteral("r"), geo->r), skin, hue)};
}

namespace {
// One rect round where the pictures of one hand and those of another differ:
// every picture that is not the same one at the same place, where it was and
// where it is.
QRect changed(const QList<KRHandView::Piece> &before, const QList<KRHandView::Piece> &after)
{
    const auto missing = [](const KRHandView::Piece &piece, const QList<KRHandView::Piece> &from) {
        return std::none_of(from.begin(), from.end(), [&](const KRHandView::Piece &other) {
            return other.at == piece.at && other.picture.cacheKey() == piece.picture.cacheKey();
        });
    };
    QRect area;
    for (const KRHandView::Piece &piece : before)
        if (missing(piece, after))
            area |= piece.rect().toAlignedRect();
    for (const KRHandView::Piece &piece : after)
        if (missing(piece, before))
            area |= piece.rect().toAlignedRect();
    return area;
}
}  // namespace

// Only the pictures of a hand that moved are painted again, in their old and
// new places: the overlay spans the whole stage, and repainting all of it
// would redraw the machine beneath; a reaching finger leaves the arm where it
// is. Until the next call the hands are painted from these pictures, so that
// a paint a moment later draws them within the places asked for. A hand in
// the pose it last showed is left as it is without its pictures looked up.
void KRHandsOverlay::repaintHands()
{
    const QList<KRHandView> hands = views();
    const qreal dpr = devicePixelRatioF();
    for (int side = 0; side < 2; ++side) {
        const std::optional<KRHands::Shown> shown =
            side < hands.size() ? std::optional(hands[side].pose()) : std::nullopt;
        if (shown == shown_[side] && dpr == dpr_)
            continue;
        const QList<KRHandView::Piece> pieces = side < hands.size() ? hands[side].pieces(dpr) : QList<KRHandView::Piece>();
        // One rect round them: a region of many small ones costs every widget beneath more than the pixels.
        update(changed(pieces_[side], pieces) & rect());
        QRectF all;
        for (const KRHandView::Piece &piece : pieces)
            all |= piece.rect();
        pieces_[side] = pieces;
        painted_[side] = all.toAlignedRect() & rect();
        shown_[side] = shown;
    }
    dpr_ = dpr;
}

void KRHandsOverlay::paintEvent(QPaintEvent *event)
{
    // The hands' pictures are made once, then copied rect by rect: within a
    // plain clip rect they copy straight.
    QList<KRHandView::Piece> pieces;
    for (int side = 0; side < 2; ++side)
        if (event->region().intersects(painted_[side]))
            pieces += pieces_[side];
    if (pieces.isEmpty())
        return;
    // Looked at for every rect of the repaint.
    QList<QRectF> reach;
    reach.reserve(pieces.size());
    for (const KRHandView::Piece &piece : std::as_const(pieces))
        reach.append(piece.rect());
    QPainter p(this);
    for (const QRect &area : event->region()) {
        // Most of a repaint beneath the hands, as of the paper's window, has none of them.
        bool clipped = false;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (!reach[i].intersects(area))
                continue;
            if (!std::exchange(clipped, true))
                p.setClipRect(area);
            const KRHandView::Piece &piece = std::as_const(pieces)[i];
            p.drawPixmap(piece.at, piece.picture);
        }
    }
}

} // namespace ink

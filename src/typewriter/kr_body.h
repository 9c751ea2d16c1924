#pragma once

#include <QHash>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include "model/kr_settings.h"
#include "typewriter/kr_bell.h"
#include "typewriter/kr_body_pieces.h"
#include "typewriter/kr_body_spec.h"
#include "typewriter/kr_frames_key.h"
#include "typewriter/kr_keyboard.h"
#include "typewriter/kr_model.h"
#include "typewriter/kr_sprite.h"
#include "typewriter/kr_track.h"

namespace ink {

class KRMachine;

// The drawn typewriter below the paper: the casing in the model's colours
// with its trim, spools, bell, type basket, ribbon hood, lettering and
// keyboard, tilted back about its top edge. A passive picture of the machine:
// it takes no clicks. The still parts are drawn once per look and size; only
// the keys, spools, bell and type bars are drawn while they move.
class KRBody : public QWidget
{
    Q_OBJECT
public:
    explicit KRBody(KRMachine &machine, QWidget *parent = nullptr);

    // What to draw. The casing stands centred in the body; it is sized for
    // `offered` points, or for the body's width when that is 0, so that the
    // body itself may be wider and keep room for the tilted casing's corners.
    void setup(const KRModel &model, const KRColors &colors, const KRSettings &kr, double keySize, bool narrow,
               double offered = 0);

    const KRModel &model() const { return model_; }
    BodySpec bodySpec() const { return BodySpec(model_.body); }
    KRBodyPieces pieces() const { return KRBodyPieces::of(model_, keys_, narrow_); }
    double offered() const { return offered_ > 0 ? offered_ : width(); }
    double bodyWidth() const;
    // The casing's height: padding, the decal line and the keyboard.
    double casingHeight() const;
    // Room kept above the casing for the basket and the hood.
    double topRoom() const;
    // The casing in the body's own coordinates, before the tilt.
    QRectF casingRect() const;
    // The height the body wants for its width.
    int preferredHeight() const;
    const KRKeyboard &keyboard() const { return keyboard_; }
    // The caps' frames at rest, in the body's coordinates.
    KRFramesKey::Value keyFrames() const;
    QTransform tilt() const;
    // How often the pieces that move (the spools, the bell, the basket and
    // the caps) were drawn, area by area: a repaint that finds them as they
    // were copies them, and adds none.
    int piecesDrawn() const { return piecesDrawn_; }
    // Where each paint of the body covers all beneath it, whatever moves on
    // the machine: within its casing. None until the casing has been drawn
    // for what the body shows now.
    QRect coveredArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    void relayout();
    bool moving(double now) const;
    // What the still pictures show, as their key: kept from the last layout.
    const QString &look() const { return look_; }
    // What a picture kept of the body shows: its look, the ribbon's ink and
    // the screen's pixels. Compared at every paint, it is not spelled out.
    struct Drawn {
        QString look;
        QString ribbon;
        qreal dpr = 0;
        bool operator==(const Drawn &) const = default;
    };
    Drawn drawnNow(qreal dpr) const { return {look_, ribbon_, dpr}; }
    QString lookNow() const;
    QRectF hoodRect() const;
    QRectF basketRect() const;
    QPointF keyboardOrigin() const;
    QRectF bellRect() const;
    QList<QRectF> spoolRects() const;
    // Where moving pieces are drawn now, tilted, in the body's coordinates:
    // each piece apart, so that a repaint stays within the pieces.
    QRegion movingArea(double now) const;
    // Round each cap whose picture changed since `drawn` was taken, tilted.
    QList<QRect> changedCaps(double now, KRKeyboard::Looks &drawn) const;
    // Where the still picture of the whole body does not hold now: the spools
    // and the bell, which it leaves out, the bar out of the basket, and one
    // rect round the caps out of their rest.
    QRegion liveArea(double now) const;
    QRect spoolBox(int index) const;
    const QPixmap &spoolPicture(int index, double spin, qreal dpr);
    // `still` leaves out the spools and the bell and draws every cap and bar
    // at rest; `bare` is the same without the caps; `live` draws all as it is now.
    enum class Layers { still, bare, live };
    // Where the pieces a repaint looks at lie, worked out once a paint rather
    // than once for each of its rects.
    struct Placing {
        KRBodyPieces pieces;
        QTransform tilt;
        QTransform untilt;
        QRect spools[2];
        QRectF bell;
        QPainterPath gap;  // where a lifted bar is cut out of the basket
    };
    Placing placing(Layers layers) const;
    // The layers one by one, within the painter's clip rect `area`.
    void paintLayers(QPainter &p, const QRect &area, double now, Layers layers, const Placing &at);
    void paintKeys(QPainter &p, const QRect &area, double now, bool atRest, const Placing &at);
    // Brings the picture of the body as it shows now up to date.
    void followLive(double now, const Placing &at);
    // Finds the covered area in the casing's picture, once for each look.
    void findCoveredArea();
    // Round the gap a lifted bar leaves in the basket, tilted; none without one.
    QRect gapArea(const std::optional<QString> &lift) const;
    const QPainterPath &basketCut(const QRect &within, const QPainterPath &gap);
    QFont decalFont() const;
    double decalLine() const;
    void paintCasing(QPainter &p) const;
    void paintHood(QPainter &p) const;
    void paintBadge(QPainter &p, const QRectF &area) const;
    void paintDecal(QPainter &p) const;

    KRMachine &m_;
    KRModel model_;
    KRColors colors_;
    QString ribbon_;
    bool keys_ = true;
    bool narrow_ = false;
    double keySize_ = 20;
    double offered_ = 0;

    KRKeyboard keyboard_;
    KRBell bell_;
    KRTrack spin_;
    // What the body last took from the machine: most of its changes are the
    // paper's, and leave the body as it is.
    struct Seen {
        QSet<QString> down;
        bool shift = false;
        int bell = 0;
        double spin = 0;
        std::optional<QString> lift;
        bool operator==(const Seen &) const = default;
    };
    Seen seen() const;
    Seen seen_;
    KRSprite casing_;
    KRSprite hood_;
    KRSprite basket_;
    // Casing, basket, hood and keyboard at rest in one picture, for the parts
    // of the body where nothing moves.
    KRSprite still_;
    // The same without the caps, under caps that move where nothing else does.
    KRSprite bare_;
    // The body as it shows now, kept between paints: the hands repaint the
    // caps beneath them at every frame they move, and the paper's window the
    // basket, the spools and the bell over it at every frame the carriage
    // moves; each copies them from here rather than drawing them again. Only
    // the pieces that changed are drawn into it, as they were drawn when it
    // was taken.
    QPixmap liveNow_;
    Drawn liveDrawn_;
    KRKeyboard::Looks keysDrawn_;
    int spinDrawn_ = -1;  // the spools' turn, in the steps their pictures are kept at
    bool bellDrawnRinging_ = false;
    std::optional<QString> liftDrawn_;
    // The caps as the last repaint asked for showed them.
    KRKeyboard::Looks capsShown_;
    // Each spool drawn tilted at a few angles, by spool and angle step.
    QHash<int, QPixmap> spools_;
    Drawn spoolsDrawn_;
    QString look_;
    QString laidOut_; // the look and ribbon of the last layout
    // The basket less the lifted bar, by the rect it is cut within: a bar
    // stands up for several frames, which repaint the same few rects.
    QPainterPath cutGap_;
    QList<std::pair<QRect, QPainterPath>> cuts_;
    // Where the machine changed since the last frame, repainted with it.
    QRegion pending_;
    // The covered area, and the look and screen it was found for.
    QRect covered_;
    Drawn coveredFor_;
    int piecesDrawn_ = 0;
};

}  // namespace ink

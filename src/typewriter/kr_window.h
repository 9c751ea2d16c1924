#pragma once

#include <QWidget>
#include <functional>

#include "typewriter/kr_carriage.h"
#include "typewriter/kr_frames_key.h"
#include "typewriter/kr_paper.h"
#include "typewriter/kr_stage_metrics.h"
#include "typewriter/kr_strike.h"
#include "typewriter/kr_track.h"

namespace ink {

class TypewriterSurface;

// The window of the machine in which the paper shows: the typed lines on the
// sheet, the carriage around it (scale, platen, bail, lever) and the type
// strike at the printing point. It draws from the machine and follows its
// changes with its own motions; the lever is its one control.
class KRWindow : public QWidget
{
    Q_OBJECT
public:
    KRWindow(TypewriterSurface &surface, std::function<void()> onReturn, QWidget *parent = nullptr);

    void setMetrics(const KRStageMetrics &metrics);
    // What lies behind the window: it paints it itself, so that it repaints
    // alone while the machine moves.
    void setBackdrop(const QPixmap &backdrop);
    // The sheet as it would be drawn now.
    KRPaper paper() const;
    // Where the carriage group and the strike stand now.
    double carriageX(double now) const;
    double strikeX(double now) const;
    QRectF leverFrame(double now) const;
    // The frames the window's pieces report, in its own coordinates: the
    // lever's, as it stands now (an electric machine has none).
    KRFramesKey::Value frames() const;
    const KRStrike &strike() const { return strike_; }
    const KRCarriage &carriage() const { return carriage_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // What the window shows at a moment of each piece that moves or changes
    // by itself, and where: a frame repaints the pieces that changed, where
    // they were and where they are, and leaves the rest of the window as it is.
    struct Shown {
        double cx = 0;     // the carriage's place
        QPointF corner;    // the sheet's top-left corner
        KRPaper paper;
        QRegion carriage;  // the sheet with its shadow, and the platen round it
        QRect line;        // the line typed into, with room for the glyph dropping into it
        double drop = 1;
        QRect lever;
        QRectF leverFrame;  // where the lever stands, before its picture goes down on whole pixels
        double leverAngle = 0;
        QRect strike;
        QPointF strikeAt;  // the printing point, likewise
        KRStrike::Pose strikePose;
        bool operator==(const Shown &) const = default;
    };

    void follow();
    bool moving(double now) const;
    Shown shownAt(double now) const;
    static QRegion changed(const Shown &was, const Shown &now);
    void repaintChanged(double now);
    bool electric() const;
    bool upright() const;
    bool overLever(QPointF at) const;
    void paintBackdrop(QPainter &p, const QRect &area) const;

    TypewriterSurface &surface_;
    std::function<void()> onReturn_;
    KRStageMetrics metrics_;
    QPixmap backdrop_;
    KRPaperPainter painter_;
    KRStrike strike_;
    KRCarriage carriage_;
    KRTrack col_{0};
    KRTrack paperShift_{0};
    KRTrack drop_{1};
    int seenCol_ = 0;
    double seenShift_ = 0;
    int seenFresh_ = 0;
    // What the last frame showed, and each paint since that showed something
    // else: the next frame repaints what changed from any of them.
    QList<Shown> onScreen_;
};

}  // namespace ink

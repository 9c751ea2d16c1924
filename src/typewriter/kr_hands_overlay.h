#pragma once

#include <QWidget>

#include "typewriter/kr_hand_view.h"
#include "typewriter/kr_hands.h"

namespace ink {

class KRStage;
class Store;

// The virtual hands laid over the stage, taking no clicks. Shown while both
// the hands and the keyboard are switched on; reads the key frames the stage
// reports each time it is laid out.
class KRHandsOverlay : public QWidget
{
    Q_OBJECT
public:
    KRHandsOverlay(KRStage &stage, Store &store);

    KRHands &hands() { return hands_; }
    // Reads the stage's key frames again after it was laid out.
    void relayout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    // Each hand as it shows now; none without the key frames.
    QList<KRHandView> views() const;
    void repaintHands();
    // Paints both hands again from their pictures, as after a change of look or layout.
    void repaintWholeHands();

    KRStage &stage_;
    Store &store_;
    KRHands hands_;
    // The hands as they were last asked to be painted: their pictures, where,
    // in which pose and on a screen of which pixel ratio.
    QList<KRHandView::Piece> pieces_[2];
    QRect painted_[2];
    std::optional<KRHands::Shown> shown_[2];
    qreal dpr_ = 0;
};

} // namespace ink

#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "feedback/fx_sim.h"
#include "feedback/fx_stills.h"
#include "theme/kept_backdrop.h"

namespace ink {

class Store;

// The sensory effects over the writing page: a layer that every click and
// key passes through and that assistive technology does not see. While an
// effect is chosen, the writing page and this layer are showing and the
// application is active, the frame pulse steps the simulation and shows anew
// only where the effects were and are: straight on the window, over what it
// kept of the page beneath at the last paint, where it can, else repainted.
class SensoryFXOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit SensoryFXOverlay(Store &store, QWidget *parent = nullptr);

    FXSim &sim() { return *sim_; }
    bool running() const;
    // One frame now, as the clock would run it.
    void step();

signals:
    // A frame put straight on the window, where it changed `cells` (in the overlay).
    void shownOnWindow(const QRegion &cells);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void follow();
    // Pulses of the screen: a frame drawn, or, for a mode drawn less often,
    // one moved unseen.
    void pulse(int pulses);
    QPoint placeInWindow() const;
    // Of the cells drawn last frame or this one, those whose pixels differ.
    QRegion changed(const QRegion &drawn) const;
    // The frame, where `cells` lie, as a paint draws it over the page.
    void drawFrame(QPainter &painter, const QRegion &cells) const;
    // Puts the frame's `cells` straight on the window over the kept
    // backdrop, but where the backdrop is not known whole or a widget stands
    // over them; returns the cells it put there.
    QRegion putOnWindow(const QRegion &cells);

    Store &store_;
    std::unique_ptr<FXSim> sim_;
    FXStills stills_;
    // The two frames take turns: the one before the newest is wiped where it
    // was drawn and drawn over anew, while the newest is compared with it.
    QImage frame_;     // the effects as last drawn, transparent elsewhere
    QImage previous_;  // the frame before, transparent outside `drawnBefore_`
    QRegion lastDrawn_;
    QRegion drawnBefore_;
    // What the window showed beneath the overlay when Qt last painted it.
    KeptBackdrop backdrop_;
    int pulsesUnseen_ = 0;  // since the last frame drawn
};

}  // namespace ink

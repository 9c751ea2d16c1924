#pragma once

#include <QObject>
#include <QSet>

namespace ink {

// While the typewriter moves, the windows repaint with the frames of its
// clock: a change made between two frames (a key's new count in the dock, a
// blink of the companion, the sidebar's figures) waits for the next frame
// and is painted with whatever moves then. Painted on its own, it repainted
// everything above the moving stage beneath it a second time each frame.
// Once the clock rests, a repaint comes as soon as it is asked for again.
class KRWindowFrames : public QObject
{
    Q_OBJECT
public:
    // Starts following the typewriter's frame clock, once for the application.
    static void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KRWindowFrames();
    void hold(bool held);
    // Repaints every shown window with the frame: what waited, and what the
    // frame's step changed.
    void repaintWindows();

    bool held_ = false;
    // The windows whose repaint a frame asked for.
    QSet<QObject *> due_;
};

} // namespace ink

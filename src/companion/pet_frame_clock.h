#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace ink {

// The one clock every moving companion canvas redraws on. Its idle motion
// (breathing, a tail's slow sway, a blink) is slow: breathing lifts even the
// writing page's figure by a fifth of a pixel a frame at 10 frames a second,
// the rate it idles at (a hungry figure's slower breath as far at 5, between
// its blinks). A smaller figure moves as little in fewer frames: the
// sidebar's, half as wide, idles at 5. While a canvas plays something quick
// (a trick, a purr, chewing) the clock goes at 15 for it. A faster clock would
// cost the writer's machine more at rest than it shows.
// It runs only while at least one canvas on screen has motion on and the
// application is active: nobody watches a companion behind another program's
// window. An idle frame is the time of a whole tick of the idle rate, so that a
// companion at rest comes back to the poses of its last breath. A canvas may
// ask for its next idle frame a different number of ticks on at each frame
// (a slow breath lets the writing page's figure skip a tick); the clock then
// ticks at the pace of the canvas that asks soonest.
class PetFrameClock : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 66;
    static constexpr int idleIntervalMs = 100;
    // Whether a canvas is playing something quick at the moment.
    using Lively = std::function<bool()>;
    // Shows a canvas's new frame; by default the canvas is updated.
    using Redraw = std::function<void()>;
    // The ticks of the idle rate from the frame just shown to the next.
    using IdleTicks = std::function<int()>;

    static PetFrameClock &shared();

    // A canvas without `lively` is always drawn at the quick rate; one that
    // idles gets its next frame `idleTicks` ticks of the idle rate after each
    // (every tick without it).
    void add(QWidget *canvas, Lively lively = {}, IdleTicks idleTicks = {}, Redraw redraw = {});
    void remove(QWidget *canvas);
    bool isRunning() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    // The time of the canvas's frame on screen, milliseconds since 1970: a
    // canvas repainted between two of its frames (under a page that moves)
    // shows this one.
    qint64 frameMs(const QWidget *canvas) const;
    // The ticks of the idle rate between two idle frames of a figure `side`
    // pixels wide.
    static int idleTicksFor(int side);

private:
    struct Canvas {
        QPointer<QWidget> widget;
        Lively lively;
        Redraw redraw;
        IdleTicks ticksAfterFrame;
        int idleTicks = 1; // asked at its last frame
        int ticksToFrame = 1;
        qint64 frameMs = 0;
        bool quick() const { return !lively || lively(); }
        int ticksToNext() const { return ticksAfterFrame ? std::max(1, ticksAfterFrame()) : 1; }
    };

    PetFrameClock();
    // The time of the frame `canvas` gets at `frameMs_`: on the idle rate's
    // ticks, whole tenths of a second, while it idles.
    qint64 frameFor(const Canvas &canvas) const;
    void tick();
    void follow();
    // The quick rate while any canvas needs it, else the idle rate of the
    // canvas that idles fastest.
    void pace();

    QTimer timer_;
    QList<Canvas> canvases_;
    qint64 frameMs_ = 0;
    // When the timer last started at its interval: its ticks fall a whole
    // number of intervals after it.
    qint64 pacedFrom_ = 0;
};

} // namespace ink

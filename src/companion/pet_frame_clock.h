#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ink {

// The one clock every moving companion canvas redraws on, at 15 frames a
// second: its idle motion (breathing, a tail's sway, a blink) is slow, and a
// faster clock would cost the writer's machine more at rest than it shows.
// It runs only while at least one canvas on screen has motion on and the
// application is active: nobody watches a companion behind another program's
// window.
class PetFrameClock : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 66;

    static PetFrameClock &shared();

    void add(QWidget *canvas);
    void remove(QWidget *canvas);
    bool isRunning() const { return timer_.isActive(); }
    // The time of the frame on screen, milliseconds since 1970: a canvas
    // repainted between two frames (under a page that moves) shows this one.
    qint64 frameMs() const { return frameMs_; }

private:
    PetFrameClock();
    void tick();
    void follow();

    QTimer timer_;
    QList<QPointer<QWidget>> canvases_;
    qint64 frameMs_ = 0;
};

} // namespace ink

// Qt 6.4's raster engine hands every fill of 96 spans or more (a translucent
// rectangle 96 rows high, an antialiased shape a third of that, a picture
// under a clip of several pieces) to the global thread pool in pieces, and
// waits for them; scaling and converting a picture of 64 KB or more does the
// same. The window's widgets are small, and while the writer types, the
// typewriter, the counter dock and the companion repaint on every frame:
// waking the pool's threads and waiting for them cost more than the pixels
// did, about a quarter of the CPU a key costs on the typewriter.
//
// Before handing work on, Qt asks the pool whether the calling thread is one
// of its own, so that a pool thread never waits for the pool. Answering yes
// for every thread keeps that work on the thread that asked, with the same
// pixels. Later Qt versions have a switch for this; 6.4 has none. Only Qt
// Gui asks this question, for these decisions alone; nothing here asks it.
//
// The library's build makes every program linking it take this definition
// over Qt Core's (see platform/CMakeLists.txt).

#include <QThreadPool>

bool QThreadPool::contains(const QThread *) const
{
    return true;
}

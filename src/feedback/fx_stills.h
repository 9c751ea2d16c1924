#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>

namespace ink {

// Shapes the effects draw the same way frame after frame (the holiday wire, a
// bulb's glow, the pumpkin), kept as images in device pixels. Qt's raster
// engine hands any larger antialiased fill to worker threads, whose wake-up
// costs far more than copying the kept pixels in.
class FXStills
{
public:
    struct Still {
        QImage image;         // device pixels, its top left at `origin`
        QPoint origin;
        QList<QPoint> cells;  // the canvas cells (column, row) holding any of its pixels
        QList<QRect> parts;   // and the device bounds of its inked pixels in each, in the same order
        int keep = 1;         // sweeps it may go unasked for before it is forgotten
        int idle = 0;
    };

    // The still kept under `key`, made by `make` the first time and kept
    // through `keep` sweeps without being asked for.
    const Still &find(const QByteArray &key, const std::function<Still()> &make, int keep = 1);
    // Forgets the stills not asked for through their last `keep` sweeps: what
    // the effects stop drawing (a resized page, another mode) does not pile up.
    void sweep();
    qsizetype size() const { return stills_.size(); }

private:
    QHash<QByteArray, Still> stills_;
};

}  // namespace ink

#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstring>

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
        // The device rectangles it is copied in: together they hold every inked
        // pixel once, and what else they reach is clear.
        QList<QRect> copies;
        int keep = 1;         // sweeps it may go unasked for before it is forgotten
        qint64 askedAt = 0;   // the sweep it was last asked for in
    };

    // The name of a kept look: a word and the numbers that tell its kinds
    // apart (a size, a place, a colour's rgba, the device transform). Made,
    // hashed and compared for every shape of every frame, so held in place and
    // compared bit for bit (a NaN names one look too).
    class Key
    {
    public:
        Key(const char *word);
        Key &operator<<(double number);
        // Numbers too many to hold one by one (every bulb along a wire), as a digest.
        Key &digest(const void *bytes, qsizetype count);

        friend bool operator==(const Key &a, const Key &b)
        {
            return a.hash_ == b.hash_ && a.count_ == b.count_
                   && std::memcmp(a.words_.data(), b.words_.data(), a.count_ * sizeof(quint64)) == 0;
        }
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHashMulti(seed, key.hash_); }

    private:
        void add(quint64 word);

        static constexpr int room = 16;
        std::array<quint64, room> words_{};
        int count_ = 0;
        // Of the words so far: a probe of the keeper tells most other keys apart by it alone.
        size_t hash_ = 0;
    };

    // The still kept under `key`, or none yet.
    Still *find(const Key &key);
    // Keeps `made` under `key` through `keep` sweeps without being asked for.
    const Still &keep(const Key &key, Still made, int keep = 1);
    // Forgets the stills not asked for through their last `keep` sweeps: what
    // the effects stop drawing (a resized page, another mode) does not pile up.
    void sweep();
    // The stills not forgotten.
    qsizetype size() const;

private:
    bool forgotten(const Still &still) const { return sweeps_ - still.askedAt > still.keep; }

    QHash<Key, Still> stills_;
    qint64 sweeps_ = 0;
};

}  // namespace ink

#pragma once

#include "companion/g_stats.h"

#include <QList>
#include <QString>

namespace ink {

// A prize: "hat" (worn by the companion), "machine" (the typewriter's finish)
// or "paper", and its id in that table.
struct Prize {
    QString kind;
    QString id;
};

struct Achievement {
    QString id; // the key in Stats::unlocked
    QString name;
    QString desc;
    qint64 goal = 0;
    qint64 (*value)(const GStats &) = nullptr;
    Prize prize;
};

class Achievements
{
public:
    Achievements() = delete;
    // The nineteen achievements, in the order they are tested and shown.
    static const QList<Achievement> &all();
};

} // namespace ink

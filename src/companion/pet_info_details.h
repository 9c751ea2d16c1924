#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "model/settings.h"

namespace ink {

// A piece of a sentence; emphasised pieces name a stage and stand out.
struct LifeRun {
    QString text;
    bool emphasised = false;

    bool operator==(const LifeRun &) const = default;
};

// What the companion card says about the active companion's growth: its
// stage among the kind's stage names, the way to the next one, the word
// totals at which each is reached and one sentence telling what comes next.
struct PetInfoDetails {
    qint64 stage = 0;
    QStringList names;
    double prog = 0; // not clamped: a human overdue for its baby passes 1
    QList<qint64> at;
    QList<LifeRun> life;

    // The sentence without its emphasis.
    QString lifeText() const;

    static PetInfoDetails of(const Settings &settings);
};

} // namespace ink

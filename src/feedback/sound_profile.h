#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace ink {

// The sound character of one kind of machine.
struct SoundProfile {
    double body = 0;       // Hz: the low thump of a strike, the space bar, the carriage stop
    double crack = 0;      // Hz: the high-passed crack of type on paper
    QList<double> ring;    // Hz: the frame's ringing partials
    double ringG = 0;      // peak of the first ring partial
    double esc = 0;        // Hz: centre of the escapement clicks
    double weight = 1;     // level of the mechanical parts
    double ret = 0;        // s: carriage travel at full width, or the return motor's sweep
    bool electric = false;
    bool daisy = false;

    // The six profiles by name, built once and safe to read from any thread.
    static const QHash<QString, SoundProfile> &all();
};

}  // namespace ink

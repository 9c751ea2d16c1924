#pragma once

#include <QObject>
#include <QString>

namespace ink {

// Updates come from the system's package manager: this downloads and runs
// nothing, and no update feed is configured, so there is nothing to check
// or to check automatically.
class Updater : public QObject
{
    Q_OBJECT
public:
    static Updater &shared();

    // The version the build was made as, "0.1.0", followed by " (57)" when
    // the build was given a number.
    static QString version();
    // The version alone, without a build number.
    static QString shortVersion();
    // Where updates come from, as the settings and "Check for Updates…" say it.
    static QString checkMessage();

private:
    Updater() = default;
};

} // namespace ink

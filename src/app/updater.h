#pragma once

#include <QObject>
#include <QString>

namespace ink {

// Updates come from the system's package manager: this downloads and runs
// nothing. It keeps the writer's automatic-check choice and answers a check
// request with where updates come from.
class Updater : public QObject
{
    Q_OBJECT
public:
    static Updater &shared();

    // No update feed is configured, so a check can never start by itself.
    bool canCheck() const { return false; }
    bool automaticallyChecks() const;
    void setAutomaticallyChecks(bool on);

    // The version as the writer sees it, "1.0.0 (?)" when no build number is known.
    static QString version();
    // What "Check for Updates…" tells the writer.
    static QString checkMessage();

private:
    Updater() = default;
};

} // namespace ink

#pragma once

#include "model/w_metric.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <optional>

namespace ink {

class Store;

// Watches the counter's number beside the Store, whatever the window shows:
// on every change of the library and every 3 s it computes the metric afresh
// and, when it changed, checks whether a goal was just reached. A goal is
// thereby recorded even while no counter card is drawn (dock tucked, counter
// off, another page). Main thread only.
class GoalMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 3000;
    static constexpr double cheerSeconds = 4.2;

    explicit GoalMonitor(Store &store, QObject *parent = nullptr);

    // The companion's cheers, one picked at random for each goal reached.
    static const QStringList &cheers();

    // Looks at the metric now.
    void poll();

    // From the old to the new value of the metric: a goal crossed under the
    // same key, not reached before, is recorded for good, saved and
    // celebrated (confetti, a cheer, a loud rewards check).
    static void goalCheck(Store &store, const WMetric &old, const WMetric &now);

private:
    Store &store_;
    std::optional<WMetric> last_;
    // The novel the last value was counted in: the session key does not name
    // it, but its count is per novel.
    std::optional<QString> lastProject_;
    QTimer timer_;
};

} // namespace ink

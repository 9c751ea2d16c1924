#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace ink {

// The mailbox between whatever types keys and the sensory effects drawn over
// the writing page: keys wait here until the next frame takes them, and the
// editors leave the caret and the text column's extent. Main thread only.
class SensoryFX
{
public:
    static constexpr int maxPending = 64;
    using Span = std::pair<double, double>;

    static SensoryFX &shared();

    // Queues a key ("a", " ", "Backspace", "Shift", "Bell", "Enter"), keeping
    // only the newest 64.
    void keystroke(const QString &name);
    // Everything posted since the last call, oldest first.
    QStringList takePending();
    const QStringList &pending() const { return pending_; }

    std::optional<QPointF> caret;    // window coordinates, y from the top
    std::optional<Span> textSpan;    // horizontal extent of the text column
    QList<double> keyTimes;          // seconds, of the keys the effects took

private:
    QStringList pending_;
};

}  // namespace ink

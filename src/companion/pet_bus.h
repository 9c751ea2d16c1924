#pragma once

#include "platform/later.h"

#include <QObject>
#include <QString>
#include <optional>

namespace ink {

// The companion's mailbox: whoever wants it to react posts here, and its
// views redraw when an observed field changes. Writing a field with the value
// it holds notifies nobody. Main thread only; nothing here is saved.
class PetBus : public QObject
{
    Q_OBJECT
public:
    // Times are milliseconds since 1970; "never" is this distant past
    // (1 January of year 1), far enough to read as long ago and near enough
    // to subtract from now without overflow.
    static constexpr qint64 distantPast = -62135596800000;
    static constexpr qint64 chompMs = 130;

    static PetBus &shared();

    // Shows text in the bubble for ms; a newer line replaces it and keeps the
    // bubble for its own full time.
    void speak(const QString &text, qint64 ms);
    // A random quotation for 8 s, and a chew.
    void poke();
    // Chews for a moment.
    void chomp();

    qint64 chompUntil() const { return m_chompUntil; }
    const std::optional<QString> &bubble() const { return m_bubble; }
    qint64 purrAt() const { return m_purrAt; }
    void setPurrAt(qint64 ms);
    // The last chatter line of the rewards check, which alone uses it.
    qint64 lastSpoke() const { return m_lastSpoke; }
    void setLastSpoke(qint64 ms) { m_lastSpoke = ms; }

    // Back to the state of a fresh start, pending bubble clearing dropped.
    void reset();

signals:
    void chompUntilChanged();
    void bubbleChanged();
    void purrAtChanged();

private:
    PetBus() = default;
    void setChompUntil(qint64 ms);
    void setBubble(const std::optional<QString> &text);

    qint64 m_chompUntil = distantPast;
    std::optional<QString> m_bubble;
    qint64 m_purrAt = distantPast;
    Later::Handle m_bubbleTask;
    qint64 m_lastSpoke = distantPast;
};

} // namespace ink

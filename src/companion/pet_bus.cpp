#include "companion/pet_bus.h"

#include "companion/companion.h"
#include "platform/clock.h"
#include "platform/random_source.h"

namespace ink {

namespace {
// The chew's end is checked just after its deadline.
constexpr qint64 chompCheckMs = 140;
constexpr qint64 quoteMs = 8000;
} // namespace

PetBus &PetBus::shared()
{
    static PetBus *bus = new PetBus; // lives until the process ends
    return *bus;
}

void PetBus::speak(const QString &text, qint64 ms)
{
    setBubble(text);
    m_bubbleTask.cancel();
    m_bubbleTask = Later::after(ms, this, [this] { setBubble(std::nullopt); });
}

void PetBus::poke()
{
    const auto &quotes = Companion::quotes();
    const Companion::Quote &quote = quotes.at(RandomSource::below(quotes.size()));
    speak(QStringLiteral("\u201c") + quote.text + QStringLiteral("\u201d ") + quote.author, quoteMs);
    chomp();
}

void PetBus::chomp()
{
    setChompUntil(Clock::nowMs() + chompMs);
    // A later chomp moves the deadline on; its own check then ends the chew.
    Later::after(chompCheckMs, this, [this] {
        if (Clock::nowMs() >= m_chompUntil)
            setChompUntil(distantPast);
    });
}

void PetBus::setPurrAt(qint64 ms)
{
    if (ms == m_purrAt)
        return;
    m_purrAt = ms;
    emit purrAtChanged();
}

void PetBus::reset()
{
    m_bubbleTask.cancel();
    setChompUntil(distantPast);
    setBubble(std::nullopt);
    setPurrAt(distantPast);
    m_lastSpoke = distantPast;
}

void PetBus::setChompUntil(qint64 ms)
{
    if (ms == m_chompUntil)
        return;
    m_chompUntil = ms;
    emit chompUntilChanged();
}

void PetBus::setBubble(const std::optional<QString> &text)
{
    if (text == m_bubble)
        return;
    m_bubble = text;
    emit bubbleChanged();
}

} // namespace ink

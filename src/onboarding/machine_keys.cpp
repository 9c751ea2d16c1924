/*
 * Shows typing on a drawn machine: a typed character is turned into a key cap, the cap joins the
 * machine's set of pressed keys, and a one-shot timer takes it out again.
 */
#include "onboarding/machine_keys.h"

#include <QHash>
#include <QSet>
#include <QTimer>

#include "typewriter/kr_catalog.h"
#include "typewriter/kr_machine.h"

namespace ink::MachineKeys {

std::optional<QString> capFor(const QString &character)
{
    if (character.isEmpty())
        return std::nullopt;
    // Reads a whole code point, so a character stored as a surrogate pair isn't judged by its
    // first half.
    const char32_t first = character.toUcs4().value(0);
    if ((first >= 0x0A && first <= 0x0D) || first == 0x2028 || first == 0x2029 || first == 0x85)
        return std::nullopt;
    if (character == QLatin1String(" "))
        return character;
    if (character.size() == 1) {
        const QHash<QChar, QChar> &shifted = KRCatalog::shiftMap();
        if (const auto found = shifted.constFind(character.at(0)); found != shifted.constEnd())
            return QString(*found);
    }
    return character.toUpper();
}

void press(KRMachine &machine, const QString &character)
{
    const std::optional<QString> cap = capFor(character);
    if (!cap)
        return;
    QSet<QString> down = machine.down();
    down.insert(*cap);
    machine.setDown(down);
    QTimer::singleShot(releaseMs, &machine, [machine = &machine, key = *cap] {
        // Read afresh, so keys pressed since then stay down.
        QSet<QString> now = machine->down();
        now.remove(key);
        machine->setDown(now);
    });
}

} // namespace ink::MachineKeys

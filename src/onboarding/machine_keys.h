#pragma once

#include <QString>
#include <optional>

namespace ink {

class KRMachine;

// The keys of a drawn machine going down as a text types over it.
namespace MachineKeys {

// How long a typed character's key stays down.
constexpr int releaseMs = 90;

// The key cap a typed character presses: the space bar for a space, the key
// of a shifted symbol, else the character in capitals; none for a line break.
std::optional<QString> capFor(const QString &character);

// Presses the key of a typed character on `machine` and lets it up after
// `releaseMs`; a line break presses nothing. The release goes with the machine.
void press(KRMachine &machine, const QString &character);

} // namespace MachineKeys

} // namespace ink

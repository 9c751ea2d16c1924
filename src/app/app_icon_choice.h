#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace ink {

// Which icon the running application shows: one that follows the system's
// light or dark appearance, or one of the two red icons always.
enum class AppIconChoice { automatic, red, valentine };

namespace AppIconChoices {

// In the order the picker shows them.
const QList<AppIconChoice> &all();
QString rawValue(AppIconChoice choice);
// Exactly the three raw values, capitals and all; anything else is none.
std::optional<AppIconChoice> fromRaw(const QString &raw);
// A stored value: none, or one that names no choice, is automatic.
AppIconChoice fromStored(const QString &stored);
QString title(AppIconChoice choice);
QString subtitle(AppIconChoice choice);
// Whether the choice shows the valentine icon in this appearance.
bool showsValentine(AppIconChoice choice, bool dark);

} // namespace AppIconChoices

} // namespace ink

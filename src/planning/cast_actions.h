#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "model/project.h"

namespace ink {

class Store;

// What the cast screen, the dossier, the portrait and the relationships box
// do to the library. Changes to a novel go through Store::edit; the selected
// character and the tab are the saved UI position, written without stamping
// the novel.
namespace CastActions {

inline constexpr char mapTab[] = "map";
inline constexpr char profilesTab[] = "profiles";

// The tab a stored value shows: "map", else "profiles".
QString tabOf(const std::optional<QString> &charTab);
// The character shown selected: the stored one, else the first; none in an
// empty cast. The choice is not written back.
std::optional<StoryCharacter> selected(const Project &project, const std::optional<QString> &cid);

void showTab(Store &store, const QString &tab);
void select(Store &store, const QString &characterId);
// Selects the character and shows its profile.
void openProfile(Store &store, const QString &characterId);

// Appends a new, unnamed character to the current novel ("Protagonist" for
// the first, else "Supporting"), selects it on the profiles tab and runs the
// reward rules once more. Its id; none without a current novel.
std::optional<QString> addCharacter(Store &store);
// Changes the first character with the id in the current novel.
void editCharacter(Store &store, const QString &characterId, const std::function<void(StoryCharacter &)> &change);
// Removes the character and clears it as point of view of every scene; its
// relations and map place stay stored. Clears the selection.
void deleteCharacter(Store &store, const QString &characterId);

// Stores the picture as the character's photo, runs the reward rules and
// says so; a picture that cannot be read is only reported.
void setPhoto(Store &store, const StoryCharacter &character, const std::optional<QByteArray> &bytes);

void addRelation(Store &store, const QString &a, const QString &b, const QString &type);
void setRelationNote(Store &store, const QString &relationId, const QString &note);
void removeRelation(Store &store, const QString &relationId);

} // namespace CastActions

} // namespace ink

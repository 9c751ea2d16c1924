#pragma once

#include <QString>
#include <functional>

#include "model/settings.h"

namespace ink {

class Store;

// The direct writes of the companion screens into the library's settings.
// Each reads the record it changes again at the moment it writes, changes
// nothing when a companion state it needs is absent, and leaves the library
// unsaved with its save scheduled; none runs the rewards check unless it says so.
class PetWrites
{
public:
    PetWrites() = delete;

    static constexpr int nameLength = 24;
    static constexpr int babyNameLength = 20;
    // The first `length` user-perceived characters of a typed name.
    static QString cutName(const QString &typed, int length = nameLength);

    // Applies `change` to the stored pet and writes it.
    static void editPet(Store &store, const std::function<void(Pet &)> &change);
    // Each applies `change` to its stored state; false (and nothing written)
    // when the pet has none.
    static bool editHuman(Store &store, const std::function<void(HumanState &)> &change);
    static bool editAuthor(Store &store, const std::function<void(AuthorState &)> &change);
    static bool editCat(Store &store, const std::function<void(CatState &)> &change);

    // Makes `kind` the companion that grows: a first cat gets its state, a
    // silent rewards check brings the rest up to date, and a toast names the
    // new companion. Choosing the active kind does nothing.
    static void chooseCompanion(Store &store, const QString &kind);

    // Puts an owned prize to use and says so; a prize not owned is ignored.
    static void equip(Store &store, const QString &type, const QString &id);
    // The field of the settings that holds the prize of this type in use.
    static QString equipped(const Settings &settings, const QString &type);

    // Gives the pet every companion state it lacks, in one saved write, and
    // ends a cat trick whose time is over.
    static void prepare(Store &store);
};

} // namespace ink

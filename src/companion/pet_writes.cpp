/*
 * Changes the companion settings by taking a copy from the store, editing it and handing the whole
 * back. The edit functions do just that, while choosing and equipping also show a toast once the
 * write is done. prepare() fills in absent companion states and writes only if one was added.
 */
#include "companion/pet_writes.h"

#include "companion/companion.h"
#include "companion/prizes.h"
#include "companion/rewards.h"
#include "store/store.h"
#include "theme/graphemes.h"

namespace ink {

namespace {

const QString hatType = QStringLiteral("hat");
const QString machineType = QStringLiteral("machine");

// The member pointer picks which optional state of the pet to edit, so one body serves all three
// kinds. An absent state returns before change is called.
template <typename State>
bool editState(Store &store, std::optional<State> Pet::*state, const std::function<void(State &)> &change)
{
    Settings settings = store.settings();
    if (!(settings.pet.*state))
        return false;
    change(*(settings.pet.*state));
    store.setSettings(settings);
    return true;
}

} // namespace

QString PetWrites::cutName(const QString &typed, int length)
{
    const QStringList characters = graphemes(typed);
    // Counts whole characters, not UTF-16 units, so an emoji made of several units is kept or
    // dropped as one.
    if (characters.size() <= length)
        return typed;
    return characters.mid(0, length).join(QString());
}

void PetWrites::editPet(Store &store, const std::function<void(Pet &)> &change)
{
    Settings settings = store.settings();
    change(settings.pet);
    store.setSettings(settings);
}

bool PetWrites::editHuman(Store &store, const std::function<void(HumanState &)> &change)
{
    return editState(store, &Pet::human, change);
}

bool PetWrites::editAuthor(Store &store, const std::function<void(AuthorState &)> &change)
{
    return editState(store, &Pet::author, change);
}

bool PetWrites::editCat(Store &store, const std::function<void(CatState &)> &change)
{
    return editState(store, &Pet::cat, change);
}

void PetWrites::chooseCompanion(Store &store, const QString &kind)
{
    if (store.settings().pet.kind == kind)
        return;
    // The kind and a first cat's state go into the same write, so the store is not left with a cat
    // chosen and no state for it.
    editPet(store, [&kind](Pet &pet) {
        pet.kind = kind;
        if (kind == QLatin1String("cat"))
            Companion::ensureCat(pet);
    });
    Rewards::check(store, true);
    // Reads the settings afresh, since both the edit and the rewards check came after the first
    // look.
    store.say(Companion::displayName(store.settings()) + QStringLiteral(" is your companion now. The others are paused."));
}

QString PetWrites::equipped(const Settings &settings, const QString &type)
{
    if (type == hatType)
        return settings.pet.hat;
    // Any type other than hat or machine counts as paper; equip() falls through the same way, and
    // the two must stay in step.
    return type == machineType ? settings.kr.machine : settings.kr.paper;
}

void PetWrites::equip(Store &store, const QString &type, const QString &id)
{
    Settings settings = store.settings();
    // Ownership is checked before anything changes, so a refused prize causes neither a write nor
    // a toast.
    if (!Prizes::owned(type, id, settings))
        return;
    if (type == hatType)
        settings.pet.hat = id;
    else if (type == machineType)
        settings.kr.machine = id;
    else
        settings.kr.paper = id;
    store.setSettings(settings);
    if (type != hatType)
        store.say(Prizes::name(type, id) + QStringLiteral(" is loaded in the typewriter"));
    else if (id.isEmpty())
        store.say(QStringLiteral("Accessory removed"));
    else // the companion on screen wears it, whichever kind that is
        store.say(Companion::displayName(settings) + QStringLiteral(" is wearing the ") + Prizes::name(type, id));
}

void PetWrites::prepare(Store &store)
{
    Pet pet = store.settings().pet;
    // Every step runs: one missing state does not hide another.
    const bool human = Companion::ensureHuman(pet);
    const bool author = Companion::ensureAuthor(pet);
    const bool cat = Companion::ensureCat(pet);
    if (human || author || cat) {
        // Only the pet is replaced in a fresh copy of the settings. With nothing added the write
        // is skipped.
        Settings settings = store.settings();
        settings.pet = pet;
        store.setSettings(settings);
    }
    // Works on the store itself, so it follows the write of the new states.
    Rewards::endTrickIfDone(store);
}

} // namespace ink

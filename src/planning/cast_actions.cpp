/*
 * Carries out the cast screens' actions on the store. Changes to characters, scenes and relations
 * run inside Store::edit, while the selection and the tab go through Store::setUI. Targets are
 * looked up by id at the moment of the change, so an id that matches nothing leaves the cast or
 * the relations as they were. Reward checks and messages follow the change they belong to.
 */
#include "planning/cast_actions.h"

#include "companion/rewards.h"
#include "planning/portrait_photo.h"
#include "store/store.h"

namespace ink::CastActions {

QString tabOf(const std::optional<QString> &charTab)
{
    // An unset value never equals "map", so it falls to the profiles tab like an unknown one.
    return charTab == QLatin1String(mapTab) ? QString::fromLatin1(mapTab) : QString::fromLatin1(profilesTab);
}

std::optional<StoryCharacter> selected(const Project &project, const std::optional<QString> &cid)
{
    if (std::optional<StoryCharacter> found = project.character(cid))
        return found;
    // first() must not be called on an empty list.
    if (project.characters.isEmpty())
        return std::nullopt;
    return project.characters.first();
}

void showTab(Store &store, const QString &tab)
{
    // The lambda borrows the argument by reference, so this relies on setUI running it before it
    // returns. The other actions here rely on the same for edit.
    store.setUI([&tab](UIState &ui) { ui.charTab = tab; });
}

void select(Store &store, const QString &characterId)
{
    store.setUI([&characterId](UIState &ui) { ui.cid = characterId; });
}

void openProfile(Store &store, const QString &characterId)
{
    store.setUI([&characterId](UIState &ui) {
        ui.cid = characterId;
        ui.charTab = QString::fromLatin1(profilesTab);
    });
}

std::optional<QString> addCharacter(Store &store)
{
    const Project *project = store.currentProject();
    if (!project)
        return std::nullopt;
    StoryCharacter character;
    // Decided before the append, while the list still shows whether this is the first character.
    character.role = project->characters.isEmpty() ? QStringLiteral("Protagonist") : QStringLiteral("Supporting");
    store.edit([&character](Project &p) { p.characters.append(character); });
    // Follows the append, so the selection points to a character that is already in the cast.
    openProfile(store, character.id);
    Rewards::check(store, false);
    return character.id;
}

void editCharacter(Store &store, const QString &characterId, const std::function<void(StoryCharacter &)> &change)
{
    store.edit([&](Project &p) {
        for (StoryCharacter &character : p.characters) {
            if (character.id == characterId) {
                change(character);
                return;
            }
        }
    });
}

void deleteCharacter(Store &store, const QString &characterId)
{
    store.edit([&characterId](Project &p) {
        p.characters.removeIf([&characterId](const StoryCharacter &c) { return c.id == characterId; });
        // Clears the references held by scenes in the same edit, so no scene keeps the removed
        // character as its point of view.
        for (Chapter &chapter : p.chapters) {
            for (Scene &scene : chapter.scenes) {
                if (scene.povId == characterId)
                    scene.povId.reset();
            }
        }
    });
    // Clears the selection even if another character was selected; selected() then falls back to
    // the first of the cast.
    store.setUI([](UIState &ui) { ui.cid.reset(); });
}

void setPhoto(Store &store, const StoryCharacter &character, const std::optional<QByteArray> &bytes)
{
    // Missing bytes and an undecodable picture both end as no photo and share the message below;
    // the old photo stays.
    const std::optional<QString> photo = bytes ? PortraitPhoto::fromBytes(*bytes) : std::nullopt;
    if (!photo) {
        store.say(PortraitPhoto::unreadable());
        return;
    }
    editCharacter(store, character.id, [&photo](StoryCharacter &c) { c.photo = photo; });
    // Runs after the edit so that the rules see the stored photo.
    Rewards::check(store, false);
    store.say(QStringLiteral("Photo added to ") + (character.name.isEmpty() ? QStringLiteral("character") : character.name));
}

void addRelation(Store &store, const QString &a, const QString &b, const QString &type)
{
    Relation relation;
    relation.a = a;
    relation.b = b;
    relation.type = type;
    store.edit([&relation](Project &p) { p.relations.append(relation); });
    store.say(QStringLiteral("Relationship added"));
}

void setRelationNote(Store &store, const QString &relationId, const QString &note)
{
    store.edit([&](Project &p) {
        for (Relation &relation : p.relations) {
            // Matched by the relation's own id, not by its pair, so two relations between the same
            // characters keep separate notes.
            if (relation.id == relationId) {
                relation.note = note;
                return;
            }
        }
    });
}

void removeRelation(Store &store, const QString &relationId)
{
    store.edit([&relationId](Project &p) {
        p.relations.removeIf([&relationId](const Relation &r) { return r.id == relationId; });
    });
}

} // namespace ink::CastActions

/*
 * Turns library JSON into a Library and back. Both parsing entry points go through fromParsedTree,
 * which insists on a "projects" array, reads the record with the lenient fromJSON, then calls
 * finishLoading to fill in members the file lacked. Calling fromJSON directly skips both that
 * check and the filling in.
 */
#include "model/library.h"

#include "model/library_reading.h"
#include "model/object_reader.h"
#include "model/object_writer.h"
#include "model/text_helpers.h"

namespace ink {

std::optional<Library> Library::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"version", "savedAt", "projects", "settings"};
    const ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Library library;
    library.version = r.integer("version", 1);
    library.savedAt = r.integer("savedAt", 0);
    library.projects = r.list<Project>("projects");
    library.settings = r.record<Settings>("settings");
    library.extra = r.extras(known);
    return library;
}

JSONValue Library::toJSON() const
{
    ObjectWriter w(extra);
    w.put("version", version);
    w.put("savedAt", savedAt);
    w.put("projects", projects);
    w.put("settings", settings);
    return w.take();
}

namespace {

std::optional<Library> fromParsedTree(const std::optional<JSONValue> &tree)
{
    if (!tree)
        return std::nullopt;
    // Checked here because fromJSON would read a missing or mistyped "projects" as an empty list,
    // making an unusable file look like an empty library.
    const JSONValue *projects = tree->member("projects");
    if (!projects || !projects->isArray())
        return std::nullopt;
    std::optional<Library> library = Library::fromJSON(*tree);
    if (!library)
        return std::nullopt;
    const JSONValue *settings = tree->member("settings");
    const JSONValue *pet = settings ? settings->member("pet") : nullptr;
    // Looks at the tree, not the record, since once read a missing map and an empty one look
    // alike. Only presence counts, not the kind of value.
    const auto holds = [](const JSONValue *object, const char *key) {
        return object && object->isObject() && object->member(QString::fromLatin1(key)) != nullptr;
    };
    library->finishLoading(holds(settings, "stats"), holds(pet, "xpBy"), holds(pet, "stageBy"));
    return library;
}

} // namespace

std::optional<Library> Library::parse(QByteArrayView data)
{
    return fromParsedTree(JSONValue::parse(data));
}

std::optional<Library> parseLibraryNotingRepeatedKeys(QByteArrayView data, bool &repeatedKeys)
{
    return fromParsedTree(parseNotingRepeatedKeys(data, repeatedKeys));
}

// The order matters: xpBy is copied from stats.xp, so the word count has to be stored first. With
// no stats and scenes of 300 and 200 words, xp becomes 500, and a missing xpBy then gets 500 for
// each kind but "cat", which starts at 0.
void Library::finishLoading(bool hadStats, bool hadXpBy, bool hadStageBy)
{
    if (!hadStats) {
        qint64 words = 0;
        for (const Project &p : projects) {
            for (const Chapter &c : p.chapters) {
                for (const Scene &s : c.scenes)
                    words += wordCount(s.text);
            }
        }
        settings.stats.xp = words;
    }
    if (!hadXpBy) {
        const qint64 xp = settings.stats.xp;
        settings.pet.xpBy = {{"monster", xp}, {"plant", xp}, {"human", xp}, {"author", xp}, {"cat", 0}};
    }
    if (!hadStageBy) {
        const qint64 stage = settings.pet.stage;
        settings.pet.stageBy = {{"monster", stage}, {"plant", stage}};
    }
}

Library Library::fresh(Project example)
{
    Library library;
    library.projects.append(std::move(example));
    return library;
}

} // namespace ink

/*
 * Converts a whole novel from and to JSON and hashes it for Qt's containers. Reading turns away
 * anything but an object, applies the shared rules for id and times, and leaves nested lists and
 * records to their own readers. Unknown keys travel in extra, from which the writer starts.
 */
#include "model/project.h"

#include "model/object_reader.h"
#include "model/object_writer.h"
#include "model/record_rules.h"

#include <QHash>

namespace ink {

std::optional<Project> Project::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"id",      "title",   "author",   "genre",     "logline",   "synopsis",
                                 "target",  "deadline", "ideas",   "characters", "chapters", "log",
                                 "compile", "created", "updated",  "relations", "mapPos",    "example",
                                 "cover",   "coverMode", "coverDesign", "uuid"};
    const ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Project p;
    p.id = readId(r);
    p.title = r.str("title", QStringLiteral("Untitled"));
    p.author = r.str("author", QString());
    p.genre = r.str("genre", QString());
    p.logline = r.str("logline", QString());
    p.synopsis = r.str("synopsis", QString());
    p.target = r.integer("target", 0);
    // A stored 0 is treated like a missing target: both arrive here as 0 and become 80000. Other
    // values pass unchanged, so 500 stays 500 and a negative number stays negative.
    if (p.target == 0)
        p.target = 80000;
    p.deadline = r.str("deadline", QString());
    p.ideas = r.list<Idea>("ideas");
    p.characters = r.list<StoryCharacter>("characters");
    p.chapters = r.list<Chapter>("chapters");
    p.log = r.intMap("log");
    p.compile = r.record<CompileOptions>("compile");
    p.created = readTime(r, "created");
    p.updated = readTime(r, "updated");
    p.relations = r.list<Relation>("relations");
    p.mapPos = r.recordMap<MapPoint>("mapPos");
    // From here on the members are optional, so a key that was absent can be told from one holding
    // a default, and toJSON() can leave it out again.
    p.example = r.optBool("example");
    p.cover = r.optString("cover");
    p.coverMode = r.optString("coverMode");
    p.coverDesign = r.optValue("coverDesign");
    p.uuid = r.optString("uuid");
    p.extra = r.extras(known);
    return p;
}

JSONValue Project::toJSON() const
{
    ObjectWriter w(extra);
    w.put("id", id);
    w.put("title", title);
    w.put("author", author);
    w.put("genre", genre);
    w.put("logline", logline);
    w.put("synopsis", synopsis);
    w.put("target", target);
    w.put("deadline", deadline);
    w.put("ideas", ideas);
    w.put("characters", characters);
    w.put("chapters", chapters);
    w.put("log", log);
    w.put("compile", compile);
    w.put("created", created);
    w.put("updated", updated);
    w.put("relations", relations);
    w.put("mapPos", mapPos);
    w.putIfSet("example", example);
    w.putIfSet("cover", cover);
    w.putIfSet("coverMode", coverMode);
    w.putIfSet("coverDesign", coverDesign);
    w.putIfSet("uuid", uuid);
    return w.take();
}

size_t qHash(const Project &project, size_t seed)
{
    // Only the id goes in, although equality also compares updated. Equal projects share an id and
    // therefore a hash, as hashed containers require; two states of one novel with different
    // update times collide but still compare unequal.
    return qHash(project.id, seed);
}

} // namespace ink

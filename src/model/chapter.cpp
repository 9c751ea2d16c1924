/*
 * Converts a chapter to and from JSON. Keys outside the known list are held in extra and handed to
 * the writer first.
 */
#include "model/chapter.h"

#include "model/object_reader.h"
#include "model/object_writer.h"
#include "model/record_rules.h"

namespace ink {

std::optional<Chapter> Chapter::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"id", "title", "scenes", "kind"};
    const ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Chapter c;
    c.id = readId(r);
    c.title = r.str("title", QString());
    c.kind = r.optString("kind");
    // Needs kind to be read already. A divider's scenes are left out, and since "scenes" is a
    // known key they do not turn up in extra either.
    if (!c.isPart())
        c.scenes = r.list<Scene>("scenes");
    c.extra = r.extras(known);
    return c;
}

JSONValue Chapter::toJSON() const
{
    ObjectWriter w(extra);
    w.put("id", id);
    w.put("title", title);
    w.put("scenes", scenes);
    w.putIfSet("kind", kind);
    return w.take();
}

} // namespace ink

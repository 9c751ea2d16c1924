/*
 * Reads and writes one idea as a JSON object, refusing a value that is not an object and carrying
 * unknown keys through in extra.
 */
#include "model/idea.h"

#include "model/object_reader.h"
#include "model/object_writer.h"
#include "model/record_rules.h"

namespace ink {

std::optional<Idea> Idea::fromJSON(const JSONValue &value)
{
    // Has to match the keys read below and written in toJSON.
    static const KnownKeys known{"id", "text", "created", "pinned"};
    const ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Idea idea;
    idea.id = readId(r);
    idea.text = r.str("text", QString());
    idea.created = readTime(r, "created");
    idea.pinned = r.optBool("pinned");
    idea.extra = r.extras(known);
    return idea;
}

JSONValue Idea::toJSON() const
{
    ObjectWriter w(extra);
    w.put("id", id);
    w.put("text", text);
    w.put("created", created);
    w.putIfSet("pinned", pinned);
    return w.take();
}

} // namespace ink

/*
 * Converts one past generation to and from JSON, with unknown keys carried in extra.
 */
#include "model/family_record.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<FamilyRecord> FamilyRecord::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"gen", "me", "partner", "child", "born"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    std::optional<Person> me = r.optRecord<Person>("me");
    // The person "me" is the one required part: without it the whole record is refused, and no
    // half-filled generation reaches the caller.
    if (!me)
        return std::nullopt;
    FamilyRecord f;
    f.gen = r.integer("gen", f.gen);
    f.me = std::move(*me);
    // Unlike "me", a partner that is missing or unreadable leaves the field empty and the record
    // valid.
    f.partner = r.optRecord<Person>("partner");
    f.child = r.str("child", f.child);
    f.born = r.integer("born", f.born);
    f.extra = r.extras(known);
    return f;
}

JSONValue FamilyRecord::toJSON() const
{
    ObjectWriter w(extra);
    w.put("gen", gen);
    w.put("me", me);
    w.putOrNull("partner", partner);
    w.put("child", child);
    w.put("born", born);
    return w.take();
}

}  // namespace ink

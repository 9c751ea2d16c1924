/*
 * Converts a person record from and to JSON. Reading starts from a default-built Person and passes
 * each member's own initial value as the fallback, so the defaults live in one place, the struct
 * itself. Writing starts from the unknown keys gathered on reading.
 */
#include "model/person.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<Person> Person::fromJSON(const JSONValue &value)
{
    // A key read below but left out here would land in extra as well as in its member.
    static const KnownKeys known{"sex", "name", "skin", "hair", "eyes",
                                 "style", "outfit", "glasses"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Person p;
    p.sex = r.str("sex", p.sex);
    p.name = r.str("name", p.name);
    p.skin = r.str("skin", p.skin);
    p.hair = r.str("hair", p.hair);
    p.eyes = r.str("eyes", p.eyes);
    p.style = r.str("style", p.style);
    p.outfit = r.integer("outfit", p.outfit);
    p.glasses = r.optBool("glasses");
    p.extra = r.extras(known);
    return p;
}

JSONValue Person::toJSON() const
{
    ObjectWriter w(extra);
    w.put("sex", sex);
    w.put("name", name);
    w.put("skin", skin);
    w.put("hair", hair);
    w.put("eyes", eyes);
    w.put("style", style);
    w.put("outfit", outfit);
    w.putIfSet("glasses", glasses);
    return w.take();
}

}  // namespace ink

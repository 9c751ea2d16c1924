/*
 * Converts the cat's record from and to JSON, passing the struct's defaults to the reader for
 * plain fields and keeping unknown keys in extra.
 */
#include "model/cat_state.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<CatState> CatState::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"name", "coat", "eyes", "start", "stage",
                                 "tricks", "seen", "event"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    CatState c;
    c.name = r.str("name", c.name);
    c.coat = r.str("coat", c.coat);
    c.eyes = r.str("eyes", c.eyes);
    c.start = r.integer("start", c.start);
    c.stage = r.integer("stage", c.stage);
    c.tricks = r.integer("tricks", c.tricks);
    c.seen = r.intMap("seen");
    // An unreadable event leaves the cat without a trick but does not reject the record.
    c.event = r.optRecord<CatEvent>("event");
    c.extra = r.extras(known);
    return c;
}

JSONValue CatState::toJSON() const
{
    ObjectWriter w(extra);
    w.put("name", name);
    w.put("coat", coat);
    w.put("eyes", eyes);
    w.put("start", start);
    w.put("stage", stage);
    w.put("tricks", tricks);
    w.put("seen", seen);
    // Without an event the key is written as null, which fromJSON() reads back as no event.
    w.putOrNull("event", event);
    return w.take();
}

}  // namespace ink

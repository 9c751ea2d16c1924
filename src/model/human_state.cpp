/*
 * Converts a HumanState to JSON and back, with keys outside the known list gathered in extra on
 * reading and handed to the writer first, so that they survive a round trip.
 */
#include "model/human_state.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<HumanState> HumanState::fromJSON(const JSONValue &value)
{
    // A key added to the struct must be listed here too, or it would be collected in extra as
    // well.
    static const KnownKeys known{"me", "partner", "gen", "start", "family", "stage", "partnerSex"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    std::optional<Person> me = r.optRecord<Person>("me");
    if (!me)
        return std::nullopt;
    HumanState h;
    h.me = std::move(*me);
    h.partner = r.optRecord<Person>("partner");
    h.gen = r.integer("gen", h.gen);
    h.start = r.integer("start", h.start);
    h.family = r.list<FamilyRecord>("family");
    h.stage = r.integer("stage", h.stage);
    h.partnerSex = r.optString("partnerSex");
    h.extra = r.extras(known);
    return h;
}

JSONValue HumanState::toJSON() const
{
    ObjectWriter w(extra);
    w.put("me", me);
    w.putOrNull("partner", partner);
    w.put("gen", gen);
    w.put("start", start);
    w.put("family", family);
    w.put("stage", stage);
    w.putIfSet("partnerSex", partnerSex);
    return w.take();
}

}  // namespace ink

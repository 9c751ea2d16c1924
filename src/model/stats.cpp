#include "model/stats.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<Stats> Stats::fromJSON(const JSONValue &value)
{
    // "_new" was a transient flag of an earlier edition: known, so it is
    // neither read nor carried, and the next save drops it.
    static const KnownKeys known{"xp", "krWords", "night", "early", "goalHits",
                                 "unlocked", "goalDone", "_new"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Stats s;
    s.xp = r.integer("xp", s.xp);
    s.krWords = r.integer("krWords", s.krWords);
    s.night = r.integer("night", s.night);
    s.early = r.integer("early", s.early);
    s.goalHits = r.integer("goalHits", s.goalHits);
    s.unlocked = r.intMap("unlocked");
    s.goalDone = r.intMap("goalDone");
    s.extra = r.extras(known);
    return s;
}

JSONValue Stats::toJSON() const
{
    ObjectWriter w(extra);
    w.put("xp", xp);
    w.put("krWords", krWords);
    w.put("night", night);
    w.put("early", early);
    w.put("goalHits", goalHits);
    w.put("unlocked", unlocked);
    w.put("goalDone", goalDone);
    return w.take();
}

}  // namespace ink

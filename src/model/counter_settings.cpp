/*
 * Reads and writes the word-counter settings as one flat JSON object. A default-built record
 * supplies the fallback for each key, and keys outside the known list pass through extra.
 */
#include "model/counter_settings.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

// Initialises the goals of each new record, and is also the base that a file's goals are laid
// over: a file naming only scene as 2000 ends with session 500, scene 2000 and chapter 4000.
QMap<QString, qint64> CounterSettings::defaultGoals()
{
    return {{QStringLiteral("session"), 500},
            {QStringLiteral("scene"), 1500},
            {QStringLiteral("chapter"), 4000}};
}

std::optional<CounterSettings> CounterSettings::fromJSON(const JSONValue &value)
{
    // Lists the keys that are kept out of extra. The dock's "tucked" flag is absent, so it
    // survives in extra; a key added here needs its own read and write below.
    static const KnownKeys known{"metric", "style", "pos", "wpm", "show", "collapsed", "skin",
                                 "scale", "opacity", "free", "fx", "fy", "goals"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    CounterSettings c;
    c.metric = r.str("metric", c.metric);
    c.style = r.str("style", c.style);
    c.pos = r.str("pos", c.pos);
    c.wpm = r.boolean("wpm", c.wpm);
    c.show = r.boolean("show", c.show);
    c.collapsed = r.boolean("collapsed", c.collapsed);
    c.skin = r.str("skin", c.skin);
    c.scale = r.dbl("scale", c.scale);
    c.opacity = r.dbl("opacity", c.opacity);
    c.free = r.boolean("free", c.free);
    c.fx = r.dbl("fx", c.fx);
    c.fy = r.dbl("fy", c.fy);
    // The file's goals lay over the defaults, so the three counted goals
    // always have one even when an older file names only some.
    c.goals.insert(r.intMap("goals"));
    c.extra = r.extras(known);
    return c;
}

JSONValue CounterSettings::toJSON() const
{
    ObjectWriter w(extra);
    w.put("metric", metric);
    w.put("style", style);
    w.put("pos", pos);
    w.put("wpm", wpm);
    w.put("show", show);
    w.put("collapsed", collapsed);
    w.put("skin", skin);
    w.put("scale", scale);
    w.put("opacity", opacity);
    w.put("free", free);
    w.put("fx", fx);
    w.put("fy", fy);
    w.put("goals", goals);
    return w.take();
}

}  // namespace ink

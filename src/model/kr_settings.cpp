/*
 * Converts the settings record to and from a JSON object. Reading starts from a default record and
 * passes each field's current value as its fallback, so the defaults are set only in the struct.
 * Writing starts from the unknown keys kept at reading.
 */
#include "model/kr_settings.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<KRSettings> KRSettings::fromJSON(const JSONValue &value)
{
    // Must name each key read below: one left out would also be copied into extra and take part in
    // operator==.
    static const KnownKeys known{"volume", "hands", "handSkin", "model", "machine",
                                 "paper", "ribbon", "font", "cols", "keys"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    KRSettings k;
    k.volume = r.dbl("volume", k.volume);
    k.hands = r.boolean("hands", k.hands);
    k.handSkin = r.str("handSkin", k.handSkin);
    k.model = r.str("model", k.model);
    k.machine = r.str("machine", k.machine);
    k.paper = r.str("paper", k.paper);
    k.ribbon = r.str("ribbon", k.ribbon);
    k.font = r.str("font", k.font);
    k.cols = r.integer("cols", k.cols);
    k.keys = r.boolean("keys", k.keys);
    k.extra = r.extras(known);
    return k;
}

JSONValue KRSettings::toJSON() const
{
    ObjectWriter w(extra);
    w.put("volume", volume);
    w.put("hands", hands);
    w.put("handSkin", handSkin);
    w.put("model", model);
    w.put("machine", machine);
    w.put("paper", paper);
    w.put("ribbon", ribbon);
    w.put("font", font);
    w.put("cols", cols);
    w.put("keys", keys);
    return w.take();
}

}  // namespace ink

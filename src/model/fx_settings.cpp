/*
 * Converts the effect settings to and from JSON, with unknown keys carried in extra.
 */
#include "model/fx_settings.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<FXSettings> FXSettings::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"mode", "amount", "margins"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    FXSettings f;
    // Each fallback is the field's own initial value, so the defaults live in the struct alone.
    // The mode is taken as text, without a check against known names.
    f.mode = r.str("mode", f.mode);
    f.amount = r.dbl("amount", f.amount);
    f.margins = r.boolean("margins", f.margins);
    f.extra = r.extras(known);
    return f;
}

JSONValue FXSettings::toJSON() const
{
    ObjectWriter w(extra);
    w.put("mode", mode);
    w.put("amount", amount);
    w.put("margins", margins);
    return w.take();
}

}  // namespace ink

/*
 * Converts the cat's current trick from and to JSON. A record without a usable id or until is
 * refused whole, with no defaults filled in, so a partial event never gets through.
 */
#include "model/cat_event.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<CatEvent> CatEvent::fromJSON(const JSONValue &value)
{
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    const std::optional<QString> id = r.optString("id");
    const std::optional<qint64> until = r.optInteger("until");
    if (!id || !until)
        return std::nullopt;
    return CatEvent{*id, *until};
}

JSONValue CatEvent::toJSON() const
{
    ObjectWriter w;
    w.put("id", id);
    w.put("until", until);
    return w.take();
}

}  // namespace ink

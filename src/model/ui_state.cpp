/*
 * Reads and writes the saved interface position as one JSON object. Reading starts from a default
 * UIState and passes its values as fallbacks, so the defaults are stated only in the struct.
 */
#include "model/ui_state.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<UIState> UIState::fromJSON(const JSONValue &value)
{
    // A new key belongs here as well as in the reader and the writer, or it would also be carried
    // in `extra`.
    static const KnownKeys known{"view", "pid", "sid", "cid", "tag", "q",
                                 "focusId", "collapsed", "charTab", "guide"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    UIState u;
    u.view = r.str("view", u.view);
    u.pid = r.optString("pid");
    u.sid = r.optString("sid");
    u.cid = r.optString("cid");
    u.tag = r.str("tag", u.tag);
    u.q = r.str("q", u.q);
    u.focusId = r.optString("focusId");
    u.collapsed = r.boolMap("collapsed");
    u.charTab = r.optString("charTab");
    u.guide = r.optString("guide");
    u.extra = r.extras(known);
    return u;
}

JSONValue UIState::toJSON() const
{
    ObjectWriter w(extra);
    w.put("view", view);
    // The ids keep their keys as null when unset, while charTab and guide are left out.
    w.putOrNull("pid", pid);
    w.putOrNull("sid", sid);
    w.putOrNull("cid", cid);
    w.put("tag", tag);
    w.put("q", q);
    w.putOrNull("focusId", focusId);
    w.put("collapsed", collapsed);
    w.putIfSet("charTab", charTab);
    w.putIfSet("guide", guide);
    return w.take();
}

}  // namespace ink

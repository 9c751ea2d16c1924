/*
 * Converts the compile choices to and from JSON, carrying keys it does not know along in extra.
 */
#include "model/compile_options.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<CompileOptions> CompileOptions::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"chapterTitles", "sceneTitles", "sep"};
    const ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    CompileOptions o;
    // These fallbacks repeat the initialisers in the struct. Change both together, or a file
    // without the key will differ from a new record.
    o.chapterTitles = r.boolean("chapterTitles", true);
    o.sceneTitles = r.boolean("sceneTitles", false);
    o.sep = r.str("sep", QStringLiteral("#"));
    o.extra = r.extras(known);
    return o;
}

JSONValue CompileOptions::toJSON() const
{
    ObjectWriter w(extra);
    w.put("chapterTitles", chapterTitles);
    w.put("sceneTitles", sceneTitles);
    w.put("sep", sep);
    return w.take();
}

} // namespace ink

/*
 * Converts the author record from and to JSON. Only a missing or unreadable look makes reading
 * fail; the numbers start from the struct's defaults, and unknown keys survive a round trip in
 * extra.
 */
#include "model/author_state.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<AuthorState> AuthorState::fromJSON(const JSONValue &value)
{
    // A new field must be listed here too, or its key would also be collected into extra.
    static const KnownKeys known{"look", "start", "books", "level", "readers"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    std::optional<Person> look = r.optRecord<Person>("look");
    if (!look)
        return std::nullopt;
    AuthorState a;
    a.look = std::move(*look);
    a.start = r.integer("start", a.start);
    a.books = r.integer("books", a.books);
    a.level = r.integer("level", a.level);
    a.readers = r.optInteger("readers");
    a.extra = r.extras(known);
    return a;
}

JSONValue AuthorState::toJSON() const
{
    ObjectWriter w(extra);
    w.put("look", look);
    w.put("start", start);
    w.put("books", books);
    w.put("level", level);
    w.putIfSet("readers", readers);
    return w.take();
}

}  // namespace ink

/*
 * Converts the companion record from and to JSON. Plain members fall back to the defaults of a
 * fresh Pet, while the records for human, author and cat stay optional. They are read and written
 * without a look at kind, so the record of a kind not chosen at present outlives a round trip.
 */
#include "model/pet.h"

#include "model/object_reader.h"
#include "model/object_writer.h"

namespace ink {

std::optional<Pet> Pet::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"kind", "name", "hue", "hat", "stage",
                                 "xpBy", "stageBy", "human", "author", "cat"};
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Pet p;
    p.kind = r.str("kind", p.kind);
    p.name = r.str("name", p.name);
    p.hue = r.integer("hue", p.hue);
    p.hat = r.str("hat", p.hat);
    p.stage = r.integer("stage", p.stage);
    p.xpBy = r.intMap("xpBy");
    p.stageBy = r.intMap("stageBy");
    p.human = r.optRecord<HumanState>("human");
    p.author = r.optRecord<AuthorState>("author");
    p.cat = r.optRecord<CatState>("cat");
    // Whatever is gathered here seeds the writer in toJSON(), so foreign keys are not lost on
    // saving.
    p.extra = r.extras(known);
    return p;
}

JSONValue Pet::toJSON() const
{
    ObjectWriter w(extra);
    w.put("kind", kind);
    w.put("name", name);
    w.put("hue", hue);
    w.put("hat", hat);
    w.put("stage", stage);
    w.put("xpBy", xpBy);
    w.put("stageBy", stageBy);
    w.putIfSet("human", human);
    w.putIfSet("author", author);
    w.putIfSet("cat", cat);
    return w.take();
}

}  // namespace ink

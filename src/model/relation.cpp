/*
 * Holds the fixed tables of relation types and their groups, and converts a relation from and to
 * JSON. A relation stores just the key of its type; info() looks the row up on each call, and the
 * row's group names an entry of groups(). Since the key is kept as read, an unfamiliar type is
 * shown through the "other" row yet written back unchanged.
 */
#include "model/relation.h"

#include "model/object_reader.h"
#include "model/object_writer.h"
#include "model/record_rules.h"

namespace ink {

const QList<Relation::Type> &Relation::types()
{
    // The "other" row has to stay last, because info() falls back on the last row rather than
    // searching for that key. Directed types carry two different texts, such as "Parent of" and
    // "Child of"; mutual ones repeat the same text.
    static const QList<Type> table{
        {"parent", "Parent of", "Child of", "family"},
        {"sibling", "Sibling of", "Sibling of", "family"},
        {"cousin", "Cousin of", "Cousin of", "family"},
        {"spouse", "Married to", "Married to", "love"},
        {"love", "In love with", "Loved by", "love"},
        {"crush", "Has a crush on", "Crushed on by", "love"},
        {"ex", "Ex of", "Ex of", "love"},
        {"best", "Best friends with", "Best friends with", "friend"},
        {"friend", "Friends with", "Friends with", "friend"},
        {"ally", "Allied with", "Allied with", "friend"},
        {"mentor", "Mentor to", "Mentored by", "work"},
        {"boss", "Boss of", "Works for", "work"},
        {"colleague", "Works with", "Works with", "work"},
        {"rival", "Rival of", "Rival of", "conflict"},
        {"enemy", "Enemy of", "Enemy of", "conflict"},
        {"betrayed", "Betrayed", "Betrayed by", "conflict"},
        {"secret", "Keeps a secret from", "Kept in the dark by", "conflict"},
        {"other", "Connected to", "Connected to", "other"},
    };
    return table;
}

const QList<Relation::Group> &Relation::groups()
{
    static const QList<Group> table{
        {"family", "Family"}, {"love", "Love"},         {"friend", "Friendship"},
        {"work", "Work"},     {"conflict", "Conflict"}, {"other", "Other"},
    };
    return table;
}

// The reference points into the static table, so it stays valid after this relation is gone.
const Relation::Type &Relation::info() const
{
    for (const Type &row : types()) {
        if (row.key == type)
            return row;
    }
    return types().constLast();
}

std::optional<Relation> Relation::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"id", "a", "b", "type", "note"};
    const ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Relation rel;
    rel.id = readId(r);
    rel.a = r.str("a", QString());
    rel.b = r.str("b", QString());
    rel.type = r.str("type", QStringLiteral("other"));
    rel.note = r.str("note", QString());
    rel.extra = r.extras(known);
    return rel;
}

JSONValue Relation::toJSON() const
{
    ObjectWriter w(extra);
    w.put("id", id);
    w.put("a", a);
    w.put("b", b);
    w.put("type", type);
    w.put("note", note);
    return w.take();
}

} // namespace ink

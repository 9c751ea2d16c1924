/*
 * Converts a cast member between its JSON object and the struct, with one table of profile fields
 * deciding which members are gathered into `info`. Reading walks that table; writing puts whatever
 * `info` holds back beside the id, name and role. Keys outside the known set travel in `extra`,
 * which the writer starts from.
 */
#include "model/story_character.h"

#include "model/object_reader.h"
#include "model/object_writer.h"
#include "model/record_rules.h"

namespace ink {

const QList<StoryCharacter::Field> &StoryCharacter::fields()
{
    static const QList<Field> table{
        {"age", "Age", 0},
        {"occupation", "Occupation", 0},
        {"look", "Appearance", 1},
        {"voice", "Voice & mannerisms", 1},
        {"want", "What they want", 1},
        {"need", "What they actually need", 1},
        {"flaw", "Flaw or wound", 1},
        {"fear", "Greatest fear", 1},
        {"arc", "Arc: who are they by the end?", 2},
        {"backstory", "Backstory", 2},
        {"relationships", "Relationships", 2},
        {"notes", "Notes", 2},
    };
    return table;
}

const QStringList &StoryCharacter::roles()
{
    static const QStringList list{"Protagonist", "Antagonist", "Deuteragonist", "Love interest", "Mentor",
                                  "Ally",        "Foil",       "Supporting",    "Minor"};
    return list;
}

std::optional<StoryCharacter> StoryCharacter::fromJSON(const JSONValue &value)
{
    // The twelve keys of fields() plus id, name, role and photo. A field added to the table must
    // be added here too, or its text would be kept in both `info` and `extra`.
    static const KnownKeys known{"age",  "occupation", "look",      "voice",         "want",  "need",
                                 "flaw", "fear",       "arc",       "backstory",     "relationships",
                                 "notes", "id",        "name",      "role",          "photo"};
    const ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    StoryCharacter c;
    c.id = readId(r);
    c.name = r.str("name", QString());
    c.role = r.str("role", QString());
    // An empty stored role is treated like a missing one, so the next save writes "Supporting" for
    // it.
    if (c.role.isEmpty())
        c.role = QStringLiteral("Supporting");
    for (const Field &field : fields()) {
        // A field without a text gets no entry, so the next save leaves its key out instead of
        // writing an empty one.
        if (const std::optional<QString> text = r.optString(field.key))
            c.info.insert(field.key, *text);
    }
    c.photo = r.optString("photo");
    c.extra = r.extras(known);
    return c;
}

JSONValue StoryCharacter::toJSON() const
{
    ObjectWriter w(extra);
    w.put("id", id);
    w.put("name", name);
    w.put("role", role);
    for (auto it = info.cbegin(); it != info.cend(); ++it)
        w.put(it.key(), it.value());
    w.putIfSet("photo", photo);
    return w.take();
}

} // namespace ink

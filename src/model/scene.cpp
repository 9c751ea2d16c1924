/*
 * Converts a scene from and to JSON and decides whether its stored HTML still applies. The plain
 * text is the reference: the word count is taken from it on reading, and the HTML counts only
 * while hh equals the hash of that text. Changing the text alone therefore switches the HTML off
 * without deleting it.
 */
#include "model/scene.h"

#include "model/object_reader.h"
#include "model/object_writer.h"
#include "model/record_rules.h"

namespace ink {

bool Scene::hasHTML() const
{
    return html && !html->isEmpty() && hh && *hh == h32(text);
}

std::optional<Scene> Scene::fromJSON(const JSONValue &value)
{
    static const KnownKeys known{"id", "title", "synopsis", "notes", "status", "text", "words", "povId", "html", "hh"};
    const ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Scene s;
    s.id = readId(r);
    s.text = r.str("text", QString());
    s.title = r.str("title", QString());
    s.synopsis = r.str("synopsis", QString());
    s.notes = r.str("notes", QString());
    s.status = r.str("status", QString());
    // Only an empty status is replaced; an unknown one is kept as it stands.
    if (s.status.isEmpty())
        s.status = QStringLiteral("idea");
    s.words = wordCount(s.text); // the stored count may be stale
    s.povId = r.optString("povId");
    s.html = r.optString("html");
    s.hh = r.optString("hh");
    s.extra = r.extras(known);
    return s;
}

JSONValue Scene::toJSON() const
{
    ObjectWriter w(extra);
    w.put("id", id);
    w.put("title", title);
    w.put("synopsis", synopsis);
    w.put("notes", notes);
    w.put("status", status);
    w.put("text", text);
    w.put("words", words);
    w.putIfSet("povId", povId);
    w.putIfSet("html", html);
    w.putIfSet("hh", hh);
    return w.take();
}

} // namespace ink

/*
 * Converts the application settings from and to JSON. Reading starts from a default Settings whose
 * members serve as fallbacks; for some texts an empty value counts as absent too. Nested records
 * are left to their own readers, and keys outside known() are carried in extra to the next write.
 */
#include "model/settings.h"

#include "model/object_writer.h"

namespace ink {

namespace {

// An empty text in the file means "not chosen", not "no font".
QString orIfEmpty(const QString &read, const QString &fallback)
{
    return read.isEmpty() ? fallback : read;
}

}  // namespace

const KnownKeys &Settings::known()
{
    // Has to list each key that fromJSON() reads, or that key would be gathered into extra as
    // well.
    static const KnownKeys keys{"theme", "sound", "typewriter", "fontSize", "dailyGoal",
                                "binder", "inspector", "ui", "look", "uiFont", "writeFont",
                                "editorMode", "lastAuthor", "kr", "counter", "pet", "stats", "fx"};
    return keys;
}

std::optional<Settings> Settings::fromJSON(const JSONValue &value)
{
    ObjectReader r(value);
    if (!r.isObject())
        return std::nullopt;
    Settings s;
    s.theme = r.str("theme", s.theme);
    s.sound = r.boolean("sound", s.sound);
    s.typewriter = r.boolean("typewriter", s.typewriter);
    s.fontSize = r.integer("fontSize", s.fontSize);
    s.dailyGoal = r.integer("dailyGoal", s.dailyGoal);
    s.binder = r.boolean("binder", s.binder);
    s.inspector = r.boolean("inspector", s.inspector);
    s.ui = r.record<UIState>("ui");
    // Libraries from before "look" existed only hold "theme".
    const QString earlierLook = s.theme.isEmpty() ? s.look : s.theme;
    // A non-empty "look" wins, then the theme as read above, its default included, then the
    // default look. A file with "theme" set to "dark" and no "look" gives the look "dark", which
    // is why theme has to be read first.
    s.look = orIfEmpty(r.str("look", {}), earlierLook);
    s.uiFont = orIfEmpty(r.str("uiFont", {}), s.uiFont);
    s.writeFont = orIfEmpty(r.str("writeFont", {}), s.writeFont);
    s.editorMode = orIfEmpty(r.str("editorMode", {}), s.editorMode);
    s.lastAuthor = r.optString("lastAuthor");
    s.kr = r.record<KRSettings>("kr");
    s.counter = r.record<CounterSettings>("counter");
    s.pet = r.record<Pet>("pet");
    s.stats = r.record<Stats>("stats");
    // Unlike the records above, this one may stay unset, and toJSON() then writes no key for it.
    s.fx = r.optRecord<FXSettings>("fx");
    s.extra = r.extras(known());
    return s;
}

JSONValue Settings::toJSON() const
{
    ObjectWriter w(extra);
    w.put("theme", theme);
    w.put("sound", sound);
    w.put("typewriter", typewriter);
    w.put("fontSize", fontSize);
    w.put("dailyGoal", dailyGoal);
    w.put("binder", binder);
    w.put("inspector", inspector);
    w.put("ui", ui);
    w.put("look", look);
    w.put("uiFont", uiFont);
    w.put("writeFont", writeFont);
    w.put("editorMode", editorMode);
    w.putIfSet("lastAuthor", lastAuthor);
    w.put("kr", kr);
    w.put("counter", counter);
    w.put("pet", pet);
    w.put("stats", stats);
    w.putIfSet("fx", fx);
    return w.take();
}

}  // namespace ink

/*
 * Turns a cover design into a JSON object and back. Reading starts from the first template's
 * design and overwrites a field only where the stored member has the right kind; members outside
 * the key sets go into extra. Writing starts from extra and lays the known fields over it, so what
 * was not understood survives a load and save. A new field therefore needs its read, its insert
 * and its entry in the key set together.
 */
#include "publish/cover_design.h"

#include "publish/cover_templates.h"

namespace ink {

namespace {

// A member read by TextStyle::fromJSON but missing here would also land in extra, and so count
// when two styles are compared.
const QSet<QString> &styleKeys()
{
    static const QSet<QString> keys{"font", "size", "color", "upper", "spacing", "y"};
    return keys;
}

// Exact-kind reads: a number is never a bool and a text never a number.
void readString(const JSONValue::Object &o, const char *key, QString &field)
{
    const auto it = o.constFind(QString::fromLatin1(key));
    if (it != o.constEnd() && it->string())
        field = *it->string();
}

// Only the kind is checked: a huge or negative number is stored as it is and bounded when drawn.
void readNumber(const JSONValue::Object &o, const char *key, double &field)
{
    const auto it = o.constFind(QString::fromLatin1(key));
    if (it != o.constEnd() && it->number())
        field = *it->number();
}

void readBool(const JSONValue::Object &o, const char *key, bool &field)
{
    const auto it = o.constFind(QString::fromLatin1(key));
    if (it != o.constEnd() && it->boolValue())
        field = *it->boolValue();
}

JSONValue::Object unknownMembers(const JSONValue::Object &o, const QSet<QString> &known)
{
    JSONValue::Object extra;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        if (!known.contains(it.key()))
            extra.insert(it.key(), it.value());
    }
    return extra;
}

// The pointer leads into the object itself, so it holds only while that object lives unchanged.
// Null means the key is missing, which differs from a key holding a JSON null.
const JSONValue *member(const JSONValue::Object &o, const char *key)
{
    const auto it = o.constFind(QString::fromLatin1(key));
    return it == o.constEnd() ? nullptr : &*it;
}

} // namespace

CoverDesign::TextStyle CoverDesign::TextStyle::fromJSON(const JSONValue *value, const TextStyle &fallback)
{
    if (!value || !value->object())
        return fallback;
    const JSONValue::Object &o = *value->object();
    // For example {"size": 90, "upper": "yes"} gives size 90, the fallback's font, colour, y and
    // upper, and no spacing, since that key is missing.
    TextStyle style = fallback;
    readString(o, "font", style.font);
    readNumber(o, "size", style.size);
    readString(o, "color", style.color);
    readNumber(o, "y", style.y);
    // Missing means not set; present with the wrong kind keeps the fallback's.
    if (const JSONValue *upper = member(o, "upper"))
        style.upper = upper->boolValue() ? std::optional<bool>(*upper->boolValue()) : fallback.upper;
    else
        style.upper.reset();
    if (const JSONValue *spacing = member(o, "spacing"))
        style.spacing = spacing->number() ? std::optional<double>(*spacing->number()) : fallback.spacing;
    else
        style.spacing.reset();
    // This replaces the extra copied from the fallback, so a style carries only unknown members of
    // its own object.
    style.extra = unknownMembers(o, styleKeys());
    return style;
}

JSONValue CoverDesign::TextStyle::json() const
{
    JSONValue::Object o = extra;
    o.insert("font", font);
    o.insert("size", size);
    o.insert("color", color);
    // The removal matters when extra holds a member of this name: without it an absent value would
    // come back as set.
    if (upper)
        o.insert("upper", *upper);
    else
        o.remove("upper");
    if (spacing)
        o.insert("spacing", *spacing);
    else
        o.remove("spacing");
    o.insert("y", y);
    return o;
}

CoverDesign CoverDesign::defaults()
{
    // Needs at least one template, as front() on an empty list is undefined.
    CoverDesign d = CoverTemplates::all().front().design;
    // The key is set here, so the result names its template whatever the template's design holds
    // in tpl.
    d.tpl = CoverTemplates::all().front().key;
    return d;
}

const QSet<QString> &CoverDesign::keys()
{
    static const QSet<QString> known{"tpl",      "img",        "imgDim",  "bgType",    "c1",       "c2",
                                     "angle",    "title",      "sub",     "author",    "frame",    "frameColor",
                                     "band",     "bandColor",  "bandY",   "ornament",  "grain",    "titleText",
                                     "subText",  "authorText", "name"};
    return known;
}

CoverDesign CoverDesign::fromJSON(const std::optional<JSONValue> &value)
{
    const CoverDesign base = defaults();
    // With no object the template's design is returned whole, its texts included; an object, even
    // an empty one, starts with cleared texts.
    if (!value || !value->object())
        return base;
    const JSONValue::Object &o = *value->object();
    CoverDesign d = base;
    // The key is taken without looking it up. Missing fields still come from the first template,
    // even when tpl names another.
    readString(o, "tpl", d.tpl);
    const JSONValue *img = member(o, "img");
    // Unlike the other fields, a missing or wrong-kind img becomes absent and does not fall back
    // to the template's.
    d.img = img && img->string() ? std::optional<QString>(*img->string()) : std::nullopt;
    readNumber(o, "imgDim", d.imgDim);
    readString(o, "bgType", d.bgType);
    readString(o, "c1", d.c1);
    readString(o, "c2", d.c2);
    readNumber(o, "angle", d.angle);
    d.title = TextStyle::fromJSON(member(o, "title"), base.title);
    d.sub = TextStyle::fromJSON(member(o, "sub"), base.sub);
    d.author = TextStyle::fromJSON(member(o, "author"), base.author);
    readBool(o, "frame", d.frame);
    readString(o, "frameColor", d.frameColor);
    readBool(o, "band", d.band);
    readString(o, "bandColor", d.bandColor);
    readNumber(o, "bandY", d.bandY);
    readString(o, "ornament", d.ornament);
    readBool(o, "grain", d.grain);
    // The texts start empty, not from the template.
    d.titleText.clear();
    d.subText.clear();
    d.authorText.clear();
    readString(o, "titleText", d.titleText);
    readString(o, "subText", d.subText);
    readString(o, "authorText", d.authorText);
    d.extra = unknownMembers(o, keys());
    return d;
}

JSONValue CoverDesign::json() const
{
    // Known fields are inserted after extra, so they win over a member of the same name.
    JSONValue::Object o = extra;
    o.insert("tpl", tpl);
    // The null reads back as absent, because fromJSON accepts only a string here.
    o.insert("img", img ? JSONValue(*img) : JSONValue());
    o.insert("imgDim", imgDim);
    o.insert("bgType", bgType);
    o.insert("c1", c1);
    o.insert("c2", c2);
    o.insert("angle", angle);
    o.insert("title", title.json());
    o.insert("sub", sub.json());
    o.insert("author", author.json());
    o.insert("frame", frame);
    o.insert("frameColor", frameColor);
    o.insert("band", band);
    o.insert("bandColor", bandColor);
    o.insert("bandY", bandY);
    o.insert("ornament", ornament);
    o.insert("grain", grain);
    o.insert("titleText", titleText);
    o.insert("subText", subText);
    o.insert("authorText", authorText);
    return o;
}

} // namespace ink

/*
 * Pins how a cover design is read from JSON, written back and compared, and what the built-in
 * templates hold. Most tests parse a literal, turn it into a design with CoverDesign::fromJSON,
 * then check its fields or write it out again with json() and look at the keys.
 * CoverDesign::defaults() is the baseline for missing or mistyped input, and the last test ties it
 * to the first template.
 */
#include "publish/cover_design.h"
#include "publish/cover_templates.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ink;

namespace {

// The result is dereferenced unchecked, so a literal passed here has to be valid JSON.
JSONValue parsed(const char *json)
{
    return *JSONValue::parse(QByteArray(json));
}

// The value must be an object. Returning a set lets callers compare keys without depending on
// their order.
QSet<QString> keysOf(const JSONValue &value)
{
    const QList<QString> keys = value.object()->keys();
    return QSet<QString>(keys.begin(), keys.end());
}

} // namespace

TEST(CoverDesign, AnythingButAnObjectIsTheDefaultDesign)
{
    const CoverDesign defaults = CoverDesign::defaults();
    EXPECT_EQ(defaults.tpl, "noir");
    EXPECT_EQ(defaults.title.upper, true);
    EXPECT_EQ(defaults.title.spacing, 4.0);
    // The empty object belongs in this list too: with no key present, every field falls back to
    // its default.
    for (const std::optional<JSONValue> &value :
         {std::optional<JSONValue>(), std::optional<JSONValue>(JSONValue()), std::optional(parsed("\"noir\"")),
          std::optional(parsed("[1, 2]")), std::optional(parsed("{}"))}) {
        const CoverDesign d = CoverDesign::fromJSON(value);
        EXPECT_EQ(d, defaults);
        const JSONValue written = d.json();
        // An unset picture and empty texts are still written, as null and "", so they count among
        // the 20 keys.
        EXPECT_EQ(written.object()->size(), 20);
        EXPECT_TRUE(written.member("img")->isNull());
        for (const char *text : {"titleText", "subText", "authorText"})
            EXPECT_EQ(*written.member(text)->string(), "") << text;
    }
}

TEST(CoverDesign, ReadsOnlyTheExactKindOfEachField)
{
    const CoverDesign d = CoverDesign::fromJSON(parsed(
        R"({"frame": 1, "angle": "90", "grain": false, "imgDim": 0.6, "img": null, "c1": 7, "bandY": 0.2,
            "title": {"upper": "yes", "spacing": "wide", "size": 99}, "sub": {}, "titleText": "Fog"})"));
    EXPECT_TRUE(d.frame);
    // The string "90" is not converted to a number, so the angle stays at its default of 160.
    EXPECT_EQ(d.angle, 160);
    EXPECT_FALSE(d.grain);
    EXPECT_EQ(d.imgDim, 0.6);
    EXPECT_FALSE(d.img);
    EXPECT_EQ(d.c1, "#22304a");
    EXPECT_EQ(d.bandY, 0.2);
    // Present with the wrong kind: the default style's own values.
    EXPECT_EQ(d.title.upper, true);
    EXPECT_EQ(d.title.spacing, 4.0);
    EXPECT_EQ(d.title.size, 99);
    EXPECT_EQ(d.titleText, "Fog");
    // A present style object without them leaves them unset.
    EXPECT_FALSE(d.sub.upper);
    EXPECT_FALSE(d.sub.spacing);
}

TEST(CoverDesign, AnEmptyStyleObjectWritesBackFourKeys)
{
    const CoverDesign d = CoverDesign::fromJSON(parsed(R"({"title": {}})"));
    EXPECT_EQ(d.title.font, "Special Elite");
    EXPECT_EQ(d.title.size, 150);
    EXPECT_EQ(d.title.color, "#f4ecd8");
    EXPECT_EQ(d.title.y, 0.34);
    EXPECT_FALSE(d.title.upper);
    EXPECT_FALSE(d.title.spacing);
    // Upper and spacing are optional: unset, they are left out instead of being written as null.
    EXPECT_EQ(keysOf(*d.json().member("title")), (QSet<QString>{"font", "size", "color", "y"}));
}

TEST(CoverDesign, UnknownKeysSurviveAtBothLevelsAndNameIsDropped)
{
    const JSONValue stored = parsed(
        R"({"name": "old", "tablet": [1, "two"], "sub": {"font": "Lora", "glow": true}, "tpl": "romance"})");
    const CoverDesign d = CoverDesign::fromJSON(stored);
    // Only the unknown top-level key lands here; "glow" stays with the sub style that held it.
    EXPECT_EQ(d.extra, (JSONValue::Object{{"tablet", parsed(R"([1, "two"])")}}));
    const JSONValue written = d.json();
    EXPECT_EQ(written.member("name"), nullptr);
    EXPECT_EQ(*written.member("tablet"), parsed(R"([1, "two"])"));
    EXPECT_EQ(*written.member("sub")->member("glow"), JSONValue(true));
    EXPECT_EQ(*written.member("sub")->member("font"), JSONValue("Lora"));
    EXPECT_EQ(CoverDesign::fromJSON(written), d);
}

TEST(CoverDesign, FieldsWinOverExtrasAndEqualityCoversEverything)
{
    CoverDesign d = CoverDesign::defaults();
    // An extra under a field's own key must not replace that field when the design is written.
    d.extra.insert("c1", "#000000");
    d.title.extra.insert("size", 3);
    EXPECT_EQ(*d.json().member("c1")->string(), "#22304a");
    EXPECT_EQ(*d.json().member("title")->member("size")->number(), 150);

    CoverDesign a = CoverDesign::defaults(), b = a;
    b.extra.insert("x", 1);
    EXPECT_NE(a, b);
    b = a;
    // A spacing of 0 differs from no spacing at all, so equality must compare the optional and not
    // just its number.
    b.sub.spacing = 0;
    EXPECT_NE(a, b);
    b.sub.spacing.reset();
    EXPECT_EQ(a, b);
}

TEST(CoverTemplates, EightStylesThatRoundTrip)
{
    const QList<CoverTemplates::Template> &all = CoverTemplates::all();
    QStringList keys;
    for (const auto &t : all) {
        keys << t.key;
        EXPECT_EQ(t.design.tpl, t.key);
        EXPECT_FALSE(t.design.img);
        EXPECT_EQ(CoverDesign::fromJSON(t.design.json()), t.design) << t.key.toStdString();
        for (const CoverDesign::TextStyle *style : {&t.design.title, &t.design.sub, &t.design.author})
            EXPECT_TRUE(CoverTemplates::fonts().contains(style->font)) << style->font.toStdString();
        // These checks ask whether the optionals are set, not what they hold: a stored false or 0
        // would count as set.
        EXPECT_TRUE(t.design.title.spacing);
        EXPECT_FALSE(t.design.sub.upper || t.design.sub.spacing);
        EXPECT_TRUE(t.design.author.upper && !t.design.author.spacing);
    }
    // The order matters as well, since the first template has to equal the default design.
    EXPECT_EQ(keys, QStringList({"noir", "literary", "thriller", "romance", "fantasy", "scifi", "mystery", "minimal"}));
    EXPECT_EQ(all.front().design, CoverDesign::defaults());
    EXPECT_EQ(CoverTemplates::fonts().size(), 12);
    EXPECT_EQ(CoverTemplates::ornaments(), QStringList({"none", "rule", "stars", "moon", "hearts", "grid"}));
}

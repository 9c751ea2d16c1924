/*
 * Checks how settings and their nested records read from JSON and write back. Reading is
 * forgiving: a missing or unusable value generally costs only itself and takes its default, while
 * keys the records do not know are kept in extra and written again. The helper written returns
 * nullptr for an absent member, which is how a key that was left out is told from one holding null
 * or an empty value. The last test sends a complete settings file through both directions.
 */
#include "model/settings.h"
#include "record_json.h"

#include <QFile>
#include <cmath>

using namespace ink;
using namespace ink::test;

TEST(SettingsRecords, EmptyObjectReadsAsFreshSettings)
{
    const Settings s = read<Settings>("{}");
    // Equality with a default-constructed record shows that reading adds nothing; the literals
    // below pin the default values themselves, which equality alone could not.
    EXPECT_EQ(s, Settings());
    EXPECT_EQ(s.look, "system");
    EXPECT_EQ(s.fontSize, 19);
    EXPECT_EQ(s.dailyGoal, 1000);
    EXPECT_EQ(s.counter.goals, CounterSettings::defaultGoals());
    EXPECT_EQ(s.kr.model, "royalqdl");
    EXPECT_EQ(s.pet.name, "Inky");
    EXPECT_FALSE(s.fx.has_value());
}

TEST(SettingsRecords, NotAnObjectFails)
{
    // Each text is valid JSON, so parsing succeeds and the refusal comes from the record. fromJSON
    // is called directly because read<T> would report the expected failure as an error.
    for (const char *text : {"5", "[]", "null", "\"settings\"", "true"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Settings::fromJSON(json(text)).has_value());
        EXPECT_FALSE(Pet::fromJSON(json(text)).has_value());
        EXPECT_FALSE(CounterSettings::fromJSON(json(text)).has_value());
    }
}

TEST(SettingsRecords, FreshSettingsWriteEveryAlwaysKeyAndNoEmptyOptional)
{
    const JSONValue out = Settings().toJSON();
    for (const char *key : {"theme", "sound", "typewriter", "fontSize", "dailyGoal", "binder",
                            "inspector", "ui", "look", "uiFont", "writeFont", "editorMode", "kr",
                            "counter", "pet", "stats"})
        EXPECT_NE(written(out, key), nullptr) << key;
    EXPECT_EQ(written(out, "lastAuthor"), nullptr);
    EXPECT_EQ(written(out, "fx"), nullptr);
    // Matches the 16 keys listed above, so an additional key in the output fails here even though
    // the loop would not notice it.
    EXPECT_EQ(out.object()->size(), 16);
}

TEST(SettingsRecords, LookFallsBackToTheEarlierThemeKey)
{
    // A non-empty look wins, then a non-empty theme, then "system". The theme is kept separately
    // and written as it was read: look "neon" with theme "dark" gives back both, and an empty
    // theme stays empty while look becomes "system". Names are not checked against a list, as
    // "neon" shows.
    const struct {
        const char *text;
        const char *look;
        const char *theme;
    } cases[] = {
        {R"({"theme":"dark"})", "dark", "dark"},
        {R"({"theme":"system"})", "system", "system"},
        {R"({"theme":""})", "system", ""},
        {R"({})", "system", "system"},
        {R"({"look":"","theme":"sepia"})", "sepia", "sepia"},
        {R"({"look":"neon","theme":"dark"})", "neon", "dark"},
        {R"({"look":null,"theme":"forest"})", "forest", "forest"},
        {R"({"look":"light"})", "light", "system"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Settings s = read<Settings>(c.text);
        EXPECT_EQ(s.look, c.look);
        const JSONValue out = s.toJSON();
        EXPECT_EQ(*written(out, "theme"), JSONValue(c.theme));
        EXPECT_EQ(*written(out, "look"), JSONValue(c.look));
    }
}

TEST(SettingsRecords, EmptyFontsAndModeReadAsDefaults)
{
    // An empty string counts as missing for these three members, so a blank font name never
    // reaches the settings.
    const Settings empty = read<Settings>(R"({"uiFont":"","writeFont":"","editorMode":""})");
    EXPECT_EQ(empty.uiFont, "Public Sans");
    EXPECT_EQ(empty.writeFont, "Courier Prime");
    EXPECT_EQ(empty.editorMode, "editor");

    const Settings set = read<Settings>(R"({"uiFont":"Inter","editorMode":"typewriter"})");
    EXPECT_EQ(set.uiFont, "Inter");
    EXPECT_EQ(set.editorMode, "typewriter");
}

TEST(SettingsRecords, ScalarsAreReadLeniently)
{
    // Numbers work as flags: 0 is false, 2.5 is true. The string "no" leaves sound true, which is
    // also its default. For fontSize, "24" is converted and 21.9 is cut to 21, while 1e19 does not
    // fit and "big" is no number, so both leave 19.
    const struct {
        const char *text;
        bool sound;
        bool inspector;
        qint64 fontSize;
    } cases[] = {
        {R"({"sound":0})", false, false, 19},
        {R"({"sound":2.5})", true, false, 19},
        {R"({"sound":"no"})", true, false, 19},
        {R"({"sound":false,"inspector":1})", false, true, 19},
        {R"({"fontSize":"24"})", true, false, 24},
        {R"({"fontSize":21.9})", true, false, 21},
        {R"({"fontSize":1e19})", true, false, 19},
        {R"({"fontSize":"big"})", true, false, 19},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Settings s = read<Settings>(c.text);
        EXPECT_EQ(s.sound, c.sound);
        EXPECT_EQ(s.inspector, c.inspector);
        EXPECT_EQ(s.fontSize, c.fontSize);
    }
}

TEST(SettingsRecords, UnreadableNestedRecordsTakeTheirDefaults)
{
    for (const char *member : {"5", "[]", "null", "\"x\""}) {
        SCOPED_TRACE(member);
        const QByteArray v(member);
        // The same bad value goes into all six nested members at once. Unlike at the top level, it
        // does not make the whole read fail.
        const Settings s = read<Settings>("{\"ui\":" + v + ",\"kr\":" + v + ",\"counter\":" + v +
                                          ",\"pet\":" + v + ",\"stats\":" + v + ",\"fx\":" + v + "}");
        EXPECT_EQ(s, Settings());
        EXPECT_EQ(written(s.toJSON(), "fx"), nullptr);
    }
    // An empty object is enough to make fx present, and it is then written with all its defaults;
    // a value that is no object leaves it unset.
    const Settings withFx = read<Settings>(R"({"fx":{}})");
    ASSERT_TRUE(withFx.fx.has_value());
    EXPECT_EQ(*withFx.fx, FXSettings());
    EXPECT_EQ(*written(withFx.toJSON(), "fx"), json(R"({"mode":"off","amount":1,"margins":false})"));
}

TEST(SettingsRecords, UIStateWritesEmptyIdsAsNullAndLeavesOutEmptyTabs)
{
    // Unset ids are written as null, while an unset charTab or guide has no key at all. The
    // expected text is one string split over two literals.
    EXPECT_EQ(UIState().toJSON(),
              json(R"({"view":"library","pid":null,"sid":null,"cid":null,"tag":"","q":"",)"
                   R"("focusId":null,"collapsed":{}})"));

    UIState u;
    u.pid = "p";
    // Set but empty differs from unset: this one is written as "" and has to come back that way
    // for the records to compare equal.
    u.charTab = "";
    u.guide = "endings";
    const JSONValue out = u.toJSON();
    EXPECT_EQ(*written(out, "pid"), JSONValue("p"));
    EXPECT_EQ(*written(out, "charTab"), JSONValue(""));
    EXPECT_EQ(*written(out, "guide"), JSONValue("endings"));
    EXPECT_EQ(UIState::fromJSON(out), u);
}

TEST(SettingsRecords, UIStateOptionalIdsAreStrict)
{
    // Ids are not converted from other types, so 5 and true read as unset. An empty string is a
    // real value and keeps sid set.
    const UIState u = read<UIState>(R"({"pid":5,"sid":"","cid":null,"focusId":true})");
    EXPECT_FALSE(u.pid.has_value());
    EXPECT_EQ(u.sid, QString());
    EXPECT_TRUE(u.sid.has_value());
    EXPECT_FALSE(u.cid.has_value());
    EXPECT_FALSE(u.focusId.has_value());
}

TEST(SettingsRecords, CollapsedKeepsOnlyFlagEntries)
{
    // Only true and false are accepted here; a 1 is dropped, although it would count as true for a
    // flag such as inspector.
    const struct {
        const char *text;
        QMap<QString, bool> expected;
    } cases[] = {
        {R"({"collapsed":{"a":1}})", {}},
        {R"({"collapsed":{"a":true}})", {{"a", true}}},
        {R"({"collapsed":{"a":true,"b":false}})", {{"a", true}, {"b", false}}},
        // One damaged entry costs only itself.
        {R"({"collapsed":{"a":true,"b":1,"c":"yes"}})", {{"a", true}}},
        {R"({"collapsed":[true]})", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read<UIState>(c.text).collapsed, c.expected);
    }
}

TEST(SettingsRecords, GoalsLayOverTheDefaults)
{
    using Goals = QMap<QString, qint64>;
    // Reading starts from session 500, scene 1500 and chapter 4000, then replaces or adds each
    // usable entry. Fractions are cut toward zero, so 750.9 gives 750 and -5.5 gives -5. The
    // string "750" is refused, although fontSize accepts "24".
    const struct {
        const char *text;
        Goals expected;
    } cases[] = {
        {R"({"goals":{"session":750.9}})", {{"session", 750}, {"scene", 1500}, {"chapter", 4000}}},
        {R"({"goals":{"book":2}})",
         {{"session", 500}, {"scene", 1500}, {"chapter", 4000}, {"book", 2}}},
        {R"({"goals":{"session":"750"}})", CounterSettings::defaultGoals()},
        {R"({"goals":{"session":1e19}})", CounterSettings::defaultGoals()},
        {R"({"goals":{"session":-5.5}})", {{"session", -5}, {"scene", 1500}, {"chapter", 4000}}},
        // One damaged goal does not take the good ones with it.
        {R"({"goals":{"session":600,"scene":"x","chapter":null}})",
         {{"session", 600}, {"scene", 1500}, {"chapter", 4000}}},
        {R"({"goals":null})", CounterSettings::defaultGoals()},
        {R"({"goals":[1,2]})", CounterSettings::defaultGoals()},
        {R"({})", CounterSettings::defaultGoals()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const CounterSettings counter = read<CounterSettings>(c.text);
        EXPECT_EQ(counter.goals, c.expected);
        // Writing the merged goals and reading them again must change nothing, also for an added
        // goal such as "book".
        EXPECT_EQ(read<CounterSettings>(counter.toJSON().toJson()).goals, c.expected);
    }
}

TEST(SettingsRecords, CounterKeepsTuckedAndUnknownKeys)
{
    const CounterSettings c = read<CounterSettings>(R"({"tucked":true,"later":{"x":[1]},"skin":"neon"})");
    EXPECT_EQ(c.skin, "neon");
    // "tucked" is no field of the record, so it travels through the extras and returns to the top
    // level on writing.
    EXPECT_EQ(c.extra.value("tucked"), JSONValue(true));
    const JSONValue out = c.toJSON();
    EXPECT_EQ(*written(out, "tucked"), JSONValue(true));
    EXPECT_EQ(*written(out, "later"), json(R"({"x":[1]})"));
}

TEST(SettingsRecords, OwnFieldWinsOverAnExtraOfTheSameKey)
{
    CounterSettings c;
    c.metric = "book";
    // Puts an extra under a key the record also owns; the field's value must be the one written.
    c.extra.insert("metric", JSONValue("session"));
    EXPECT_EQ(*written(c.toJSON(), "metric"), JSONValue("book"));

    Settings s;
    s.look = "neon";
    s.extra.insert("look", JSONValue(3));
    // fx is unset here, so no field claims the key and the extra is written in its place.
    s.extra.insert("fx", JSONValue("kept only while fx is empty"));
    EXPECT_EQ(*written(s.toJSON(), "look"), JSONValue("neon"));
    EXPECT_EQ(*written(s.toJSON(), "fx"), JSONValue("kept only while fx is empty"));
}

TEST(SettingsRecords, NonFiniteNumbersAreLeftOutAndReadBackAsDefaults)
{
    // The strings convert to real non-finite doubles. JSON has no number for them, so the writer
    // leaves those keys out, and the next read finds them missing and takes the defaults 1, 1 and
    // 0.7. The finite fy is still written.
    const CounterSettings c = read<CounterSettings>(R"({"scale":"nan","opacity":"inf","fx":"-inf"})");
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(c.scale));
    EXPECT_TRUE(std::isinf(c.opacity));
    const JSONValue out = c.toJSON();
    EXPECT_EQ(written(out, "scale"), nullptr);
    EXPECT_EQ(written(out, "opacity"), nullptr);
    EXPECT_EQ(written(out, "fx"), nullptr);
    EXPECT_NE(written(out, "fy"), nullptr);
    const CounterSettings back = read<CounterSettings>(out.toJson());
    EXPECT_EQ(back.scale, 1.0);
    EXPECT_EQ(back.opacity, 1.0);
    EXPECT_EQ(back.fx, 0.7);

    // Hexadecimal text is understood for whole numbers: 0x1A is 16 + 10 = 26.
    const KRSettings kr = read<KRSettings>(R"({"volume":"nan","cols":"0x1A"})");
    EXPECT_EQ(written(kr.toJSON(), "volume"), nullptr);
    EXPECT_EQ(kr.cols, 26);
}

TEST(SettingsRecords, KnownKeysAreExactlyTheFields)
{
    // The 16 keys that are always written plus the optional lastAuthor and fx. A new field has to
    // be known as well, or its key would be treated as an extra.
    const char *keys[] = {"theme", "sound", "typewriter", "fontSize", "dailyGoal", "binder",
                          "inspector", "ui", "look", "uiFont", "writeFont", "editorMode",
                          "lastAuthor", "kr", "counter", "pet", "stats", "fx"};
    for (const char *key : keys)
        EXPECT_TRUE(Settings::known().contains(key)) << key;
    EXPECT_FALSE(Settings::known().contains("version"));
    // A known key with an unsuitable value must not slip into the extras, or the bad value would
    // be written again.
    EXPECT_TRUE(read<Settings>(R"({"fx":"bubbles","lastAuthor":7})").extra.isEmpty());
}

TEST(SettingsRecords, FullObjectWithUnknownKeysAtEveryLevelRoundTrips)
{
    QFile file(INKVALE_TEST_DATA_DIR "/settings_full.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const JSONValue original = json(file.readAll());

    const Settings s = read<Settings>(original.toJson());
    EXPECT_EQ(s.look, "sepia");
    EXPECT_EQ(s.counter.goals.value("book"), 90000);
    // These assertions stop the test before an unset optional is dereferenced below.
    ASSERT_TRUE(s.pet.human.has_value());
    ASSERT_EQ(s.pet.human->family.size(), 1);
    // An unknown key is kept by the record it was found in, even this far down.
    EXPECT_EQ(s.pet.human->me.extra.value("beard"), JSONValue(true));
    ASSERT_TRUE(s.pet.cat && s.pet.cat->event);
    EXPECT_EQ(s.pet.cat->event->until, 7000);
    EXPECT_EQ(s.pet.author->readers, 1200);

    // This holds only while the file contains every key that is always written, with values the
    // reader leaves unchanged. A new always-written setting therefore needs an entry in the file
    // too.
    EXPECT_EQ(s.toJSON(), original);
    EXPECT_EQ(Settings::fromJSON(s.toJSON()), s);
}

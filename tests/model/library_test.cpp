/*
 * Follows a whole library from file text to the Library record and back. Parsing needs an object
 * with a projects array; beyond that, damaged or missing parts are replaced by defaults or
 * dropped. Settings missing from the text are partly derived: experience from the novels' words,
 * and the per-companion maps from the experience and the stage.
 */
#include "model/library.h"
#include "model/record_json.h"
#include "model/examples.h"
#include "platform/clock.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(INKVALE_TEST_DATA_DIR "/") + QLatin1String(name));
    // An ASSERT cannot be used in a function that returns a value. If the file does not open, the
    // test is marked as failed and goes on with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The value at a path of member names and array positions, or nullptr.
const JSONValue *at(const JSONValue &root, std::initializer_list<std::variant<const char *, int>> path)
{
    // The result points into root, so root must outlive it.
    const JSONValue *v = &root;
    for (const auto &step : path) {
        // A step that finds nothing ends the walk here on the next round, so a path may break off
        // at any depth.
        if (!v)
            return nullptr;
        if (std::holds_alternative<int>(step)) {
            const JSONValue::Array *a = v->array();
            const int i = std::get<int>(step);
            v = a && i < a->size() ? &a->at(i) : nullptr;
        } else {
            v = v->member(QString::fromLatin1(std::get<const char *>(step)));
        }
    }
    return v;
}

std::optional<Library> parse(const QByteArray &text)
{
    return Library::parse(text);
}

} // namespace

TEST(Library, UnknownKeysAtEveryLevelSurviveAReadAndAWrite)
{
    const QByteArray bytes = fixture("library.json");
    const JSONValue original = json(bytes);
    const std::optional<Library> library = Library::parse(bytes);
    ASSERT_TRUE(library);
    // Goes through text and not just the tree, so the writing and parsing of numbers are covered
    // too.
    const JSONValue written = json(library->toJSON().toJson());

    const std::initializer_list<std::variant<const char *, int>> unknown[] = {
        {"tabletSync"},
        {"projects", 0, "tabletOnly"},
        {"projects", 0, "ideas", 0, "color"},
        {"projects", 0, "characters", 0, "tabletPose"},
        {"projects", 0, "chapters", 0, "folded"},
        {"projects", 0, "chapters", 1, "color"},
        {"projects", 0, "chapters", 1, "scenes", 0, "label"},
        {"projects", 0, "chapters", 1, "scenes", 1, "tabletCursor"},
        {"projects", 0, "compile", "font"},
        {"projects", 0, "relations", 0, "strength"},
        {"settings", "futureSetting"},
        {"settings", "ui", "tabletPane"},
        {"settings", "kr", "tabletKeys"},
        {"settings", "counter", "tucked"},
        {"settings", "counter", "tabletCorner"},
        {"settings", "fx", "tabletFx"},
        {"settings", "stats", "tabletStreak"},
        {"settings", "pet", "tabletMood"},
    };
    for (const auto &path : unknown) {
        const JSONValue *before = at(original, path);
        const JSONValue *after = at(written, path);
        // Fails if the fixture itself lacks the key; otherwise the comparison below would follow a
        // null pointer.
        ASSERT_TRUE(before);
        ASSERT_TRUE(after) << before->toJson().constData();
        EXPECT_EQ(*after, *before) << after->toJson().constData();
    }

    // The novel was written in the form this application writes, so it comes
    // back whole, known fields and all.
    EXPECT_EQ(*at(written, {"projects", 0}), *at(original, {"projects", 0}));
    EXPECT_EQ(*at(written, {"version"}), JSONValue(1));
    EXPECT_EQ(*at(written, {"savedAt"}), JSONValue(1741300000000));

    // And a second round changes nothing.
    const QByteArray once = library->toJSON().toJson();
    // The first write may change the form of some values, but writing what was read from it must
    // give the same bytes.
    EXPECT_EQ(Library::parse(once)->toJSON().toJson(), once);
}

TEST(Library, ParseAcceptsOnlyAnObjectWithAProjectsArray)
{
    // A "projects" key is not enough; its value must be an array. The text "[]" in quotes does not
    // count, and neither does an array that is cut off.
    for (const char *text : {"", "nonsense", "[]", "[{\"projects\":[]}]", "{}", R"({"projects":{}})",
                             R"({"projects":3})", R"({"projects":null})", R"({"projects":"[]"})", "{\"projects\":["})
        EXPECT_FALSE(parse(text).has_value()) << text;
    const std::optional<Library> empty = parse(R"({"projects":[]})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->projects.isEmpty());
    EXPECT_EQ(empty->version, 1);
    EXPECT_EQ(empty->savedAt, 0);
    EXPECT_EQ(empty->settings.stats.xp, 0);
    // The maps are filled in although the text has no settings: four companions start from the
    // experience, here 0, and the cat starts at 0.
    EXPECT_EQ(empty->settings.pet.xpBy,
              (QMap<QString, qint64>{{"monster", 0}, {"plant", 0}, {"human", 0}, {"author", 0}, {"cat", 0}}));
    const qint64 stage = Pet().stage;
    EXPECT_EQ(empty->settings.pet.stageBy, (QMap<QString, qint64>{{"monster", stage}, {"plant", stage}}));

    // Elements that are no novels are dropped, the rest kept.
    const std::optional<Library> mixed = parse(R"({"projects":[1,{"id":"a"},"x",null,{"id":"b"}]})");
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->projects.size(), 2);
    EXPECT_EQ(mixed->projects[1].id, "b");
}

TEST(Library, ExperienceIsRebuiltFromTheTextsWhenStatisticsAreMissing)
{
    // The %1 is replaced by a settings member or by nothing. The texts have 3 and 4 words, so the
    // expected 7 shows that the stored counts of 100 are not used.
    const char *twoNovels = R"({"projects":[
        {"chapters":[{"scenes":[{"text":"one two three","words":100}]}]},
        {"chapters":[{"kind":"Part","scenes":[{"text":"four five six seven","words":100}]}]}]%1})";
    const std::optional<Library> noSettings = parse(QByteArray(twoNovels).replace("%1", ""));
    ASSERT_TRUE(noSettings);
    EXPECT_EQ(noSettings->settings.stats.xp, 7);
    EXPECT_EQ(noSettings->settings.pet.xpBy.value("author"), 7);
    // The default of -1 tells a cat entry of 0 from a missing one.
    EXPECT_EQ(noSettings->settings.pet.xpBy.value("cat", -1), 0);

    // Here "stats" is present but null, so nothing is counted from the texts and the experience
    // stays 0.
    const std::optional<Library> nullStats = parse(QByteArray(twoNovels).replace("%1", R"(,"settings":{"stats":null})"));
    ASSERT_TRUE(nullStats);
    EXPECT_EQ(nullStats->settings.stats.xp, 0);
    EXPECT_EQ(nullStats->settings.pet.xpBy.value("monster", -1), 0);

    // Without maps of its own, the pet passes the 500 on to each companion but the cat, and its
    // stage 2 to monster and plant only.
    const std::optional<Library> staged =
        parse(R"({"projects":[],"settings":{"stats":{"xp":500},"pet":{"stage":2}}})");
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->settings.pet.xpBy,
              (QMap<QString, qint64>{{"monster", 500}, {"plant", 500}, {"human", 500}, {"author", 500}, {"cat", 0}}));
    EXPECT_EQ(staged->settings.pet.stageBy, (QMap<QString, qint64>{{"monster", 2}, {"plant", 2}}));

    // Maps the file has are kept as they are.
    const std::optional<Library> kept =
        parse(R"({"projects":[],"settings":{"stats":{"xp":9},"pet":{"stage":1,"xpBy":{"cat":3},"stageBy":null}}})");
    ASSERT_TRUE(kept);
    // A map in the file is not topped up with the other companions. Even a null stageBy counts as
    // present and reads as empty.
    EXPECT_EQ(kept->settings.pet.xpBy, (QMap<QString, qint64>{{"cat", 3}}));
    EXPECT_TRUE(kept->settings.pet.stageBy.isEmpty());
}

TEST(Library, TopLevelNumbersAreReadLeniently)
{
    // Number, text and fraction all give 2, and it is written back as a plain number.
    for (const char *version : {"2", "\"2\"", "2.7"}) {
        const std::optional<Library> l = parse(QByteArray(R"({"projects":[],"version":)") + version + "}");
        ASSERT_TRUE(l) << version;
        EXPECT_EQ(l->version, 2) << version;
        EXPECT_EQ(*l->toJSON().member("version"), JSONValue(2));
    }
    EXPECT_EQ(parse(R"({"projects":[],"savedAt":1741300000000.9})")->savedAt, 1741300000000);
    EXPECT_EQ(parse(R"({"projects":[],"savedAt":-12.9})")->savedAt, -12);
    // Too large for a qint64, so the default of 0 applies.
    EXPECT_EQ(parse(R"({"projects":[],"savedAt":1e300})")->savedAt, 0);
    // Settings of the wrong type give the defaults and do not fail the library.
    EXPECT_EQ(parse(R"({"projects":[],"settings":[1]})")->settings.look, Settings().look);
}

TEST(Library, FreshHoldsTheExampleNovel)
{
    const Library fresh = Library::fresh(Examples::makeExample());
    EXPECT_EQ(fresh.version, 1);
    EXPECT_EQ(fresh.savedAt, 0);
    EXPECT_TRUE(fresh.extra.isEmpty());
    ASSERT_EQ(fresh.projects.size(), 1);
    EXPECT_EQ(fresh.projects[0].example, true);
    EXPECT_EQ(fresh.settings, Settings());
    EXPECT_EQ(fresh.settings.stats.xp, 0);
    const std::optional<Library> back = Library::parse(fresh.toJSON().toJson());
    ASSERT_TRUE(back);
    // Compares the written trees of the novel only; the settings are not part of this check.
    EXPECT_EQ(back->projects[0].toJSON(), fresh.projects[0].toJSON());
}

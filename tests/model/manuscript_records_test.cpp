/*
 * Reads manuscript records such as projects, chapters, scenes and characters from short JSON
 * texts, then checks the fields that result and what toJSON writes back. Most cases go through
 * read<T>, which falls back to a default record when conversion fails, so later expectations still
 * run. The fixture pins the clock, so a time filled in for a missing value can be compared with a
 * constant. The last two tests take a project built in code instead and compare it after a trip
 * through JSON.
 */
#include "model/project.h"
#include "model/scene_status.h"
#include "model/examples.h"
#include "platform/clock.h"

#include "model/record_json.h"

#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;

namespace {

// A fresh instance surrounds every test body: SetUp installs the fixed time before it and TearDown
// hands the clock an empty function after it, so the override does not outlast the test.
class ManuscriptRecords : public ::testing::Test
{
protected:
    // Milliseconds since the epoch. Being static constexpr, it can be used inside the lambda
    // without a capture.
    static constexpr qint64 now = 1741300000000;
    void SetUp() override { Clock::setForTesting([] { return now; }); }
    void TearDown() override { Clock::setForTesting({}); }
};

} // namespace

TEST_F(ManuscriptRecords, PartDividerHoldsNoScenes)
{
    // The input carries a scene on purpose: a part drops its scenes while being read, yet the
    // writer still emits the key, with an empty array.
    const Chapter part = read<Chapter>(R"({"id":"p","kind":"part","scenes":[{"id":"s"}]})");
    EXPECT_TRUE(part.isPart());
    EXPECT_TRUE(part.scenes.isEmpty());
    EXPECT_EQ(*part.toJSON().member("scenes"), JSONValue(JSONValue::Array()));

    // The kind is compared with its case, so "Part" is an ordinary chapter that keeps its scene,
    // and the odd spelling is written back unchanged.
    const Chapter capital = read<Chapter>(R"({"id":"c","kind":"Part","scenes":[{"id":"s"}]})");
    EXPECT_FALSE(capital.isPart());
    EXPECT_EQ(capital.scenes.size(), 1);
    EXPECT_EQ(*capital.toJSON().member("kind"), JSONValue("Part"));

    // A kind that is not a string reads as unset, and an unset kind is not written, so the 3 does
    // not survive a round trip.
    const Chapter numberKind = read<Chapter>(R"({"id":"c","kind":3})");
    EXPECT_FALSE(numberKind.kind.has_value());
    EXPECT_FALSE(numberKind.toJSON().member("kind"));
}

TEST_F(ManuscriptRecords, SceneRecountsWordsAndKeepsForeignStatus)
{
    // The stored 999 is ignored: the reader counts the text itself, which gives 3, and that number
    // is also what gets written. An empty status becomes "idea".
    const Scene s = read<Scene>(R"({"id":"s","text":"one two three","words":999,"status":""})");
    EXPECT_EQ(s.words, 3);
    EXPECT_EQ(s.status, "idea");
    EXPECT_EQ(*s.toJSON().member("words"), JSONValue(3));

    // An unknown status stays in the record as plain text; it is the conversion to the enum that
    // yields nothing. That conversion is case-sensitive too.
    const Scene polished = read<Scene>(R"({"status":"polished"})");
    EXPECT_EQ(polished.status, "polished");
    EXPECT_FALSE(sceneStatusFrom(polished.status).has_value());
    EXPECT_EQ(sceneStatusFrom("drafted"), SceneStatus::Drafted);
    EXPECT_FALSE(sceneStatusFrom("Drafted").has_value());
    EXPECT_EQ(allSceneStatuses().size(), 5);
    EXPECT_EQ(rawValue(allSceneStatuses().last()), "final");

    // Optional members are left out while empty.
    const JSONValue written = s.toJSON();
    for (const char *key : {"povId", "html", "hh"})
        EXPECT_FALSE(written.member(key)) << key;
}

TEST_F(ManuscriptRecords, ProjectDefaultsAndQuirks)
{
    // A target of 0 is treated like a missing one and becomes 80000, but -5 is kept as it is and
    // the string "1200" is converted.
    const struct
    {
        QByteArray json;
        qint64 target;
    } targets[] = {{R"({"target":0})", 80000}, {"{}", 80000}, {R"({"target":-5})", -5}, {R"({"target":"1200"})", 1200}};
    for (const auto &c : targets)
        EXPECT_EQ(read<Project>(c.json).target, c.target) << c.json.constData();

    // With no id or times in the text, the reader generates a 12-character id and takes both times
    // from the clock. A null coverDesign counts as unset, so it is not written either.
    const Project p = read<Project>(R"({"title":"T","coverDesign":null})");
    EXPECT_EQ(p.created, now);
    EXPECT_EQ(p.updated, now);
    EXPECT_EQ(p.id.size(), 12);
    EXPECT_FALSE(p.coverDesign.has_value());
    EXPECT_EQ(p.compile, CompileOptions());
    const JSONValue written = p.toJSON();
    for (const char *key : {"example", "cover", "coverMode", "coverDesign", "uuid"})
        EXPECT_FALSE(written.member(key)) << key;
    // These keys are written even while their values are empty, unlike the optional ones above.
    for (const char *key : {"id", "title", "author", "genre", "logline", "synopsis", "target", "deadline", "ideas",
                            "characters", "chapters", "log", "compile", "created", "updated", "relations", "mapPos"})
        EXPECT_TRUE(written.member(key)) << key;

    EXPECT_EQ(read<Idea>("{}").created, now);
    EXPECT_EQ(Project().title, "Untitled");
    EXPECT_EQ(read<Project>(R"({"created":1e300})").created, now); // out of range reads as 0

    // Equality looks at id and update time only.
    Project a = read<Project>(R"({"id":"x","updated":5,"title":"A"})");
    Project b = read<Project>(R"({"id":"x","updated":5,"title":"B"})");
    EXPECT_EQ(a, b);
    // Equal values must hash alike, or a QSet or QHash could hold both. Hashing the title would
    // break this here, since the two titles differ.
    EXPECT_EQ(qHash(a), qHash(b));
    b.updated = 6;
    EXPECT_NE(a, b);
}

TEST_F(ManuscriptRecords, EmptyOrMissingIdGetsAFreshOne)
{
    // Covers an empty, a missing and a given id. The two generated ones must differ although both
    // are read under the same fixed time, so the clock alone cannot make an id unique.
    const Project p = read<Project>(R"({"characters":[{"id":"","name":"A"},{"name":"B"},{"id":"k","name":"C"}]})");
    ASSERT_EQ(p.characters.size(), 3);
    EXPECT_EQ(p.characters[0].id.size(), 12);
    EXPECT_EQ(p.characters[1].id.size(), 12);
    EXPECT_NE(p.characters[0].id, p.characters[1].id);
    EXPECT_EQ(p.characters[2].id, "k");
}

TEST_F(ManuscriptRecords, CharacterProfileEntries)
{
    // The number in "age" is dropped, not moved to the extras, while "hobby" lands there because
    // it is no profile field. An empty role takes the default.
    const StoryCharacter c = read<StoryCharacter>(R"({"id":"c","name":"Maren","role":"","age":42,"want":"",
        "fear":"the sea","hobby":"knots"})");
    EXPECT_EQ(c.role, "Supporting");
    EXPECT_FALSE(c.info.contains("age"));
    // The fallback tells an empty entry from an absent one; without it both would compare equal to
    // "".
    EXPECT_EQ(c.info.value("want", "missing"), "");
    EXPECT_EQ(c.info.value("fear"), "the sea");
    EXPECT_EQ(c.extra.keys(), QStringList{"hobby"});
    // Profile entries and extras are written side by side at the top level of the object, so on
    // reading it is the key alone that decides where an entry goes.
    const JSONValue written = c.toJSON();
    EXPECT_FALSE(written.member("age"));
    EXPECT_EQ(*written.member("want"), JSONValue(""));
    EXPECT_EQ(*written.member("fear"), JSONValue("the sea"));
    EXPECT_EQ(*written.member("hobby"), JSONValue("knots"));
    EXPECT_EQ(StoryCharacter::fields().size(), 12);
    EXPECT_EQ(StoryCharacter::fields()[8].label, "Arc: who are they by the end?");

    // An entry outside the twelve comes back among the extras.
    StoryCharacter custom = c;
    custom.info.insert("pet", "cat");
    const StoryCharacter again = *StoryCharacter::fromJSON(custom.toJSON());
    EXPECT_FALSE(again.info.contains("pet"));
    EXPECT_EQ(again.extra.value("pet"), JSONValue("cat"));
}

TEST_F(ManuscriptRecords, RelationTypes)
{
    // An empty type is kept as text, whereas a missing one reads as "other". info() still answers
    // for the empty type, with the entry for "other".
    const Relation empty = read<Relation>(R"({"type":""})");
    EXPECT_EQ(empty.type, "");
    EXPECT_EQ(empty.info().key, "other");
    EXPECT_EQ(read<Relation>("{}").type, "other");
    const Relation crush = read<Relation>(R"({"type":"crush"})");
    EXPECT_EQ(crush.info().aToB, "Has a crush on");
    EXPECT_EQ(crush.info().bToA, "Crushed on by");
    EXPECT_EQ(crush.info().group, "love");
    EXPECT_EQ(Relation::types().size(), 18);
}

TEST_F(ManuscriptRecords, MapPositionsAndDayLogLoseOnlyTheirBadEntries)
{
    // In mapPos only "a" has two numeric coordinates. In log, 12.7 is cut to 12, the string "12"
    // is refused, and 1e19 is dropped because qint64 ends near 9.22e18.
    const Project p = read<Project>(R"({
        "mapPos": {"a": {"x": 1, "y": 2.5}, "b": {"x": "1", "y": 2}, "c": {"x": 3}, "d": 7},
        "log": {"2025-03-01": 12.7, "2025-03-02": "12", "2025-03-03": 1e19, "2025-03-04": 40}
    })");
    EXPECT_EQ(p.mapPos, (QMap<QString, MapPoint>{{"a", MapPoint{1, 2.5}}}));
    EXPECT_EQ(p.log, (QMap<QString, qint64>{{"2025-03-01", 12}, {"2025-03-04", 40}}));
    EXPECT_EQ(*p.toJSON().member("mapPos"), json(R"({"a":{"x":1,"y":2.5}})"));

    EXPECT_FALSE(MapPoint::fromJSON(json(R"({"x":1})")).has_value());
    EXPECT_FALSE(MapPoint::fromJSON(json("[1,2]")).has_value());
    // 0.0 and -0.0 compare equal although their bits differ, so hashing the raw bits would give
    // equal points different hashes.
    EXPECT_EQ(qHash(MapPoint{0.0, 1}), qHash(MapPoint{-0.0, 1}));
}

TEST_F(ManuscriptRecords, CompileOptionsAndIdeaDefaults)
{
    // Numbers are accepted as flags here, 0 for false and 1 for true. The unknown "x" is kept in
    // the extras.
    const CompileOptions o = read<CompileOptions>(R"({"chapterTitles":0,"sceneTitles":1,"sep":"* * *","x":1})");
    EXPECT_FALSE(o.chapterTitles);
    EXPECT_TRUE(o.sceneTitles);
    EXPECT_EQ(o.sep, "* * *");
    EXPECT_EQ(o.extra.value("x"), JSONValue(1));
    const CompileOptions d = read<CompileOptions>("{}");
    EXPECT_TRUE(d.chapterTitles);
    EXPECT_FALSE(d.sceneTitles);
    EXPECT_EQ(d.sep, "#");

    const Idea idea("a #thought");
    EXPECT_EQ(idea.text, "a #thought");
    EXPECT_EQ(idea.created, now);
    EXPECT_FALSE(idea.pinned.has_value());
    EXPECT_FALSE(idea.toJSON().member("pinned"));
    // A string is not taken for a flag, so pinned stays unset.
    EXPECT_EQ(read<Idea>(R"({"pinned":"yes"})").pinned, std::nullopt);
}

TEST_F(ManuscriptRecords, RecordsRoundTripThroughText)
{
    Project p;
    p.example = true;
    p.cover = "data:image/jpeg;base64,AAAA";
    p.coverDesign = json(R"({"template":"classic","layers":[1,2,{"a":null}]})");
    Chapter c;
    c.title = "One";
    Scene s;
    s.text = "Hello there";
    // The reader recounts words, so a number that disagreed with the text would make the written
    // forms differ at the end.
    s.words = wordCount(s.text);
    s.povId = "ch1";
    s.html = "<p>Hello there</p>";
    s.hh = h32(s.text);
    c.scenes.append(s);
    p.chapters.append(c);
    p.ideas.append(Idea("x"));
    p.relations.append(Relation());
    p.characters.append(StoryCharacter());
    p.log.insert("2025-03-01", 100);
    p.mapPos.insert("ch1", MapPoint{10, -4});
    // Going through text brings the JSON printer and parser into the round trip as well as the
    // record code.
    const std::optional<JSONValue> text = JSONValue::parse(p.toJSON().toJson());
    ASSERT_TRUE(text);
    const Project back = *Project::fromJSON(*text);
    EXPECT_EQ(back.chapters, p.chapters);
    EXPECT_EQ(back.ideas, p.ideas);
    EXPECT_EQ(back.relations, p.relations);
    EXPECT_EQ(back.characters, p.characters);
    EXPECT_EQ(back.log, p.log);
    EXPECT_EQ(back.mapPos, p.mapPos);
    EXPECT_EQ(back.coverDesign, p.coverDesign);
    EXPECT_EQ(back.example, true);
    // Comparing the projects directly would look at id and update time alone; comparing the
    // written forms also covers members such as title and cover.
    EXPECT_EQ(back.toJSON(), p.toJSON());
}

TEST_F(ManuscriptRecords, ExampleNovelIsAValidMarkedNovel)
{
    const Project a = Examples::makeExample();
    const Project b = Examples::makeExample();
    EXPECT_EQ(a.example, true);
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a.chapters.isEmpty());
    EXPECT_GT(a.totalWords(), 0);
    EXPECT_LE(a.created, now);
    // A set swallows duplicates, so its size reaches 1 + chapters + scenes only if no id occurs
    // twice anywhere in the novel.
    QSet<QString> ids{a.id};
    for (const Chapter &c : a.chapters) {
        ids.insert(c.id);
        for (const Scene &s : c.scenes) {
            ids.insert(s.id);
            EXPECT_EQ(s.words, wordCount(s.text));
        }
    }
    EXPECT_EQ(ids.size(), 1 + a.chapters.size() + a.allScenes().size());
    EXPECT_EQ(Project::fromJSON(a.toJSON())->toJSON(), a.toJSON());
}

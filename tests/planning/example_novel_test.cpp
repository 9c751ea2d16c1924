/*
 * Pins down the example novel that Examples::makeExample() builds: its fixed texts, scenes, cast,
 * relations, ideas and writing log. The fixture sets the clock first, because the timestamps, the
 * ages of the ideas and the days in the log are all counted back from now. Identifiers are new in
 * each copy, so expected links between scenes, characters and relations are looked up in the
 * project under test. Two tests put in a clock of their own, one to cross a daylight saving change
 * and one to make a later copy.
 */
#include "model/story_character.h"
#include "model/examples.h"
#include "platform/clock.h"
#include "model/day_key.h"

#include "support/local_zone.h"

#include <QDateTime>
#include <QSet>
#include <gtest/gtest.h>

using namespace ink;

namespace {

constexpr qint64 hourMs = 3'600'000;
// A fixed 24 hours, which suits the ages of ideas. The log counts calendar days instead, and those
// can be 23 or 25 hours long.
constexpr qint64 dayMs = 24 * hourMs;

class ExampleNovel : public ::testing::Test
{
protected:
    // This is 22:26:40 UTC on 6 March 2025, already the 7th in zones two hours or more to the
    // east. Tests that need the date therefore take it from the clock and do not write it out.
    static constexpr qint64 now = 1741300000000;
    // The lambda needs no capture, as the constant is static.
    void SetUp() override { Clock::setForTesting([] { return now; }); }
    // An empty function removes the override, which would otherwise hold for later tests in the
    // same process.
    void TearDown() override { Clock::setForTesting({}); }
};

// Returns a reference into the project, which must outlive it. An unknown name is recorded as a
// failure and answered with an empty character, so the caller can go on; a fatal assertion is not
// possible in a function that returns a value.
const StoryCharacter &named(const Project &p, const QString &name)
{
    for (const StoryCharacter &c : p.characters) {
        if (c.name == name)
            return c;
    }
    static const StoryCharacter none;
    ADD_FAILURE() << "no character " << name.toStdString();
    return none;
}

} // namespace

TEST_F(ExampleNovel, CarriesItsFixedFields)
{
    const Project p = Examples::makeExample();
    EXPECT_EQ(p.title, "The Salt Archive");
    EXPECT_EQ(p.author, "Your Name");
    EXPECT_EQ(p.genre, "Literary mystery");
    EXPECT_EQ(p.logline, "A lighthouse archivist discovers that the ledgers she catalogs record shipwrecks that "
                         "haven't happened yet.");
    EXPECT_EQ(p.synopsis, "When Maren Holt finds a ledger dated in the future, she has seven days to decide "
                          "whether to trust the record or the people who wrote it.");
    EXPECT_EQ(p.target, 85000);
    EXPECT_EQ(p.deadline, "");
    // The flag is optional, so this asks for both: that it is set and that it is true.
    EXPECT_EQ(p.example, true);
    EXPECT_EQ(p.created, now);
    EXPECT_EQ(p.updated, now);
    EXPECT_TRUE(p.mapPos.isEmpty());
    EXPECT_FALSE(p.cover || p.coverMode || p.coverDesign || p.uuid);
    EXPECT_TRUE(p.extra.isEmpty());
}

TEST_F(ExampleNovel, OneWrittenSceneOfFour)
{
    const Project p = Examples::makeExample();
    ASSERT_EQ(p.chapters.size(), 2);
    EXPECT_EQ(p.chapters[0].title, "The Ledger");
    EXPECT_EQ(p.chapters[1].title, "Fog Season");
    const QList<Scene> scenes = p.allScenes();
    ASSERT_EQ(scenes.size(), 4);
    // Looked up by name, since the identifiers differ from one copy to the next.
    const QString maren = named(p, "Maren Holt").id;
    const QString ida = named(p, "Ida Holt").id;
    // In reading order across both chapters. Only the first scene has text, so its 121 words are
    // also the novel's total.
    const struct {
        const char *title;
        const char *status;
        QString pov;
        qint64 words;
    } expected[] = {
        {"Inventory", "drafted", maren, 121},
        {"The entry for Thursday", "outlined", maren, 0},
        {"The harbor master's visit", "idea", maren, 0},
        {"Ida, after midnight", "idea", ida, 0},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(scenes[i].title, expected[i].title);
        EXPECT_EQ(scenes[i].status, expected[i].status);
        EXPECT_EQ(scenes[i].povId, expected[i].pov);
        EXPECT_EQ(scenes[i].words, expected[i].words);
        EXPECT_FALSE(scenes[i].synopsis.isEmpty());
        EXPECT_FALSE(scenes[i].html.has_value());
    }
    const QString inventory = scenes[0].text;
    // Counted in UTF-16 units, blank lines between paragraphs included, so any change to the
    // sample text shows up here.
    EXPECT_EQ(inventory.size(), 670);
    // Paragraphs are parted by one empty line, and splitting there gives four. The next check
    // makes sure no line break hangs over at either end.
    EXPECT_EQ(inventory.split("\n\n").size(), 4);
    EXPECT_FALSE(inventory.startsWith('\n') || inventory.endsWith('\n'));
    EXPECT_TRUE(inventory.endsWith("The first entry was dated next Thursday."));
    EXPECT_EQ(p.totalWords(), 121);
}

TEST_F(ExampleNovel, CastDossiersAndRelations)
{
    const Project p = Examples::makeExample();
    ASSERT_EQ(p.characters.size(), 3);
    const QStringList names{p.characters[0].name, p.characters[1].name, p.characters[2].name};
    EXPECT_EQ(names, QStringList({"Maren Holt", "Tobias Fenn", "Ida Holt"}));
    EXPECT_EQ(p.characters[0].role, "Protagonist");
    EXPECT_EQ(p.characters[1].role, "Antagonist");
    EXPECT_EQ(p.characters[2].role, "Deuteragonist");
    for (const StoryCharacter &c : p.characters) {
        EXPECT_EQ(c.info.size(), 12) << c.name.toStdString();
        EXPECT_FALSE(c.photo.has_value());
        // The written form must have a member for every known field, including those left empty.
        const JSONValue written = c.toJSON();
        for (const StoryCharacter::Field &field : StoryCharacter::fields())
            EXPECT_TRUE(written.member(field.key)) << field.key.toStdString();
    }
    const StoryCharacter &tobias = p.characters[1];
    EXPECT_EQ(tobias.info["occupation"], "Harbor master");
    EXPECT_EQ(tobias.info["need"], "");
    EXPECT_EQ(tobias.info["notes"], "Is he protecting Maren or the town?");
    EXPECT_EQ(p.characters[2].info["voice"], "Swears in three languages.");
    EXPECT_EQ(p.characters[0].info["relationships"],
              "Ida (younger sister): estranged. Tobias Fenn: father's old friend, now harbor master.");

    const QString maren = p.characters[0].id;
    const QString ida = p.characters[2].id;
    ASSERT_EQ(p.relations.size(), 3);
    // Direction matters: a is the one the relation starts from, b the other. Tobias and Maren
    // appear twice, since one pair may have several relations.
    const struct {
        QString a, b;
        const char *type;
        const char *note;
    } expected[] = {
        {ida, maren, "sibling", "They haven't really talked since the funeral."},
        {tobias.id, maren, "mentor", "Taught her to read tide tables when she was nine."},
        {tobias.id, maren, "secret", "He has already read the ledgers."},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.relations[i].a, expected[i].a);
        EXPECT_EQ(p.relations[i].b, expected[i].b);
        EXPECT_EQ(p.relations[i].type, expected[i].type);
        EXPECT_EQ(p.relations[i].note, expected[i].note);
        // Each type used here has to be a known kind and not end up as the general one.
        EXPECT_NE(p.relations[i].info().key, "other");
    }
}

TEST_F(ExampleNovel, IdeasWithTheirAgesTagsAndPin)
{
    const Project p = Examples::makeExample();
    ASSERT_EQ(p.ideas.size(), 5);
    // From oldest to newest, the last idea being made at the very moment of the clock.
    const qint64 ages[] = {3 * dayMs, 2 * dayMs, dayMs, hourMs, 0};
    QStringList tags;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.ideas[i].created, now - ages[i]);
        // For the others the pin is unset, which is not the same as false: the JSON then leaves
        // the member out altogether.
        EXPECT_EQ(p.ideas[i].pinned, i == 0 ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(p.ideas[i].toJSON().member("pinned") != nullptr, i == 0);
        // Collected idea by idea in text order and without the hash sign, so #setting in the
        // second idea gives "setting".
        tags += tagsOf(p.ideas[i].text);
    }
    EXPECT_EQ(tags, QStringList({"twist", "maren", "setting", "ida", "subplot", "structure", "tobias"}));
    EXPECT_EQ(p.ideas[1].text, "Fog that rolls in against the wind. Locals call it 'the reader'. #setting");
}

TEST_F(ExampleNovel, LogsThirteenDaysBackWithoutToday)
{
    const Project p = Examples::makeExample();
    const QDate today = Clock::now().date();
    QMap<QString, qint64> expected;
    // Days back and words written. Days 12, 9, 8 and 4 are left out, as is today; comparing the
    // whole map also proves that no entry exists for them.
    const QList<std::pair<int, qint64>> days{{13, 420}, {11, 610}, {10, 380}, {7, 920}, {6, 540},
                                             {5, 300},  {3, 760},  {2, 1040}, {1, 480}};
    qint64 sum = 0;
    for (const auto &[back, words] : days) {
        // Goes back by calendar days, not by milliseconds, for the reason the next test shows.
        expected.insert(DayKey::key(today.addDays(-back)), words);
        sum += words;
    }
    EXPECT_EQ(p.log, expected);
    EXPECT_EQ(sum, 5450);
}

TEST_F(ExampleNovel, DayKeysAreCalendarDaysAcrossAClockChange)
{
    // Has to be in force before the local time below is turned into milliseconds. The rule moves
    // clocks forward on the last Sunday in March, which is 30 March in 2025.
    test::LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Half past midnight on the day after the spring change, which was 23 hours
    // long: 24 hours back is still the day before yesterday.
    const qint64 afterChange = QDateTime(QDate(2025, 3, 31), QTime(0, 30)).toMSecsSinceEpoch();
    Clock::setForTesting([afterChange] { return afterChange; });
    const Project p = Examples::makeExample();
    // Going back 24 hours from 00:30 on the 31st gives 23:30 on the 29th, so counting in
    // milliseconds would put yesterday's 480 words a day too early and leave the 30th empty.
    EXPECT_EQ(p.log.value("2025-03-30"), 480);
    EXPECT_EQ(p.log.value("2025-03-29"), 1040);
    EXPECT_EQ(p.log.value("2025-03-18"), 420);
    // All nine entries are still there, so no two days fell on the same key.
    EXPECT_EQ(p.log.size(), 9);
}

TEST_F(ExampleNovel, TwoExamplesShareTextsNotIdentifiers)
{
    const Project a = Examples::makeExample();
    // Five seconds later, so that the two creation times must differ.
    Clock::setForTesting([] { return now + 5000; });
    const Project b = Examples::makeExample();
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.created, b.created);
    EXPECT_NE(a.characters[0].id, b.characters[0].id);
    EXPECT_EQ(a.allScenes()[0].text, b.allScenes()[0].text);

    QSet<QString> ids{a.id};
    for (const Chapter &c : a.chapters) {
        ids.insert(c.id);
        for (const Scene &s : c.scenes)
            ids.insert(s.id);
    }
    for (const StoryCharacter &c : a.characters)
        ids.insert(c.id);
    for (const Relation &r : a.relations)
        ids.insert(r.id);
    for (const Idea &i : a.ideas)
        ids.insert(i.id);
    // One novel, 2 chapters, 4 scenes, 3 characters, 3 relations and 5 ideas make 18. A set drops
    // duplicates, so an identifier used twice would give a smaller number.
    EXPECT_EQ(ids.size(), 1 + 2 + 4 + 3 + 3 + 5);
    // Reading the JSON back and writing it again must lose nothing and add nothing.
    EXPECT_EQ(Project::fromJSON(a.toJSON())->toJSON(), a.toJSON());
}

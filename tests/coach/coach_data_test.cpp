#include "coach/coach_data.h"
#include "platform/random_source.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;

namespace {

// Every generator's picks come from a seeded source while a test runs.
class CoachDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RandomSource::setForTesting([this] { return random.generateDouble(); });
    }
    void TearDown() override { RandomSource::setForTesting({}); }
    QRandomGenerator random{42};
};

QStringList beatTitles(const CoachData::Chapters &chapters)
{
    QStringList titles;
    for (const auto &chapter : chapters) {
        titles << "# " + chapter.title;
        for (const auto &beat : chapter.scenes)
            titles << beat.title + " / " + beat.synopsis;
    }
    return titles;
}

} // namespace

TEST_F(CoachDataTest, UnknownKindsGiveNothing)
{
    for (const char *kind : {"Quirk", "", "pre mise", "names"})
        EXPECT_EQ(CoachData::generate(QString::fromUtf8(kind)), "") << kind;
}

TEST_F(CoachDataTest, GeneratedIdeasHaveTheirShapes)
{
    for (int round = 0; round < 200; ++round) {
        const QString quirk = CoachData::generate("quirk");
        EXPECT_TRUE(quirk.startsWith("Your character ") && quirk.endsWith('.')) << quirk.toStdString();
        const QString name = CoachData::generate("name");
        EXPECT_EQ(name.count(' '), 1) << name.toStdString();
        const QString premise = CoachData::generate("premise");
        EXPECT_TRUE(premise.endsWith('.'));
        const qsizetype comma = premise.indexOf(", but ");
        EXPECT_GT(comma, 0) << premise.toStdString();
        // The one added comma stands before "but"; the picks themselves carry none before it.
        EXPECT_EQ(premise.left(comma).count(','), 0) << premise.toStdString();
        for (const char *kind : {"whatif", "twist", "worse", "hook"})
            EXPECT_FALSE(CoachData::generate(kind).isEmpty());
    }
}

TEST_F(CoachDataTest, ASeededSourceRepeatsItsPicks)
{
    QStringList first;
    for (int i = 0; i < 5; ++i)
        first << CoachData::generate("premise");
    random.seed(42);
    QStringList again;
    for (int i = 0; i < 5; ++i)
        again << CoachData::generate("premise");
    EXPECT_EQ(first, again);
}

TEST(CoachData, TablesInOrder)
{
    QStringList guideKeys, structureKeys, kinds, labels;
    for (const auto &guide : CoachData::guides())
        guideKeys << guide.key;
    for (const auto &structure : CoachData::structures())
        structureKeys << structure.key;
    for (const auto &row : CoachData::genLabels())
        kinds << row.kind, labels << row.label;
    EXPECT_EQ(guideKeys, QStringList({"beginnings", "middles", "endings", "plotting"}));
    EXPECT_EQ(structureKeys,
              QStringList({"three", "journey", "seven", "kishotenketsu", "romance", "mystery", "freytag"}));
    EXPECT_EQ(kinds, QStringList({"premise", "whatif", "twist", "worse", "hook", "quirk", "name"}));
    EXPECT_EQ(labels, QStringList({"Premise", QString::fromUtf8("What if…"), "Twist", "Make it worse",
                                   "Opening hook", "Character quirk", "Name"}));
    EXPECT_EQ(CoachData::guides()[0].sections[0].bullets[4],
              QString::fromUtf8("Land the inciting incident by about 10–12% of the book."));
    EXPECT_EQ(CoachData::guides()[3].sections[1].bullets[0], QString::fromUtf8("Scene: goal → conflict → disaster."));
    const auto &romance = CoachData::structures()[4];
    EXPECT_EQ(beatTitles(romance.chapters).size(), 3 + 9);
    EXPECT_EQ(beatTitles(CoachData::structures()[6].chapters).last(),
              QString::fromUtf8("Dénouement / The new equilibrium."));
}

TEST(CoachData, TemplatesLendTheirChapters)
{
    for (const auto &structure : CoachData::structures()) {
        const CoachData::Chapters lent = CoachData::templateOf(structure.key);
        if (structure.key == "three" || structure.key == "journey" || structure.key == "mystery") {
            EXPECT_EQ(beatTitles(structure.chapters), beatTitles(Examples::templateFor(structure.key).chapters));
            EXPECT_FALSE(lent.isEmpty());
        } else {
            EXPECT_TRUE(lent.isEmpty()) << structure.key.toStdString();
        }
    }
    EXPECT_EQ(beatTitles(CoachData::templateOf("blank")), beatTitles(Examples::templateFor("blank").chapters));
    EXPECT_TRUE(CoachData::templateOf("Three").isEmpty());
}

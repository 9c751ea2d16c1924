#include "coach/coach_plan.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;

TEST(CoachPlan, OutlineBecomesIdeaChapters)
{
    const QList<CoachPrompt::OutlineChapter> outline{
        {"One", {{"a", "sa"}, {"b", ""}, {"c", "sc"}}},
        {"Two", {}},
    };
    const QList<Chapter> chapters = CoachPlan::chaptersFrom(outline);
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_EQ(chapters[0].title, "One");
    EXPECT_FALSE(chapters[0].kind);
    ASSERT_EQ(chapters[0].scenes.size(), 3);
    EXPECT_NE(chapters[0].id, chapters[1].id);
    const Scene &scene = chapters[0].scenes[0];
    EXPECT_EQ(scene.title, "a");
    EXPECT_EQ(scene.synopsis, "sa");
    EXPECT_EQ(scene.status, "idea");
    EXPECT_EQ(scene.words, 0);
    EXPECT_TRUE(scene.text.isEmpty() && scene.notes.isEmpty() && !scene.html && !scene.povId);
    EXPECT_TRUE(chapters[1].scenes.isEmpty());

    const QList<Chapter> romance = CoachPlan::chaptersFrom(CoachData::structures()[4].chapters);
    EXPECT_EQ(romance.size(), 3);
    EXPECT_EQ(romance[2].scenes[1].title, "Happily ever after");
}

TEST(CoachPlan, Toasts)
{
    EXPECT_EQ(CoachPlan::addedToast(0), "Added 0 chapters to your Plan");
    EXPECT_EQ(CoachPlan::addedToast(1), "Added 1 chapter to your Plan");
    EXPECT_EQ(CoachPlan::addedToast(1200), "Added 1,200 chapters to your Plan");
}

TEST(CoachPlan, AnswerNotes)
{
    EXPECT_EQ(CoachPlan::answerNote(QString("Fix a saggy middle"), "Cut it."), "Fix a saggy middle: Cut it. #coach");
    EXPECT_EQ(CoachPlan::answerNote(QString(), "Cut it."), "Cut it. #coach");
    EXPECT_EQ(CoachPlan::answerNote(std::nullopt, "x"), "x #coach");
    // 4000 characters, each of two units, and never half of one.
    QString flags;
    for (int i = 0; i < 5000; ++i)
        flags += QString::fromUtf8("é");
    flags = flags.normalized(QString::NormalizationForm_D);
    const QString note = CoachPlan::answerNote(std::nullopt, flags);
    EXPECT_EQ(note, flags.left(8000) + " #coach");
}

/*
 * Pins the rules for typed word goals, font sizes, progress shares, font lists and icon choices by
 * calling plain functions and comparing the results. Tables keep each input beside its expected
 * answer. The tests share no state, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include "app/app_icon_choice.h"
#include "model/writing_rules.h"

namespace ink {
namespace {

TEST(WritingRulesTest, GoalTextKeepsItsNumbersInOrder)
{
    // Commas, spaces, points and letters drop out and the digits join up, so "2.5k" gives 25. A
    // superscript isn't dropped that way: "5²" gives 0, not 5. Refused differs from a plain 0:
    // 9007199254740992 fits in 64 bits but is too large to keep, while 9223372036854775808 doesn't
    // fit and reads as 0 without being refused.
    const struct
    {
        QString typed;
        qint64 goal;
        bool refused = false;
    } cases[] = {
        {"1,500", 1500},
        {"-200", 200},
        {"2.5k", 25},
        {"", 0},
        {"words", 0},
        {" 750 ", 750},
        {"12345678901234567890", 0},  // past 64 bits
        {"9,007,199,254,740,991", 9007199254740991LL},
        {"9007199254740992", 0, true}, // past what library.json gives back
        {"9223372036854775807", 0, true},
        {"9223372036854775808", 0},
        {QString::fromUtf8("١٢٣"), 0},  // digits of another script
        {QString::fromUtf8("½"), 0},    // a fraction
        {QString::fromUtf8("5²"), 0},   // a superscript
        {"007", 7},
    };
    for (const auto &c : cases) {
        const WritingRules::TypedGoal typed = WritingRules::goalFromText(c.typed);
        EXPECT_EQ(typed.goal, c.goal) << qPrintable(c.typed);
        EXPECT_EQ(typed.refused, c.refused) << qPrintable(c.typed);
    }
}

TEST(WritingRulesTest, RangesOfTheSteppers)
{
    // Sizes are held to 13 through 32; goals of 0 and -50 both rise to 50.
    EXPECT_EQ(WritingRules::clampFontSize(12), 13);
    EXPECT_EQ(WritingRules::clampFontSize(13), 13);
    EXPECT_EQ(WritingRules::clampFontSize(19), 19);
    EXPECT_EQ(WritingRules::clampFontSize(33), 32);
    EXPECT_EQ(WritingRules::steppedGoal(0), 50);
    EXPECT_EQ(WritingRules::steppedGoal(-50), 50);
    EXPECT_EQ(WritingRules::steppedGoal(100), 100);
}

TEST(WritingRulesTest, AGoalOfNothingShowsNoProgress)
{
    // The share stays between 0 and 1: 300 of 100 gives 1, and -5 gives 0. A goal of zero or less
    // has to be caught before dividing, since 0 of 0 would be NaN.
    const struct
    {
        qint64 words, goal;
        double share;
    } cases[] = {
        {500, 0, 0}, {0, 0, 0}, {500, -10, 0}, {-5, 100, 0}, {50, 100, 0.5}, {300, 100, 1},
    };
    for (const auto &c : cases) {
        const double share = WritingRules::goalShare(c.words, c.goal);
        EXPECT_EQ(share, c.share) << c.words << " of " << c.goal;
        EXPECT_FALSE(std::isnan(share));
    }
}

TEST(WritingRulesTest, FontLists)
{
    EXPECT_EQ(Fonts::uiFonts(), QStringList({"Public Sans", "Nunito", "Lexend", "Atkinson Hyperlegible"}));
    EXPECT_EQ(Fonts::writeFonts().size(), 7);
    EXPECT_EQ(Fonts::writeFonts().first(), "Courier Prime");
}

TEST(AppIconChoiceTest, OnlyTheExactRawValuesNameAChoice)
{
    EXPECT_EQ(AppIconChoices::fromRaw("red"), AppIconChoice::red);
    EXPECT_EQ(AppIconChoices::fromRaw("valentine"), AppIconChoice::valentine);
    EXPECT_EQ(AppIconChoices::fromRaw("automatic"), AppIconChoice::automatic);
    // Matching is case-sensitive. For an unknown name fromRaw gives nullopt, while fromStored
    // falls back to automatic.
    for (const QString stored : {"Red", "RED", "", "Valentine", "blue"}) {
        EXPECT_EQ(AppIconChoices::fromRaw(stored), std::nullopt) << qPrintable(stored);
        EXPECT_EQ(AppIconChoices::fromStored(stored), AppIconChoice::automatic) << qPrintable(stored);
    }
    for (AppIconChoice choice : AppIconChoices::all())
        EXPECT_EQ(AppIconChoices::fromRaw(AppIconChoices::rawValue(choice)), choice);
}

TEST(AppIconChoiceTest, ValentineShowsWhenChosenOrWhenDarkFollowsIt)
{
    // The flag matters for automatic alone: red ignores true and valentine ignores false.
    EXPECT_FALSE(AppIconChoices::showsValentine(AppIconChoice::automatic, false));
    EXPECT_TRUE(AppIconChoices::showsValentine(AppIconChoice::automatic, true));
    EXPECT_FALSE(AppIconChoices::showsValentine(AppIconChoice::red, true));
    EXPECT_TRUE(AppIconChoices::showsValentine(AppIconChoice::valentine, false));
}

} // namespace
} // namespace ink

/*
 * Checks how typed text sounds and how it is paced, without a window or a timer. One function
 * gives a character its key sound or none, another turns a random number into a pause factor, and
 * a third splits a string into the units a reader sees as characters. Each is tested apart;
 * unitRandom is held to the same 0 to 1 range that pauseFactor is tried with.
 */
#include <gtest/gtest.h>

#include "theme/graphemes.h"
#include "theme/typed_text_rhythm.h"

using namespace ink;

TEST(TypedTextRhythm, EachCharacterStrikesItsOwnKey)
{
    // The number in a name is the first UTF-16 unit times 37, modulo 17: "a" is 97, 97 * 37 = 3589
    // and 3589 % 17 = 2, hence k2. A null name means silence.
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"a", "k2"},   {u"A", "k8"},  {u"0", "k8"}, {u" ", "space"}, {u"\n", nullptr},
        {u"\t", nullptr}, {u"\u00a0", nullptr}, {u"\u2003", nullptr}, {u"e\u0301", "k14"},
        {u"\U0001F44D\U0001F3FD", "k15"}, // its first code unit, 0xD83D, strikes the key
    };
    for (const auto &[text, name] : cases) {
        const QString character = QString::fromUtf16(text);
        const auto sound = TypedTextRhythm::keySoundName(character);
        if (name)
            EXPECT_EQ(sound, std::optional<QString>(QString::fromLatin1(name))) << character.toStdString();
        else
            EXPECT_EQ(sound, std::nullopt) << character.toStdString();
    }
    // The range ends before the surrogates, which begin at 0xd800 and are no characters on their
    // own.
    for (int unit = 33; unit < 0xd800; unit += 97) {
        const auto sound = TypedTextRhythm::keySoundName(QString(QChar(unit)));
        if (!sound)
            continue;
        EXPECT_EQ(*sound, QStringLiteral("k%1").arg(unit * 37 % 17));
    }
}

TEST(TypedTextRhythm, PausesAreLongerAfterASpace)
{
    EXPECT_DOUBLE_EQ(TypedTextRhythm::pauseFactor(QStringLiteral(" "), 0.5), 1.6);
    EXPECT_DOUBLE_EQ(TypedTextRhythm::pauseFactor(QStringLiteral("a"), 0), 0.7);
    EXPECT_DOUBLE_EQ(TypedTextRhythm::pauseFactor(QStringLiteral("a"), 1), 1.3);
    // A line break takes a random pause, not the space's.
    EXPECT_DOUBLE_EQ(TypedTextRhythm::pauseFactor(QStringLiteral("\n"), 0.5), 1.0);
    // a, b, space, c at speed 0.1: between 0.37 and 0.55 seconds of pauses in all.
    const auto total = [](double r) {
        // The space adds 0.16 whatever r is; the three letters add 0.07 each at r = 0 and 0.13
        // each at r = 1.
        double sum = 0;
        for (const char *c : {"a", "b", " ", "c"})
            sum += 0.1 * TypedTextRhythm::pauseFactor(QString::fromLatin1(c), r);
        return sum;
    };
    EXPECT_NEAR(total(0), 0.37, 1e-9);
    EXPECT_NEAR(total(1), 0.55, 1e-9);
    for (int i = 0; i < 1000; ++i) {
        const double r = TypedTextRhythm::unitRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 1);
    }
}

TEST(Graphemes, KeepsCombinedCharactersTogether)
{
    EXPECT_EQ(graphemes(QString()), QStringList());
    EXPECT_EQ(graphemes(QStringLiteral("ab c")), QStringList({"a", "b", " ", "c"}));
    // Seven UTF-16 units make three graphemes: the accented e, the t, and the thumb with its skin
    // tone.
    EXPECT_EQ(graphemes(QString::fromUtf16(u"e\u0301t\U0001F44D\U0001F3FD")).size(), 3);
}

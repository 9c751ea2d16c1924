/*
 * Checks the small text functions: ids, word counts, hash stamps, tags, initials, hues and number
 * formatting, mostly with tables of inputs and expected results. The incremental word count is
 * compared with a full count instead, so it relies on the WordCount table for what a word is.
 * Tests that change the clock or the default locale put them back before they end.
 */
#include "model/scene.h"
#include "model/text_helpers.h"
#include "platform/clock.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ink;

TEST(TextHelpers, UidIsTwelveBase36CharactersEndingInTheClock)
{
    // Both ids are made at the same moment, so they must share the five digits taken from the
    // time, and only the first seven characters can tell them apart.
    Clock::setForTesting([] { return qint64(1700000000123); });
    const QString a = uid();
    const QString b = uid();
    Clock::setForTesting({});
    static const QRegularExpression shape(QStringLiteral("^[0-9a-z]{12}$"));
    EXPECT_TRUE(shape.match(a).hasMatch()) << a.toStdString();
    // 1700000000123 in base 36 is "loyw3v5n", of which the last five digits stay.
    EXPECT_EQ(a.right(5), QString("w3v5n"));
    EXPECT_EQ(b.right(5), a.right(5));
    EXPECT_NE(a.left(7), b.left(7));
}

TEST(TextHelpers, WordCount)
{
    // Words are runs between whitespace, so a lone "--" counts as one. No-break, ideographic and
    // paragraph separators split words, as does U+FEFF, but the zero-width space U+200B does not.
    const struct
    {
        QString text;
        qint64 words;
    } cases[] = {
        {"", 0},
        {"  \n\n \t ", 0},
        {"one   \t\ntwo", 2},
        {QString("one") + QChar(0xFEFF) + "two", 2},
        {QString("one") + QChar(0x200B) + "two", 1},
        {QString("one") + QChar(0x00A0) + "two" + QChar(0x3000) + "three" + QChar(0x2029) + "four", 4},
        {"  leading and trailing  ", 3},
        {"don't -- stop", 3},
        {QString::fromUtf8("😀 emoji"), 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordCount(c.text), c.words) << c.text.toStdString();
}

TEST(TextHelpers, WordCountAfterAnEditAtTheEnd)
{
    struct Case {
        const char *before;
        const char *text;
    };
    // Besides plain typing and deleting at the end, the table has an unchanged text, swapped words
    // and a change at both ends, where little or nothing is shared.
    const Case cases[] = {
        {"", "one"},            {"one", "one two"},       {"one", "ones"},          {"one ", "one two"},
        {"one two", "one"},     {"one two", "one tw"},    {"one two", "one "},      {"one two", ""},
        {"one\ttwo", "one\t"}, {"one two", "one two"},   {"one two", "two one"},   {"one two", "une two three"},
        {"a b c", "a b"},       {"a\u2003", "a\u2003b"}, {"a\u00a0b", "a\u00a0"}, {"x", "x\u00a0\u00a0y"},
    };
    for (const Case &c : cases) {
        const QString before = QString::fromUtf8(c.before), text = QString::fromUtf8(c.text);
        EXPECT_EQ(wordCountAfter(before, wordCount(before), text), wordCount(text)) << c.before << " -> " << c.text;
    }
}

// Keys, deletions, pastes and undos land anywhere in a scene: the count after
// each agrees with counting the whole text.
TEST(TextHelpers, WordCountAfterAnEditAnywhere)
{
    struct Case {
        const char *before;
        const char *text;
    };
    // Many of these edits join or split words: "one two" to "onetwo" goes from 2 to 1 and "ab" to
    // "a b" from 1 to 2, while doubling a space changes nothing.
    const Case cases[] = {
        {"one two", "one  two"},        {"one two", "onetwo"},          {"one two", "one x two"},
        {"one\ntwo\nthree", "one\nthree"}, {"aaa aaa", "aaaa aaa"},      {"a a a", "a  a"},
        {"one two three", "one TWO three"}, {"x y", " x y"},            {" x y", "x y"},
        {"ab", "a b"},                  {"a b", "ab"},                  {"a\u00a0b", "a b"},
    };
    for (const Case &c : cases) {
        const QString before = QString::fromUtf8(c.before), text = QString::fromUtf8(c.text);
        EXPECT_EQ(wordCountAfter(before, wordCount(before), text), wordCount(text)) << c.before << " -> " << c.text;
    }
    // Random edits over a small alphabet, where shared starts and ends are
    // long and repeated letters make them ambiguous.
    const QString alphabet = QStringLiteral("ab \n");
    // The fixed seed gives the same edits on every run, so a failing one can be reproduced.
    QRandomGenerator random(7);
    // bounded excludes its upper limit, so the + 1 allows lengths from 0 up to and including most.
    const auto piece = [&](int most) {
        QString text;
        for (int n = random.bounded(most + 1); n > 0; --n)
            text += alphabet[random.bounded(int(alphabet.size()))];
        return text;
    };
    // Replaces cut characters at position at with up to four new ones. For "ab ab", at 2 and cut 1
    // with nothing inserted give "abab", taking the count from 2 to 1. at may equal the length,
    // which appends.
    for (int i = 0; i < 5000; ++i) {
        const QString before = piece(12);
        const qsizetype at = random.bounded(int(before.size()) + 1);
        const qsizetype cut = random.bounded(int(before.size() - at) + 1);
        const QString text = before.left(at) + piece(4) + before.mid(at + cut);
        // An assertion, so the first mismatch ends the loop instead of flooding the log.
        ASSERT_EQ(wordCountAfter(before, wordCount(before), text), wordCount(text))
            << before.toStdString() << " -> " << text.toStdString();
    }
}

TEST(TextHelpers, H32)
{
    EXPECT_EQ(h32(""), "ztntfp0");
    EXPECT_EQ(h32("abc"), "7aigaz3");
    // The hash ends with the text's length in base 36: 40 is 36 + 4, written "14". Length is in
    // UTF-16 units, so the emoji below counts as two and gives 3.
    EXPECT_TRUE(h32(QString(40, 'x')).endsWith("14"));
    EXPECT_TRUE(h32(QString::fromUtf8("a😀")).endsWith("3"));
}

TEST(TextHelpers, SceneHasHTMLOnlyWhileTheStampMatches)
{
    Scene s;
    s.text = "The harbor";
    s.html = "<p>The harbor</p>";
    EXPECT_FALSE(s.hasHTML()); // no stamp
    s.hh = h32(s.text);
    EXPECT_TRUE(s.hasHTML());
    // One letter changes but the length does not, so the hashed content has to catch it.
    s.text = "The harbot";
    EXPECT_FALSE(s.hasHTML());
    s.text = "The harbor";
    s.html = "";
    EXPECT_FALSE(s.hasHTML());
}

TEST(TextHelpers, TagsOf)
{
    // Tags are lowercased, listed in order of first appearance and without repeats. Hyphens,
    // underscores and digits belong to a tag, and the # may follow a letter directly, as in a#b.
    EXPECT_EQ(tagsOf("Meet #Tobias at the #harbor; #tobias again, #half-moon_2 and a#b"),
              (QStringList{"tobias", "harbor", "half-moon_2", "b"}));
    EXPECT_TRUE(tagsOf("a lone # sign").isEmpty());
    EXPECT_EQ(tagsOf("##x"), QStringList{"x"});
    EXPECT_EQ(tagsOf(QString::fromUtf8("#Émile #ÉMILE #日本")), (QStringList{QString::fromUtf8("émile"), QString::fromUtf8("日本")}));
}

TEST(TextHelpers, Initials)
{
    // The first two words count and further ones are ignored. In the last case the accent is a
    // separate combining character that must stay with its letter.
    const struct
    {
        QString name;
        QString expected;
    } cases[] = {
        {"maren holt", "MH"},
        {"anna maria lopez", "AM"},
        {"   padded \n name  ", "PN"},
        {"solo", "S"},
        {"", "?"},
        {" \t\n", "?"},
        {QString::fromUtf8("e\xCC\x81mile zola"), QString::fromUtf8("E\xCC\x81Z")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(initials(c.name), c.expected) << c.name.toStdString();
}

TEST(TextHelpers, HueOf)
{
    EXPECT_EQ(hueOf("abc"), 234);
    EXPECT_EQ(hueOf(""), 0);
    // A long run of the highest code unit pushes the sum up; the hue must still land in 0 to 359
    // and not turn negative.
    const int hue = hueOf(QString(500, QChar(0xFFFF)));
    EXPECT_GE(hue, 0);
    EXPECT_LT(hue, 360);
}

TEST(TextHelpers, RoundWords)
{
    // Below 1000 the result is the nearest hundred but at least 100, so 949 gives 900 and -500
    // gives 100. From 1000 on it is the nearest thousand, halves going up: 1499 gives 1000, 1500
    // gives 2000.
    const qint64 cases[][2] = {{0, 100},      {49, 100},     {150, 200},    {949, 900},
                               {950, 1000},   {999, 1000},   {1000, 1000},  {1499, 1000},
                               {1500, 2000},  {-500, 100},   {80499, 80000}, {80500, 81000}};
    for (const auto &c : cases)
        EXPECT_EQ(roundWords(c[0]), c[1]) << c[0];
    // Rounding up at the top of the range must not wrap around to a negative number.
    EXPECT_GT(roundWords(std::numeric_limits<qint64>::max()), 0);
}

TEST(TextHelpers, FmtGroupsWithCommasWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default. German groups digits with periods,
    // so a fmt that followed the default would give "1.234.567".
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(fmt(1234567), "1,234,567");
    EXPECT_EQ(fmt(-1234), "-1,234");
    EXPECT_EQ(fmt(999), "999");
    EXPECT_EQ(fmt(0), "0");
    QLocale::setDefault(saved);
}

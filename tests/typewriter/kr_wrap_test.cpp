/*
 * Checks line wrapping from two sides: krWrap against a table of expected lines, and KRKeptWrap,
 * which carries work over from call to call, against krWrap. After each key typed or taken back
 * the two must give the same lines, so the kept wrap needs no expected lines of its own. The last
 * test reads laidOut() to see how much of a text was laid out again.
 */
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "typewriter/kr_wrap.h"

using namespace ink;

namespace {

struct WrapCase {
    const char *name;
    QString text;
    int width;
    QStringList lines;
};

// Types `keys` one by one, '<' taking the last code unit back, and checks the kept wrap against a wrap afresh at every key.
void expectKeptWrapTypedKeyByKey(KRKeptWrap &kept, QString text, const QString &keys, int width, const char *name)
{
    // The start text goes in before the first key, so the keys have a kept wrap to build on. A
    // failed ASSERT leaves only this helper; the caller goes on with its next case.
    ASSERT_EQ(kept.wrap(text, width), krWrap(text, width)) << name << ": " << qPrintable(text);
    for (const QChar key : keys) {
        if (key == u'<')
            text.chop(text.isEmpty() ? 0 : 1);
        else
            text += key;
        ASSERT_EQ(kept.wrap(text, width), krWrap(text, width)) << name << ": " << qPrintable(text);
    }
}

}  // namespace

TEST(KRWrapTest, EdgeTable)
{
    const QString eAcute = QStringLiteral("e\u0301");
    // White space that does not fit is dropped as a whole run: two letters and three spaces pass
    // width 4, which leaves "ab" and an empty line. A tab counts four columns, so after eight
    // letters it reaches 12, passes 10 and goes too.
    const WrapCase cases[] = {
        {"empty text", "", 60, {""}},
        {"word then line break", "abc\n", 60, {"abc", ""}},
        {"space at the break vanishes", "abcd abc", 4, {"abcd", "abc"}},
        {"line of exactly the width", "ab cd", 5, {"ab cd"}},
        {"long word cut into whole lines", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"short word keeps its space", "ab abcdefghij", 4, {"ab ", "abcd", "efgh", "ij"}},
        {"tab as four spaces", "ab\tc", 10, {"ab    c"}},
        {"tab that does not fit", "abcdefgh\tc", 10, {"abcdefgh", "c"}},
        {"leading spaces kept", "  word", 10, {"  word"}},
        {"trailing spaces that do not fit", "ab   ", 4, {"ab", ""}},
        {"leading spaces that do not fit", "      ab", 4, {"", "ab"}},
        {"width zero wraps as one", "ab", 0, {"a", "b"}},
        {"negative width wraps as one", "ab", -3, {"a", "b"}},
        {"combining accent is one column", eAcute + eAcute + eAcute + eAcute + eAcute, 4,
         {eAcute + eAcute + eAcute + eAcute, eAcute}},
        {"emoji with modifier is one column", QStringLiteral("ab\U0001F44D\U0001F3FDc"), 4,
         {QStringLiteral("ab\U0001F44D\U0001F3FDc")}},
        {"empty paragraphs between feeds", "a\n\nb", 10, {"a", "", "b"}},
        {"no-break space is white space", QStringLiteral("ab\u00a0cd"), 3, {QStringLiteral("ab\u00a0"), "cd"}},
    };
    for (const WrapCase &c : cases)
        EXPECT_EQ(krWrap(c.text, c.width), c.lines) << c.name;
}

TEST(KRWrapTest, KeptWrapTypedKeyByKeyEqualsWrap)
{
    // At width 8 "abcd efg" just fits and the h makes nine columns, so the word leaves its line.
    // Taking letters back from "abcd efghij" crosses the same limit the other way, and an earlier
    // line has to change again.
    const struct {
        const char *name;
        QString start;
        QString keys;
        int width;
    } cases[] = {
        {"words past many lines", "", "the rain had not stopped and the sea kept its counsel while she wrote", 10},
        {"a word that no longer fits moves down", "abcd ef", "ghij", 8},
        {"a word taken back moves up again", "abcd efghij", "<<<<", 8},
        {"spaces at the break", "abcd", "     e  f   ", 5},
        {"spaces that fit then do not", "ab ", "   <<< c", 4},
        {"a space typed where a word was", "abc d", "< e", 4},
        {"a word longer than the line", "ab ", "cdefghijklmnopq<<<<<<<<<<< r", 4},
        {"a long word right after a break", "abcd ", "efghijkl<<<<<<<<<", 4},
        {"the whole text taken back", "ab cd ef", "<<<<<<<<<<gh ij", 3},
        {"line feeds typed and taken back", "one two", "\nthree\n\n<<four", 6},
        {"a tab at the break", "abcde", "\tf<<\t\tg", 8},
        {"a combining accent on a word's first letter", "ab ", QStringLiteral("e\u0301f e\u0301"), 3},
        {"white space with an accent", "ab", QStringLiteral(" \u0301c"), 3},
        {"an emoji after a space", "ab ", QStringLiteral("\U0001F44D\U0001F3FDcd"), 3},
        {"a width of one", "", "ab c<d", 1},
    };
    for (const auto &c : cases) {
        KRKeptWrap kept;
        expectKeptWrapTypedKeyByKey(kept, c.start, c.keys, c.width, c.name);
    }
}

TEST(KRWrapTest, KeptWrapEqualsWrapOnRandomEdits)
{
    QRandomGenerator random(27);
    // '<' takes back only among the keys; in the start text it is an ordinary character. The
    // accent is drawn on its own, so it can follow a space, a line feed or nothing.
    const QString alphabet = QStringLiteral("abcdefg  \t\n\ne\u0301xyz<<<");
    // One object serves all rounds, so each later round starts on what an unrelated text left
    // behind.
    KRKeptWrap kept;
    for (int round = 0; round < 400; ++round) {
        QString text;
        const int length = int(random.bounded(120));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        // The upper bound is exclusive: widths run from -1 to 13, and both -1 and 0 wrap as one.
        const int width = int(random.bounded(-1, 14));
        QString keys;
        for (int i = 0; i < 30; ++i)
            keys += alphabet.at(random.bounded(alphabet.size()));
        expectKeptWrapTypedKeyByKey(kept, text, keys, width, "random");
    }
}

TEST(KRWrapTest, KeptWrapLaysOutOnlyTheEndOfAText)
{
    const QString paragraph = QStringLiteral("she walked along the harbour at dawn and looked back ").repeated(40);
    KRKeptWrap kept;
    // The heading is 12 code units with its line feed and the paragraph 53 * 40 = 2120, so a whole
    // layout counts 2132.
    kept.wrap(QStringLiteral("Chapter one\n") + paragraph, 60);
    EXPECT_EQ(kept.laidOut(), paragraph.size() + 12) << "a text first seen is laid out whole";
    kept.wrap(QStringLiteral("Chapter one\n") + paragraph + QStringLiteral("she"), 60);
    EXPECT_LE(kept.laidOut(), 60) << "a word typed on lays out the last line at most";
    kept.wrap(QStringLiteral("Chapter one\n") + paragraph, 60);
    EXPECT_LE(kept.laidOut(), 120) << "a word taken back lays out the last two lines at most";
    // "one" and "two" are equally long, so only the characters tell this text from the one before.
    kept.wrap(QStringLiteral("Chapter two\n") + paragraph, 60);
    EXPECT_EQ(kept.laidOut(), paragraph.size() + 12) << "a change at the start lays out the whole text";
    kept.wrap(QStringLiteral("Chapter two\n") + paragraph, 40);
    EXPECT_EQ(kept.laidOut(), paragraph.size() + 12) << "a new width lays out the whole text";
}

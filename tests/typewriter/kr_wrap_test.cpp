#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "typewriter/kr_machine.h"
#include "typewriter/kr_wrap.h"

using namespace ink;

namespace {

struct WrapCase {
    const char *name;
    QString text;
    int width;
    QStringList lines;
};

}  // namespace

TEST(KRWrapTest, EdgeTable)
{
    const QString eAcute = QStringLiteral("e\u0301");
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

TEST(KRWrapTest, MachineWrapEqualsWrapOnRandomTexts)
{
    QRandomGenerator random(27);
    const QString alphabet = QStringLiteral("abcdefg  \t\n\ne\u0301xyz");
    KRMachine machine;
    for (int round = 0; round < 400; ++round) {
        QString text;
        const int length = int(random.bounded(120));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        const int width = int(random.bounded(-1, 14));
        EXPECT_EQ(machine.wrap(text, width), krWrap(text, width)) << qPrintable(text) << " at " << width;
        // Typing on: the same head, a longer tail.
        const QString typed = text + QStringLiteral("more words");
        EXPECT_EQ(machine.wrap(typed, width), krWrap(typed, width)) << qPrintable(typed);
    }
}

TEST(KRWrapTest, MachineWrapKeepsTheHeadUntilItChanges)
{
    KRMachine machine;
    machine.wrap(QStringLiteral("first line\nsecond"), 20);
    ASSERT_TRUE(machine.wrapCache);
    const QStringList headLines = machine.wrapCache->lines;
    // The same head at the same width is not wrapped again: the cached list is shared, not rebuilt.
    machine.wrap(QStringLiteral("first line\nsecond and more"), 20);
    EXPECT_TRUE(machine.wrapCache->lines.isSharedWith(headLines));
    machine.wrap(QStringLiteral("first line\nsecond"), 5);
    EXPECT_EQ(machine.wrapCache->cols, 5);
    EXPECT_EQ(machine.wrapCache->lines, QStringList({"first", "line"}));
    machine.wrap(QStringLiteral("First line\nsecond"), 5);
    EXPECT_EQ(machine.wrapCache->head, QStringLiteral("First line\n"));
}

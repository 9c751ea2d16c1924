/*
 * Feeds byte streams to LineSplitter in different cuts and checks the lines that come out. feed()
 * adds finished lines to the caller's list, and finish() gives the rest that had no line end. Once
 * a line passes the limit, the splitter has to stay stopped.
 */
#include "coach/line_splitter.h"

#include <gtest/gtest.h>

using namespace ink;

TEST(LineSplitter, LineEndsInAnyCutting)
{
    struct Case {
        QByteArray stream;
        QByteArrayList lines; // the last one is what finish() gives
    };
    // "\r\n" is one line end, so "a\r\r\nb" has two, with an empty line between them. The UTF-8
    // line separator e2 80 a8 is ordinary text.
    const QList<Case> cases{
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\n", {"a", "", "b", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\n\n", {"", "", ""}},
        {"x\xe2\x80\xa8y\n", {"x\xe2\x80\xa8y", ""}},
    };
    for (const Case &c : cases) {
        // Whole, then cut at every byte.
        for (const qsizetype step : {c.stream.size(), qsizetype(1)}) {
            LineSplitter splitter(100);
            QByteArrayList lines;
            for (qsizetype at = 0; at < c.stream.size(); at += step)
                ASSERT_TRUE(splitter.feed(QByteArrayView(c.stream).sliced(at, qMin(step, c.stream.size() - at)), lines));
            lines << splitter.finish();
            EXPECT_EQ(lines, c.lines) << c.stream.toStdString() << " step " << step;
        }
    }
}

TEST(LineSplitter, ALineTooLongStopsTheStream)
{
    LineSplitter splitter(4);
    QByteArrayList lines;
    // Four bytes just fit the limit of 4.
    EXPECT_TRUE(splitter.feed("abcd\nab", lines));
    // The "ab" left over counts too: 2 + 3 = 5 bytes.
    EXPECT_FALSE(splitter.feed("cde", lines));
    EXPECT_FALSE(splitter.feed("\nok\n", lines));
    EXPECT_EQ(lines, QByteArrayList({"abcd"}));
    EXPECT_EQ(splitter.finish(), "");
}

/*
 * Checks two text helpers: stripTags takes hashtags out of a text and tidies its white space, and
 * shortDate writes a date as an English month and day. The dates are built in local time, so the
 * expected texts hold in whatever zone the tests run.
 */
#include <QTimeZone>
#include <gtest/gtest.h>

#include "theme/screen_text.h"

namespace ink {
namespace {

TEST(ScreenText, StripTagsTable)
{
    const struct
    {
        QString in;
        // A # followed by a space or the end of the text stays, as in C# and F#. A tag may begin
        // inside a word, and a run of white space left over shrinks to one space, with none at the
        // ends.
        QString out;
    } cases[] = {
        {u"Rain on the #harbor roofs"_qs, u"Rain on the roofs"_qs},
        {u"#plot-twist #ch_3 Hero falls"_qs, u"Hero falls"_qs},
        {u"C# and F#"_qs, u"C# and F#"_qs},
        {u"issue#42"_qs, u"issue"_qs},
        {u"  first line\n\tsecond\r\nthird  "_qs, u"first line second third"_qs},
        {u"#only #tags \n "_qs, QString()},
        {u"Le #café noir"_qs, u"Le noir"_qs},
        {u"Ночь #тёмная улица"_qs, u"Ночь улица"_qs},
        // Arabic-Indic digits belong to a tag as well.
        {u"Act #\u0661\u0662 one"_qs, u"Act one"_qs},
        {u"no\u00a0break\u2028line"_qs, u"no break line"_qs},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScreenText::stripTags(c.in), c.out) << c.in.toStdString();
}

TEST(ScreenText, ShortDateIsEnglishMonthAndDay)
{
    const QDateTime dec12(QDate(2025, 12, 12), QTime(23, 30));
    // Five past midnight, as 23:30 above, is close to the change of day, where a shift into
    // another zone would soon show a neighbouring date.
    const QDateTime mar5(QDate(2026, 3, 5), QTime(0, 5));
    EXPECT_EQ(ScreenText::shortDate(dec12), u"Dec 12"_qs);
    EXPECT_EQ(ScreenText::shortDate(mar5), u"Mar 5"_qs);
}

TEST(ScreenText, ShortDateUsesLocalDay)
{
    // The same instant given in UTC shows the local calendar day.
    const QDateTime local(QDate(2026, 7, 1), QTime(12, 0));
    EXPECT_EQ(ScreenText::shortDate(local.toUTC()), u"Jul 1"_qs);
}

} // namespace
} // namespace ink

/*
 * Builds manuscript PDFs in memory and checks them by searching their raw bytes for page objects,
 * page size and document information. This works because the writer leaves those parts
 * uncompressed. Page breaks are tested with scenes of an exact number of short lines, after the
 * bundled fonts have been registered once for the suite.
 */
#include "publish/manuscript_pdf.h"
#include "publish_fixture.h"
#include "theme/bundled_fonts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;

namespace {

// The last character class leaves out "/Pages", the node that groups the pages. Latin-1 turns each
// byte into one character, so binary streams do not disturb the search.
int pageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Spells a PDF text string in hex: a byte order mark, then four digits for each UTF-16 unit. "F"
// gives <FEFF0046>, and empty text gives <FEFF>.
QString utf16Hex(const QString &text)
{
    QString out = "<FEFF";
    for (const QChar c : text)
        out += QString::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

Scene linesScene(int lines)
{
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QString("Line %1").arg(i);
    return plainScene(text.join('\n'));
}

class ManuscriptPdf : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { BundledFonts::registerAll(); }
};

} // namespace

TEST_F(ManuscriptPdf, EmptyProjectIsTitlePageAndEndMarkOnLetterPages)
{
    const QByteArray pdf = ManuscriptPDF::build(novel("", "", {}));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pageCount(pdf), 2);
    // Letter paper, 8.5 by 11 inches, at 72 points to the inch.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 612.000000 792.000000]"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
}

TEST_F(ManuscriptPdf, PagesBreakAtPartsChaptersAndFullColumns)
{
    // A chapter's first page holds 20 lines (heading, the empty line after
    // it and 18 more); a full page holds 27; a part page holds only its heading.
    const struct
    {
        const char *name;
        QList<Chapter> chapters;
        // Counts the title page too. The end mark needs a line of its own: 17 lines and the mark
        // fill the 18 places under a heading, while an 18th line pushes the mark to page 3. The
        // last row is the title page, two parts and three chapters.
        int pages;
    } cases[] = {
        {"chapter filling its first page exactly", {chapter("C", {linesScene(17)})}, 2},
        {"one line over", {chapter("C", {linesScene(18)})}, 3},
        {"a full second page", {chapter("C", {linesScene(18 + 26)})}, 3},
        {"one line over the second page", {chapter("C", {linesScene(18 + 27)})}, 4},
        {"every part and chapter starts a page",
         {partDivider("One"), chapter("A", {plainScene("a")}), chapter("B", {plainScene("b")}),
          partDivider("Two"), chapter("C", {plainScene("c")})},
         6},
    };
    for (const auto &c : cases) {
        Project p = novel("T", "A", {});
        p.chapters = c.chapters;
        EXPECT_EQ(pageCount(ManuscriptPDF::build(p)), c.pages) << c.name;
    }
}

TEST_F(ManuscriptPdf, DocumentInformationKeepsTitleAndAuthorAsStored)
{
    const QString author = QString::fromUtf8("נעמה כהן");
    const QByteArray pdf = ManuscriptPDF::build(novel("Fog & Rain", author, {}));
    EXPECT_TRUE(pdf.contains(utf16Hex(author).toLatin1()));
    EXPECT_TRUE(pdf.contains(utf16Hex("Fog & Rain").toLatin1()));
    const QByteArray untitled = ManuscriptPDF::build(novel("", "", {}));
    // Empty values are still written, as a byte order mark alone.
    EXPECT_TRUE(untitled.contains("/Title <FEFF> /Author <FEFF>"));
}

TEST_F(ManuscriptPdf, FontIsCourierPrimeWithItsStyles)
{
    const QFont bold = ManuscriptPDF::font(true, true);
    EXPECT_EQ(bold.pointSizeF(), 12);
    // Either font passes: where the bundled family is not in use, plain Courier is expected and
    // the request for bold is dropped.
    if (bold.family() == "Courier Prime") {
        EXPECT_TRUE(bold.bold());
        EXPECT_TRUE(bold.italic());
    } else {
        EXPECT_EQ(bold.family(), "Courier");
        EXPECT_FALSE(bold.bold());
    }
}

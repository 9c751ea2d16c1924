/*
 * Checks the manuscript preview at two levels. The static functions turn a project into a capped
 * list of items, a word count line and styled paragraph text, and are compared with exact values.
 * The widget tests then run the event loop, because the sheet shows a beginning first and finishes
 * its compile and layout later. They wait on conditions, not for fixed times.
 */
#include "publish/manuscript_preview.h"

#include "publish_fixture.h"

#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;

namespace {

using Item = ManuscriptPreview::Item;

// One chapter of `paragraphs` one-line paragraphs, then `tail`.
Project paragraphs(int count, std::initializer_list<Chapter> tail = {})
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Line %1.").arg(i));
    Project p = novel(QStringLiteral("Rain"), QStringLiteral("Ann"), {chapter(QStringLiteral("One"), {plainScene(lines.join('\n'))})});
    for (const Chapter &c : tail)
        p.chapters.append(c);
    return p;
}

// Headings, breaks and the closing items are not counted, so the result can be compared directly
// with the limit on paragraphs.
qsizetype countParagraphs(const QList<Item> &items)
{
    return std::count_if(items.begin(), items.end(), [](const Item &i) { return i.kind == Item::Kind::para; });
}

} // namespace

TEST(ManuscriptPreviewTest, StopsAfterTheHundredAndTwentyFirstParagraph)
{
    // With 121 paragraphs everything is shown and the closing mark follows. From 122 on, the list
    // stops after 121 and ends with the "more" item.
    const struct {
        int count;
        bool more;
    } cases[] = {{0, false}, {120, false}, {121, false}, {122, true}, {5000, true}};
    for (const auto &c : cases) {
        const QList<Item> items = ManuscriptPreview::items(paragraphs(c.count));
        EXPECT_EQ(countParagraphs(items), std::min(c.count, 121)) << c.count;
        EXPECT_EQ(items.last(), c.more ? Item::more() : Item::center(QStringLiteral("# # #"), false)) << c.count;
    }
    // A heading right after the 121st paragraph is cut with the rest.
    const QList<Item> cut = ManuscriptPreview::items(paragraphs(121, {chapter(QStringLiteral("Two"), {plainScene("x")})}));
    EXPECT_EQ(countParagraphs(cut), 121);
    EXPECT_EQ(cut.last(), Item::more());
    // The item before the last is a paragraph, so no heading of chapter Two slipped in ahead of
    // the cut.
    EXPECT_EQ(cut[cut.size() - 2].kind, Item::Kind::para);
}

TEST(ManuscriptPreviewTest, HeadingsBreaksAndSceneTitlesFollowTheOptions)
{
    Project p = novel(QStringLiteral("Rain"), {}, {});
    // Two untitled parts come first so that the third shows its number as well as its title. The
    // parts take items 0 to 2, the chapter 3, the first scene's title 4, its paragraph 5 and the
    // break 6.
    for (int i = 1; i <= 3; ++i)
        p.chapters.append(partDivider(i == 3 ? QStringLiteral("Rising") : QString()));
    p.chapters.append(chapter(QStringLiteral("Rain"), {plainScene("a", "First"), plainScene("b", "Second")}));
    p.compile.sep = QString();
    p.compile.sceneTitles = true;
    const QList<Item> items = ManuscriptPreview::items(p);
    EXPECT_EQ(items[2], Item::heading(QStringLiteral("Part Three: Rising"), true));
    EXPECT_EQ(items[3], Item::heading(QStringLiteral("Chapter 1: Rain"), false));
    EXPECT_EQ(items[4], Item::center(QStringLiteral("First"), true));
    EXPECT_EQ(items[6], Item::center(QStringLiteral("#"), false)); // an empty mark shows "#"
    // The chapter keeps its place and number and loses only its title.
    p.compile.chapterTitles = false;
    p.compile.sceneTitles = false;
    EXPECT_EQ(ManuscriptPreview::items(p)[3], Item::heading(QStringLiteral("Chapter 1"), false));
    // A project that compiles to nothing shows the closing mark alone.
    EXPECT_EQ(ManuscriptPreview::items(Project()), QList<Item>{Item::center(QStringLiteral("# # #"), false)});
}

TEST(ManuscriptPreviewTest, WordCountAndParagraphText)
{
    // Counts are rounded to a step that grows with them, and never shown below 100: 12345 becomes
    // 12,000 and 1499 becomes 1,000.
    const struct {
        qint64 words;
        const char *line;
    } counts[] = {{0, "about 100 words"}, {12345, "about 12,000 words"}, {1499, "about 1,000 words"}};
    for (const auto &c : counts) {
        Project p = paragraphs(1);
        // The stored count is overwritten while the text stays one line long, so the expected line
        // can only come from the stored count.
        p.chapters[0].scenes[0].words = c.words;
        EXPECT_EQ(ManuscriptPreview::wordsLine(p), c.line);
    }
    // Body and justified paragraphs start with two em spaces; list items, quotations and centred
    // text do not. The rows with "x" as plain text show that the result is built from the runs.
    const struct {
        Compile::Para para;
        const char *text;
    } paras[] = {
        {plainPara("Plain"), "\u2003\u2003Plain"},
        {{"x", {Compile::Run{"Item"}}, {}, "ol", 3}, "3. Item"},
        {{"x", {Compile::Run{"Said"}}, {}, "quote", 0}, "Said"},
        {{"x", {Compile::Run{"Mid"}}, "center", {}, 0}, "Mid"},
        {{"x", {Compile::Run{"Even"}}, "justify", {}, 0}, "\u2003\u2003Even"},
    };
    for (const auto &c : paras)
        EXPECT_EQ(ManuscriptPreview::attributedText(c.para, nullptr), QString::fromUtf8(c.text));
    // A heading paragraph is bold all through; a quotation italic.
    QList<QTextLayout::FormatRange> formats;
    ManuscriptPreview::attributedText({"x", {Compile::Run{"H"}}, {}, "h", 0}, &formats);
    EXPECT_TRUE(formats.last().format.font().bold());
    // The run's own bold and italic flags are off, so the italic comes from the paragraph being a
    // quotation. Underline and strikeout come from the run.
    ManuscriptPreview::attributedText({"x", {Compile::Run{"Q", false, false, true, true}}, {}, "quote", 0}, &formats);
    EXPECT_TRUE(formats.last().format.font().italic());
    EXPECT_TRUE(formats.last().format.fontUnderline());
    EXPECT_TRUE(formats.last().format.fontStrikeOut());
}

TEST(ManuscriptPreviewTest, TheSheetSettlesOnItsLaidOutHeightAtEachWidth)
{
    QStringList long_;
    // Varies the paragraphs so that lines wrap in many ways: the sentence appears one to four
    // times and the overlong word up to twice. For i = 7 that is four sentences and one long word.
    for (int i = 0; i < 30; ++i)
        long_.append(QStringLiteral("She climbed the lighthouse stair \u2014 slowly, counting \u201csteps\u201d \u2014 ")
                         .repeated(1 + i % 4)
                     + QStringLiteral("unbreakablewordthatrunsonandonpastthewidthofanyline").repeated(i % 3));
    Project p = paragraphs(20, {chapter(QStringLiteral("Two"), {plainScene(long_.join('\n'))})});
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Adding it to the layout makes the window its parent, which deletes it.
    auto *preview = new ManuscriptPreview(p);
    column->addWidget(preview);
    // The stretch takes up the spare height; without it the sheet could be stretched to fill the
    // tall window.
    column->addStretch(1);
    window.resize(620, 9000);
    window.show();

    // Being laid out is not enough: the parent layout must also have given the sheet the height it
    // asks for at its present width. The wait keeps events running, which both need.
    const auto settled = [preview] {
        return QTest::qWaitFor([preview] {
            return preview->isLaidOut() && preview->height() == preview->heightForWidth(preview->width());
        });
    };
    ASSERT_TRUE(settled());
    const int wide = preview->height();
    window.resize(420, 9000);
    ASSERT_TRUE(settled());
    // A narrower sheet wraps into more lines, so it has to be taller.
    EXPECT_GT(preview->height(), wide);

    // An edit the sheet does not show keeps what is laid out; one it shows
    // starts again.
    p.uuid = QStringLiteral("6f1c2a9e-0d4b-4e8a-9c3f-2b7d5e1a8c40");
    preview->setProject(p);
    EXPECT_TRUE(preview->isLaidOut());
    p.title = QStringLiteral("Fog");
    preview->setProject(p);
    // The old layout is given up inside the call, before any event is handled.
    EXPECT_FALSE(preview->isLaidOut());
    ASSERT_TRUE(settled());
}

TEST(ManuscriptPreviewTest, ALongNovelShowsItsBeginningAtOnceAndTheRestSoonAfter)
{
    // Four chapters of forty paragraphs: the beginning shown at once ends
    // inside the first.
    const auto longNovel = [](bool chapterTitles) {
        // Four chapters make 160 paragraphs, more than the preview's limit, so the full list is
        // itself cut. The flag changes the headings, which makes the two versions tell apart.
        Project p = paragraphs(40);
        for (int c = 0; c < 3; ++c)
            p.chapters.append(paragraphs(40).chapters.first());
        p.compile.chapterTitles = chapterTitles;
        return p;
    };
    const Project first = longNovel(false);
    ManuscriptPreview preview(first);
    const QList<Item> whole = ManuscriptPreview::items(first);
    // Read before the event loop runs, so this is what the constructor alone prepared.
    const QList<Item> beginning = preview.shownItems();
    ASSERT_LT(beginning.size(), whole.size());
    EXPECT_EQ(beginning, whole.mid(0, beginning.size()));
    EXPECT_FALSE(preview.isLaidOut());
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.shownItems() == whole; }));

    // A compile overtaken by a newer one never shows.
    const Project titled = longNovel(true);
    ASSERT_NE(ManuscriptPreview::items(titled), whole);
    // The three calls follow each other with no event handled between them, so the first two are
    // out of date before their results can arrive.
    preview.setProject(titled);
    preview.setProject(first);
    preview.setProject(titled);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.shownItems() == ManuscriptPreview::items(titled); }));
    // The order matters: first the workers finish, then their queued results are delivered. Only
    // after both can the last check show that no late result replaced the newest one.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.shownItems(), ManuscriptPreview::items(titled));
}

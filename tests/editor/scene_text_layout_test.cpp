// The scene's text layout: paragraphs laid out where they are looked at, the
// rest of the page's height reckoned, and every paragraph laid out as Qt's
// own document layout lays it out, to the pixel.

#include "editor/height_sums.h"
#include "editor/rich_text_display.h"
#include "editor/rich_text_document.h"
#include "editor/scene_text_layout.h"
#include "model/attributed_text.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <random>

using namespace ink;

namespace {

// The text of a scene as the editor formats it: spaced lines, room between
// paragraphs, headings, quotes with a hanging first line, alignments.
void writeScene(QTextDocument &document, int paragraphs, unsigned seed)
{
    document.setDocumentMargin(0);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(17);
    document.setDefaultFont(font);
    std::mt19937 random(seed);
    const QStringList words = QStringLiteral("the quiet harbour lamp she remembered nothing of winter and letters "
                                             "Wolkenkratzer extraordinarily a I")
                                  .split(QLatin1Char(' '));
    QTextCursor cursor(&document);
    for (int i = 0; i < paragraphs; ++i) {
        QTextBlockFormat block;
        QTextCharFormat chars;
        chars.setFont(font);
        block.setLineHeight(160, QTextBlockFormat::ProportionalHeight);
        block.setBottomMargin(i % 3 == 0 ? 12 : 4);
        int count = int(random() % 140);
        switch (i % 11) {
        case 0: { // a heading
            QFont heading = font;
            heading.setPixelSize(30);
            heading.setBold(true);
            chars.setFont(heading);
            block.setAlignment(Qt::AlignHCenter);
            block.setTopMargin(24);
            count = 4;
            break;
        }
        case 3: // a quote, its first line hanging
            block.setLeftMargin(28);
            block.setTextIndent(-12);
            break;
        case 5: // set to the right, and justified
            block.setAlignment(i % 2 ? Qt::AlignRight : Qt::AlignJustify);
            break;
        case 7: // an empty line
            count = 0;
            break;
        case 9: // a word longer than a line
            count = 1;
            break;
        default:
            break;
        }
        if (i > 0)
            cursor.insertBlock(block, chars);
        else
            cursor.setBlockFormat(block);
        QString text;
        for (int w = 0; w < count; ++w)
            text += words[random() % words.size()] + QLatin1Char(' ');
        if (i % 11 == 9)
            text = QStringLiteral("x").repeated(120);
        if (i % 13 == 4) {
            // A raised word in the middle.
            cursor.insertText(text.left(text.size() / 2), chars);
            QTextCharFormat raised = chars;
            raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            cursor.insertText(QStringLiteral("note"), raised);
            text = text.mid(text.size() / 2);
        }
        cursor.insertText(text.trimmed(), chars);
    }
}

// One of the writing fonts at the size and line spacing a writer sets.
struct Look
{
    const char *family;
    qreal size;
    qreal lineHeight;
};

const Look atkinson{"Atkinson Hyperlegible", 17.5, 1.6};
const Look courier{"Courier Prime", 19, 1.75};

std::ostream &operator<<(std::ostream &out, const Look &look)
{
    return out << look.family << " " << look.size << " px, " << look.lineHeight;
}

// A paragraph as the writer formats it: its kind ("p", "h1", "ul"...),
// whether it is quoted, and how many words it holds.
struct Paragraph
{
    const char *kind;
    bool quoted;
    int words;
};

AttributedText formattedText(const std::vector<Paragraph> &paragraphs, unsigned seed)
{
    std::mt19937 random(seed);
    const QStringList words = QStringLiteral("the night was long and the sea kept its own counsel while she wrote "
                                             "letters nobody answered, Wolkenkratzer extraordinarily a I")
                                  .split(QLatin1Char(' '));
    AttributedText text;
    for (const Paragraph &paragraph : paragraphs) {
        TextAttributes keys;
        keys.setValue(RichKey::Block, QString::fromLatin1(paragraph.kind));
        if (paragraph.quoted)
            keys.setValue(RichKey::Quote, true);
        QStringList line;
        for (int w = 0; w < paragraph.words; ++w)
            line << words[random() % words.size()];
        text.append(line.join(QLatin1Char(' ')) + QLatin1Char('\n'), keys);
    }
    return text;
}

// The text as the scene's editor holds it: its runs and paragraphs in the
// display formats of the look, wrapping as the editor wraps. An empty
// paragraph has no characters to take a font from: its line is as tall as
// the document's own font makes it, which is the view's, not the look's.
void writeFormatted(QTextDocument &document, const AttributedText &text, const Look &look)
{
    RichTextStyle style;
    style.family = QString::fromLatin1(look.family);
    style.size = look.size;
    style.lineHeight = look.lineHeight;
    style.ink = Qt::black;
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    RichTextDocument::DisplayCache cache;
    RichTextDocument::load(document, text, [&](const TextAttributes &keys) {
        return RichTextDocument::displayCharFormat(keys, style, {}, cache);
    });
    RichTextDocument::applyDisplay(document, style, std::nullopt, {}, &cache);
}

struct Twins
{
    QTextDocument own;
    QTextDocument qts;
    SceneTextLayout *layout;

    Twins(const std::function<void(QTextDocument &)> &write, qreal width)
    {
        layout = new SceneTextLayout(&own);
        own.setDocumentLayout(layout);
        write(own);
        write(qts);
        own.setPageSize(QSizeF(width, -1));
        qts.setPageSize(QSizeF(width, -1));
    }

    Twins(int paragraphs, unsigned seed, qreal width)
        : Twins([&](QTextDocument &document) { writeScene(document, paragraphs, seed); }, width)
    {
    }

    Twins(const AttributedText &text, const Look &look, qreal width)
        : Twins([&](QTextDocument &document) { writeFormatted(document, text, look); }, width)
    {
    }

    QTextBlock qtsBlock(const QTextBlock &own) const { return qts.findBlockByNumber(own.blockNumber()); }
};

// Each line of one paragraph as it stands and what it holds.
struct Line
{
    QRectF rect;
    int start;
    int length;
    bool operator==(const Line &) const = default;
};

QList<Line> linesOf(const QTextBlock &block)
{
    QList<Line> lines;
    const QTextLayout *layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.append({line.rect().translated(layout->position()), line.textStart(), line.textLength()});
    }
    return lines;
}

std::ostream &operator<<(std::ostream &out, const Line &line)
{
    return out << "line at " << line.rect.x() << "," << line.rect.y() << " " << line.rect.width() << "x"
               << line.rect.height() << " from " << line.start << " for " << line.length;
}

// The text drawn whole, on a sheet wider than the page.
QImage drawn(QTextDocument &document)
{
    const QSizeF size = document.size();
    QImage image(int(document.pageSize().width()) + 400, int(std::ceil(size.height())) + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    return image;
}

// Every paragraph, every line, the page's size, every point hit and every
// pixel drawn: where Qt's own layout puts them.
void expectLaidOutAsQtDoes(Twins &twins)
{
    const qreal width = twins.own.pageSize().width();
    ASSERT_LT(twins.own.characterCount(), SceneTextLayout::laidOutWhole);
    ASSERT_TRUE(twins.layout->isAllLaidOut()) << "a short text is laid out whole";
    EXPECT_EQ(twins.own.size(), twins.qts.size());
    for (QTextBlock block = twins.own.begin(); block.isValid(); block = block.next()) {
        const QTextBlock theirs = twins.qtsBlock(block);
        EXPECT_EQ(twins.own.documentLayout()->blockBoundingRect(block),
                  twins.qts.documentLayout()->blockBoundingRect(theirs))
            << "paragraph " << block.blockNumber();
        EXPECT_EQ(linesOf(block), linesOf(theirs)) << "paragraph " << block.blockNumber();
    }
    const qreal bottom = twins.qts.size().height();
    for (qreal y = -20; y < bottom + 40; y += 7.3) {
        for (const qreal x : {-5.0, 0.0, 3.5, width / 2, width - 1, width + 10}) {
            for (const Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
                EXPECT_EQ(twins.own.documentLayout()->hitTest({x, y}, accuracy),
                          twins.qts.documentLayout()->hitTest({x, y}, accuracy))
                    << "at " << x << "," << y << (accuracy == Qt::ExactHit ? " exactly" : "");
            }
        }
    }
    const QImage ours = drawn(twins.own);
    const QImage theirs = drawn(twins.qts);
    ASSERT_EQ(ours.size(), theirs.size());
    int differ = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) != theirs.pixel(x, y) && differ++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(differ, 0) << "pixels drawn otherwise, the first at " << first.x() << "," << first.y();
}

} // namespace

TEST(SceneTextLayout, LaysOutEachParagraphAsQtsOwnLayoutDoes)
{
    for (const qreal width : {560.0, 517.5, 301.25}) {
        SCOPED_TRACE(width);
        Twins twins(36, 7, width);
        expectLaidOutAsQtDoes(twins);
    }
}

// The writer's formats in the writing fonts, and the paragraphs where a
// layout can go astray: an empty one first or in the middle, a word wider
// than the page, typed into a paragraph laid out already.
TEST(SceneTextLayout, LaysOutFormattedTextAsQtsOwnLayoutDoes)
{
    const std::vector<Paragraph> formats{{"h1", false, 3},  {"p", false, 60},  {"h2", false, 5}, {"p", false, 0},
                                         {"ul", false, 14}, {"ul", false, 30}, {"ol", false, 9}, {"p", true, 45},
                                         {"ul", true, 20},  {"h3", false, 4},  {"p", false, 90}, {"p", false, 1}};
    std::vector<Paragraph> emptyFirst{{"p", false, 0}};
    emptyFirst.insert(emptyFirst.end(), formats.begin(), formats.end());
    std::vector<Paragraph> emptyHeadingFirst{{"h1", false, 0}};
    emptyHeadingFirst.insert(emptyHeadingFirst.end(), formats.begin(), formats.end());
    const QString wideWord = QStringLiteral("Donaudampfschifffahrtsgesellschaft").repeated(8);
    struct Case
    {
        const char *name;
        std::vector<Paragraph> paragraphs;
        // What the writer types where, once the text is laid out.
        int typedAt;
        QString typed;
    };
    const std::vector<Case> cases{
        {"headings, lists and quotes", formats, -1, {}},
        {"an empty paragraph first", emptyFirst, -1, {}},
        {"an empty heading first", emptyHeadingFirst, -1, {}},
        {"a word wider than the page typed into a list item", formats, 5, wideWord},
        {"a word wider than the page typed into an empty paragraph", emptyFirst, 0, wideWord},
    };
    for (const Case &c : cases) {
        for (const Look &look : {atkinson, courier}) {
            for (const qreal width : {560.0, 301.25}) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << look << ", " << width << " px wide");
                Twins twins(formattedText(c.paragraphs, 3), look, width);
                if (c.typedAt >= 0) {
                    for (QTextDocument *document : {&twins.own, &twins.qts}) {
                        QTextCursor cursor(document->findBlockByNumber(c.typedAt));
                        cursor.movePosition(QTextCursor::EndOfBlock);
                        cursor.insertText(c.typed);
                    }
                }
                expectLaidOutAsQtDoes(twins);
            }
        }
    }
}

// A long text: a few paragraphs are measured to learn what the rest are
// reckoned at, and each is laid out only where it is looked at, however far
// down. The page is about as tall as the text from the start, and once every
// paragraph is laid out it is as tall as Qt's layout makes it, each
// paragraph where Qt puts it.
TEST(SceneTextLayout, LaysOutALongTextWhereItIsLookedAt)
{
    Twins twins(4000, 11, 560);
    SceneTextLayout &layout = *twins.layout;
    const QTextDocument &text = twins.own;
    const auto laidOut = [&] {
        int count = 0;
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
            count += layout.isLaidOut(block) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(laidOut(), 0) << "nothing looked at yet";
    const qreal whole = twins.qts.size().height();
    EXPECT_NEAR(text.size().height(), whole, whole * 0.03) << "the reckoned height";

    // The last paragraph: laid out alone, its lines as Qt lays them.
    const QTextBlock last = text.lastBlock();
    const QRectF lastRect = text.documentLayout()->blockBoundingRect(last);
    EXPECT_TRUE(layout.isLaidOut(last));
    EXPECT_EQ(lastRect.size(), twins.qts.documentLayout()->blockBoundingRect(twins.qtsBlock(last)).size());
    EXPECT_EQ(laidOut(), 1);

    // A point half way down: the paragraph there, and nothing else, laid out.
    // (Below its last line the point is at the next paragraph's start.)
    const qreal half = text.size().height() / 2;
    text.documentLayout()->hitTest({100, half}, Qt::FuzzyHit);
    const QTextBlock there = layout.blockAt(half);
    EXPECT_TRUE(layout.isLaidOut(there));
    const QRectF thereRect = text.documentLayout()->blockBoundingRect(there);
    EXPECT_LE(thereRect.top(), half + 40);
    EXPECT_GE(thereRect.bottom(), half - 40);
    EXPECT_LE(laidOut(), 3);
    EXPECT_EQ(layout.blockAt(thereRect.center().y()), there);

    // What shows between two heights, and no more.
    const qreal top = text.size().height() / 4;
    layout.layOut(top, top + 800);
    for (QTextBlock block = layout.blockAt(top); layout.blockTop(block) < top + 800; block = block.next())
        EXPECT_TRUE(layout.isLaidOut(block)) << "paragraph " << block.blockNumber();
    EXPECT_LT(laidOut(), 60);

    layout.layOut(0, text.size().height() * 2);
    ASSERT_TRUE(layout.isAllLaidOut());
    EXPECT_EQ(text.size(), twins.qts.size());
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        ASSERT_EQ(text.documentLayout()->blockBoundingRect(block),
                  twins.qts.documentLayout()->blockBoundingRect(twins.qtsBlock(block)))
            << "paragraph " << block.blockNumber();
    }
}

// A clip beside the page, a margin's strip, draws no more of a long
// paragraph than a clip of the same height on the page does: the lines
// crossing its height. Qt's layout took the clip cut to the page, empty there,
// for no clip at all and drew every line of the paragraph.
TEST(SceneTextLayout, DrawsOnlyTheLinesAClipBesideThePageCrosses)
{
    const auto oneParagraph = [](QTextDocument &document) {
        document.setDocumentMargin(0);
        QStringList words;
        for (int i = 0; i < 20'000; ++i)
            words << QStringLiteral("harbour");
        document.setPlainText(words.join(QLatin1Char(' ')));
    };
    Twins twins(oneParagraph, 560);
    ASSERT_EQ(twins.own.blockCount(), 1);
    const auto recorded = [&](const QRectF &clip) {
        QPicture picture;
        QPainter painter(&picture);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        twins.own.documentLayout()->draw(&painter, context);
        painter.end();
        return picture.size();
    };
    const int onThePage = recorded(QRectF(100, 400, 30, 60));
    EXPECT_GT(onThePage, 0);
    EXPECT_LE(recorded(QRectF(570, 400, 30, 60)), onThePage) << "beside the page";
}

// A long text reckoned before any of it is laid out, for mixes of the
// writer's formats: as tall as Qt's layout makes it, give or take a tenth,
// and so is the height at which each quarter of it starts.
TEST(SceneTextLayout, ReckonsALongTextOfAnyMixOfFormatsAboutAsTallAsItIs)
{
    // Paragraphs of a kind with words between two counts.
    struct Run
    {
        Paragraph paragraph;
        int fewest;
        int most;
    };
    struct Mix
    {
        const char *name;
        // Each pattern over and over, as many times.
        std::vector<std::pair<std::vector<Run>, int>> patterns;
    };
    const Run dialogue{{"p", false, 0}, 2, 14};
    const Run longParagraph{{"p", false, 0}, 120, 320};
    const std::vector<Mix> mixes{
        {"long paragraphs", {{{longParagraph}, 200}}},
        {"dialogue, then long paragraphs", {{{dialogue}, 900}, {{longParagraph}, 150}}},
        {"long paragraphs, then dialogue", {{{longParagraph}, 150}, {{dialogue}, 900}}},
        {"very long paragraphs, then lines of dialogue",
         {{{{{"p", false, 0}, 300, 400}}, 60}, {{{{"p", false, 0}, 6, 10}}, 2500}}},
        {"lines of dialogue, then very long paragraphs",
         {{{{{"p", false, 0}, 2, 6}}, 1500}, {{{{"p", false, 0}, 400, 600}}, 100}}},
        {"a heading over every few short paragraphs",
         {{{{{"h1", false, 0}, 1, 4},
            {{"p", false, 0}, 8, 30},
            {{"h2", false, 0}, 2, 6},
            {{"p", false, 0}, 4, 20},
            {{"h3", false, 0}, 1, 5},
            {{"p", false, 0}, 0, 0},
            {{"p", false, 0}, 10, 40}},
           300}}},
        {"lists and quotes",
         {{{{{"p", false, 0}, 30, 90},
            {{"ul", false, 0}, 3, 20},
            {{"ul", false, 0}, 3, 20},
            {{"ol", false, 0}, 5, 25},
            {{"p", true, 0}, 20, 80},
            {{"ul", true, 0}, 5, 15},
            {{"ol", true, 0}, 5, 15}},
           250}}},
        {"headings and lists first, long paragraphs after",
         {{{{{"h2", false, 0}, 2, 5}, {{"ul", false, 0}, 2, 8}, {{"ol", false, 0}, 2, 8}}, 400},
          {{longParagraph, {{"p", true, 0}, 60, 200}}, 80}}},
    };
    for (const Mix &mix : mixes) {
        std::mt19937 random(17);
        std::vector<Paragraph> paragraphs;
        for (const auto &[pattern, times] : mix.patterns) {
            for (int i = 0; i < times; ++i) {
                for (const Run &run : pattern) {
                    Paragraph paragraph = run.paragraph;
                    paragraph.words = run.fewest + int(random() % (run.most - run.fewest + 1));
                    paragraphs.push_back(paragraph);
                }
            }
        }
        const AttributedText text = formattedText(paragraphs, 5);
        for (const Look &look : {atkinson, courier}) {
            SCOPED_TRACE(testing::Message() << mix.name << ", " << look);
            Twins twins(text, look, 560);
            ASSERT_GT(twins.own.characterCount(), SceneTextLayout::laidOutWhole);
            const qreal whole = twins.qts.size().height();
            EXPECT_NEAR(twins.own.size().height(), whole, whole * 0.1) << "the reckoned height";
            const int count = twins.own.blockCount();
            for (const int quarter : {1, 2, 3}) {
                const QTextBlock block = twins.own.findBlockByNumber(count * quarter / 4);
                const qreal top = twins.qts.documentLayout()->blockBoundingRect(twins.qtsBlock(block)).top();
                EXPECT_NEAR(twins.layout->blockTop(block), top, top * 0.1) << "quarter " << quarter;
            }
            EXPECT_FALSE(twins.layout->isAllLaidOut());
        }
    }
}

// A long text that starts with empty paragraphs, whose lines take the
// document's font rather than the look's: with everything after them laid
// out, and they not, every paragraph stands where Qt's layout puts it.
TEST(SceneTextLayout, AnEmptyParagraphAtTheStartOfALongTextMovesNothingBelowIt)
{
    std::vector<Paragraph> body{{"p", false, 40}, {"h2", false, 4}, {"ul", false, 12}, {"p", true, 30}};
    for (int i = 0; i < 120; ++i)
        body.push_back({"p", false, 60 + i % 7 * 20});
    struct Case
    {
        const char *name;
        std::vector<Paragraph> opening;
    };
    const std::vector<Case> cases{
        {"an empty paragraph first", {{"p", false, 0}}},
        {"two empty paragraphs first", {{"p", false, 0}, {"p", false, 0}}},
        {"an empty heading first", {{"h1", false, 0}}},
    };
    for (const Case &c : cases) {
        std::vector<Paragraph> paragraphs = c.opening;
        paragraphs.insert(paragraphs.end(), body.begin(), body.end());
        for (const Look &look : {atkinson, courier}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << look);
            Twins twins(formattedText(paragraphs, 9), look, 560);
            ASSERT_GT(twins.own.characterCount(), SceneTextLayout::laidOutWhole);
            const QTextBlock first = twins.own.findBlockByNumber(int(c.opening.size()));
            twins.layout->layOut(twins.layout->blockTop(first), twins.own.size().height() * 2);
            for (QTextBlock block = twins.own.begin(); block != first; block = block.next())
                ASSERT_FALSE(twins.layout->isLaidOut(block)) << "the empty paragraph " << block.blockNumber();
            for (QTextBlock block = first; block.isValid(); block = block.next()) {
                ASSERT_EQ(twins.own.documentLayout()->blockBoundingRect(block),
                          twins.qts.documentLayout()->blockBoundingRect(twins.qtsBlock(block)))
                    << "paragraph " << block.blockNumber();
            }
        }
    }
}

// An edit lays out again what it changed and what was laid out before, asks
// for what it moved to be drawn again, and leaves the paragraphs nobody
// looked at alone. Another width reckons every paragraph anew.
TEST(SceneTextLayout, AnEditLaysOutWhatItChangedAndAWidthReckonsAnew)
{
    Twins twins(4000, 3, 560);
    SceneTextLayout &layout = *twins.layout;
    QTextDocument &text = twins.own;
    const QTextBlock edited = text.findBlockByNumber(2000);
    const QRectF before = text.documentLayout()->blockBoundingRect(edited);
    const QTextBlock after = edited.next().next();
    ASSERT_FALSE(layout.isLaidOut(after));
    const qreal afterTop = layout.blockTop(after);

    QSignalSpy updates(text.documentLayout(), &QAbstractTextDocumentLayout::update);
    QTextCursor cursor(edited);
    cursor.insertText(QStringLiteral("and a new line's worth of words that no line before could hold, and more "
                                     "words on after them, for the paragraph to take another line at least"));
    EXPECT_TRUE(layout.isLaidOut(edited)) << "the paragraph written in";
    EXPECT_FALSE(layout.isLaidOut(after));
    const QRectF grown = text.documentLayout()->blockBoundingRect(edited);
    EXPECT_EQ(grown.top(), before.top());
    EXPECT_GT(grown.height(), before.height());
    EXPECT_EQ(layout.blockTop(after) - afterTop, grown.height() - before.height()) << "all below moves";
    ASSERT_EQ(updates.size(), 1);
    const QRectF asked = updates.first().first().toRectF();
    EXPECT_LE(asked.top(), before.top());
    EXPECT_GE(asked.bottom(), text.size().height()) << "what moved is drawn again";

    // A new paragraph in the middle of it: both halves laid out.
    cursor.insertBlock();
    EXPECT_TRUE(layout.isLaidOut(cursor.block()));
    EXPECT_TRUE(layout.isLaidOut(cursor.block().previous()));
    EXPECT_GE(text.documentLayout()->blockBoundingRect(cursor.block()).top(),
              text.documentLayout()->blockBoundingRect(cursor.block().previous()).bottom());

    text.setPageSize(QSizeF(300, -1));
    EXPECT_FALSE(layout.isLaidOut(edited)) << "reckoned anew at the new width";
    EXPECT_GT(text.size().height(), 1.5 * twins.qts.size().height());
}

// Where a row stands and which row stands at a height, against adding the
// rows up one by one, as rows change their heights.
TEST(HeightSums, FindRowsAsAddingThemUpDoes)
{
    std::mt19937 random(5);
    for (const int rows : {1, 2, 7, 64, 1000}) {
        SCOPED_TRACE(rows);
        std::vector<qint64> heights(rows);
        for (qint64 &h : heights)
            h = random() % 3 == 0 ? 0 : qint64(random() % 5000);
        HeightSums sums;
        sums.assign(heights);
        for (int round = 0; round < 3; ++round) {
            qint64 y = 0;
            for (int row = 0; row < rows; ++row) {
                ASSERT_EQ(sums.before(row), y) << "row " << row;
                if (heights[row] > 0) {
                    EXPECT_EQ(sums.rowAt(y), row);
                    EXPECT_EQ(sums.rowAt(y + heights[row] - 1), row);
                }
                y += heights[row];
            }
            EXPECT_EQ(sums.total(), y);
            EXPECT_EQ(sums.rowAt(y), rows) << "below the last";
            EXPECT_EQ(sums.rowAt(-1), 0) << "above the first";
            const int changed = int(random() % rows);
            const qint64 to = qint64(random() % 9000);
            sums.add(changed, to - heights[changed]);
            heights[changed] = to;
        }
    }
}

/*
 * Tests the e-book export from the smallest piece up: escaping and paragraph markup first, then
 * whole books that are built, unzipped again and searched for exact fragments, and last the choice
 * of the cover picture. Books are built with a fixed id and export time, so the result depends
 * only on the project. The fragments are compared as text, so even a change of spacing in the
 * generated files shows up here.
 */
#include "publish/compile_html.h"
#include "publish/epub.h"
#include "publish_fixture.h"
#include "stored_zip_reader.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <functional>
#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;
using Compile::Para;
using R = Compile::Run;

namespace {

const QDateTime exportTime(QDate(2026, 12, 12), QTime(19, 50, 13), Qt::UTC);

// Builds the book and returns its entries by name. The map sorts its keys and so loses the order
// in the archive, which is kept under the extra key "(order)" as names joined by spaces. An entry
// written twice would show there too, though the map holds only the later one.
QMap<QString, QByteArray> unpack(const Project &p, const QString &id = "0e9c5d8e-1111-4222-8333-444455556666")
{
    QMap<QString, QByteArray> files;
    QStringList order;
    for (const auto &f : readStoredZip(Epub::build(p, id, exportTime))) {
        files.insert(f.name, f.data);
        order << f.name;
    }
    files.insert("(order)", order.join(' ').toUtf8());
    return files;
}

// The label and the encoding are separate arguments, so a test can label a JPEG as a PNG.
QString dataUrl(const QString &type, const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return "data:" + type + ";base64," + QString::fromLatin1(bytes.toBase64());
}

QImage smallImage()
{
    // At 8 by 12 it can't be mistaken for a drawn cover of 1600 by 2400, so the size alone tells
    // which of the two was used.
    QImage image(8, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

TEST(EpubXhtml, EscapeRunsAndBlocks)
{
    EXPECT_EQ(Compile::esc("<a href=\"x\">Tom's & Jerry</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom&#39;s &amp; Jerry&lt;/a&gt;");
    // XML 1.0 does not allow these control characters, U+FFFF or a lone surrogate, so they are
    // dropped. The emoji is a proper surrogate pair and stays, as do tab and newline.
    EXPECT_EQ(Compile::esc(QString("a") + QChar(0x0B) + QChar(0x01) + QChar(0xFFFF) + QChar(0xDC00)
                           + QString::fromUtf8("é😀\t\n")),
              QString::fromUtf8("aé😀\t\n"));
    // The four flags are bold, italic, underline and strike, nested in that order from the outside
    // in. A newline within a run becomes a line break, and a run without flags gets no tags.
    EXPECT_EQ(Compile::runsHTML({"", {R{"a<\nb", true, true, true, true}, R{" c"}}, {}, {}, 0}),
              "<b><i><u><s>a&lt;<br/>b</s></u></i></b> c");
    // The class asked for reaches plain paragraphs only: headings, quotes and list items ignore
    // "first". Left alignment writes no style, and centring also drops the indent, which would
    // push the line off centre. The last value of a paragraph is its list number, so 4 gives "4.
    // x", while a bullet item ignores it.
    const struct
    {
        Para para;
        QString cls;
        QString expected;
    } cases[] = {
        {{"x", {R{"x"}}, {}, {}, 0}, "", "<p>x</p>"},
        {{"x", {R{"x"}}, "center", {}, 0}, "first",
         "<p class=\"first\" style=\"text-align:center;text-indent:0\">x</p>"},
        {{"x", {R{"x"}}, "left", {}, 0}, "", "<p>x</p>"},
        {{"x", {R{"x"}}, "justify", "h", 0}, "first", "<p class=\"sh\" style=\"text-align:justify\"><b>x</b></p>"},
        {{"x", {R{"x"}}, "right", "quote", 0}, "first",
         "<blockquote style=\"text-align:right\"><p>x</p></blockquote>"},
        {{"x", {R{"x"}}, {}, "ol", 4}, "first", "<p class=\"li\">4. x</p>"},
        {{"x", {R{"x"}}, {}, "ul", 1}, "", QString::fromUtf8("<p class=\"li\">• x</p>")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Compile::blockHTML(c.para, c.cls), c.expected) << c.expected.toStdString();
}

TEST(Epub, EmptyManuscriptGivesTheNineFixedEntries)
{
    Project p = novel("", "", {});
    // With no id in the project and an empty one passed in, the identifier ends right after
    // "urn:uuid:" in both the package and the NCX file.
    p.uuid.reset();
    const auto files = unpack(p, "");
    // The EPUB container format requires mimetype to be the first entry, so the order matters here
    // and not just the set of names.
    EXPECT_EQ(files["(order)"], "mimetype META-INF/container.xml OEBPS/content.opf OEBPS/nav.xhtml "
                                "OEBPS/toc.ncx OEBPS/style.css OEBPS/cover.jpg OEBPS/cover.xhtml "
                                "OEBPS/title.xhtml");
    EXPECT_EQ(files["mimetype"], "application/epub+zip");
    // Pins the stylesheet by its length in bytes. Any edit that changes the length has to update
    // this number.
    EXPECT_EQ(files["OEBPS/style.css"].size(), 643);
    const QString nav = QString::fromUtf8(files["OEBPS/nav.xhtml"]);
    // A contents list can't be empty in a valid book, so without chapters it points at the title
    // page, under the fallback title.
    EXPECT_TRUE(nav.contains("<ol><li><a href=\"title.xhtml\">Untitled</a></li></ol>"));
    const QString ncx = QString::fromUtf8(files["OEBPS/toc.ncx"]);
    EXPECT_TRUE(ncx.contains("content=\"urn:uuid:\"/>"));
    EXPECT_TRUE(ncx.contains("<navPoint id=\"np1\" playOrder=\"1\"><navLabel><text>Untitled</text>"
                             "</navLabel><content src=\"title.xhtml\"/></navPoint></navMap>"));
    const QString opf = QString::fromUtf8(files["OEBPS/content.opf"]);
    EXPECT_TRUE(opf.contains("<dc:identifier id=\"bookid\">urn:uuid:</dc:identifier>"));
    EXPECT_TRUE(opf.contains("<dc:title>Untitled</dc:title>\n    <dc:creator>Unknown</dc:creator>"));
    EXPECT_TRUE(opf.contains("<meta property=\"dcterms:modified\">2026-12-12T19:50:13Z</meta>"));
    // With no chapters to list, the line before the closing tag holds nothing but its indent.
    EXPECT_TRUE(opf.contains("<itemref idref=\"nav\" linear=\"no\"/>\n    \n  </spine>"));
    const QString title = QString::fromUtf8(files["OEBPS/title.xhtml"]);
    EXPECT_TRUE(title.contains("<title>Untitled</title>"));
    // The fallback "Untitled" serves the document title and the contents, while the heading
    // printed on the page stays empty.
    EXPECT_TRUE(title.contains("<div class=\"title\"><h1></h1><p class=\"sub\"></p></div>"));
    EXPECT_TRUE(files["OEBPS/cover.xhtml"].contains("<img src=\"cover.jpg\" alt=\"\"/>"));
    const QImage cover = QImage::fromData(files["OEBPS/cover.jpg"], "JPEG");
    EXPECT_EQ(cover.size(), QSize(1600, 2400));
}

TEST(Epub, DocumentsContentsAndFirstParagraphs)
{
    // Files are numbered by position and chapters by their own count. The divider takes the second
    // position, so "Rain" is in chapter-3.xhtml but is called Chapter 2.
    Project p = novel("Fog", "Ann", {
        chapter("Dawn", {plainScene("one\ntwo"), plainScene("three")}),
        partDivider("The Crossing"),
        chapter("Rain", {htmlScene("<h2>H</h2><p>after heading</p><ul><li>item</li></ul><p>after list</p>")}),
    });
    p.compile.sep = "~";
    auto files = unpack(p);
    EXPECT_TRUE(files["(order)"].endsWith(
        "OEBPS/title.xhtml OEBPS/chapter-1.xhtml OEBPS/part-2.xhtml OEBPS/chapter-3.xhtml"));
    const QString ch1 = QString::fromUtf8(files["OEBPS/chapter-1.xhtml"]);
    EXPECT_TRUE(ch1.contains("<title>Chapter 1: Dawn</title>"));
    // The class "first" goes to the opening paragraph and again to the one after a scene break.
    // The newline in "one\ntwo" splits it into two paragraphs.
    EXPECT_TRUE(ch1.contains("<section epub:type=\"chapter\"><h2>Chapter 1</h2><p class=\"sub\">Dawn</p>"
                             "<p class=\"first\">one</p><p>two</p><p class=\"brk\">~</p>"
                             "<p class=\"first\">three</p></section>"));
    const QString part = QString::fromUtf8(files["OEBPS/part-2.xhtml"]);
    EXPECT_TRUE(part.contains("<section epub:type=\"part\"><h1 class=\"part\">Part One</h1>"
                              "<p class=\"sub\">The Crossing</p></section>"));
    const QString ch3 = QString::fromUtf8(files["OEBPS/chapter-3.xhtml"]);
    // A heading that opens the chapter uses up the "first" position, so the paragraph after it is
    // a plain one.
    EXPECT_TRUE(ch3.contains("<p class=\"sh\"><b>H</b></p><p>after heading</p>"
                             "<p class=\"li\">\u2022 item</p><p>after list</p>"))
        << ch3.toStdString();
    const QString nav = QString::fromUtf8(files["OEBPS/nav.xhtml"]);
    // A chapter that follows a part is nested inside that part's entry, while one before any part
    // stays at the top level.
    EXPECT_TRUE(nav.contains("<ol><li><a href=\"chapter-1.xhtml\">Chapter 1: Dawn</a></li>"
                             "<li><a href=\"part-2.xhtml\">Part One: The Crossing</a>"
                             "<ol><li><a href=\"chapter-3.xhtml\">Chapter 2: Rain</a></li></ol></li></ol>"));
    const QString ncx = QString::fromUtf8(files["OEBPS/toc.ncx"]);
    EXPECT_TRUE(ncx.contains("<navPoint id=\"np3\" playOrder=\"3\"><navLabel><text>Chapter 2: Rain"
                             "</text></navLabel><content src=\"chapter-3.xhtml\"/></navPoint>"));
    const QString opf = QString::fromUtf8(files["OEBPS/content.opf"]);
    EXPECT_TRUE(opf.contains("<item id=\"d3\" href=\"chapter-3.xhtml\" media-type=\"application/xhtml+xml\"/>"));
    EXPECT_TRUE(opf.contains("<itemref idref=\"d1\"/><itemref idref=\"d2\"/><itemref idref=\"d3\"/>"));

    // Without chapter titles, the name disappears from the document title and from the page, and
    // the number stays.
    p.compile.chapterTitles = false;
    p.compile.sep = "#";
    files = unpack(p);
    const QString off = QString::fromUtf8(files["OEBPS/chapter-1.xhtml"]);
    EXPECT_TRUE(off.contains("<title>Chapter 1</title>"));
    EXPECT_TRUE(off.contains("<h2>Chapter 1</h2><p class=\"first\">one</p>"));
    // The separator "#" is printed as three asterisks, whereas "~" above was printed as it stands.
    EXPECT_TRUE(off.contains("<p class=\"brk\">* * *</p>"));
}

// Twenty-one dividers cover both sides of the limit: part 20 is still spelled out and part 21 is
// in digits. Their names are empty, so the section closes right after the heading, with no
// subtitle paragraph.
TEST(Epub, PartNumbersBeyondTwentyAreDigits)
{
    Project p = novel("T", "A", {});
    for (int i = 0; i < 21; ++i)
        p.chapters.append(partDivider(""));
    const auto files = unpack(p);
    EXPECT_TRUE(files["OEBPS/part-20.xhtml"].contains("<h1 class=\"part\">Part Twenty</h1></section>"));
    EXPECT_TRUE(files["OEBPS/part-21.xhtml"].contains("<h1 class=\"part\">Part 21</h1></section>"));
}

TEST(Epub, Covers)
{
    const QImage image = smallImage();
    // The extension and type must follow what the bytes really are, not the label. PNG and JPEG
    // keep their format, a BMP is converted, and anything that can't be read gives way to a drawn
    // cover. In the "x," row the text before the comma is no data URL at all, and the picture is
    // still found.
    const struct
    {
        const char *name;
        std::optional<QString> cover;
        QString ext;
        QString type;
        QSize size;
    } cases[] = {
        {"png data URL", dataUrl("image/png", image, "PNG"), "png", "image/png", {8, 12}},
        {"jpeg data URL", dataUrl("image/jpeg", image, "JPEG"), "jpg", "image/jpeg", {8, 12}},
        {"no data: prefix", "x," + dataUrl("image/jpeg", image, "JPEG").section(',', 1), "jpg",
         "image/jpeg", {8, 12}},
        {"a label that lies is read by content", dataUrl("image/png", image, "JPEG"), "jpg",
         "image/jpeg", {8, 12}},
        {"other formats become JPEG", dataUrl("image/bmp", image, "BMP"), "jpg", "image/jpeg", {8, 12}},
        {"undecodable", QString("data:image/png;base64,!!!!"), "jpg", "image/jpeg", {1600, 2400}},
        {"not a picture", QString("data:image/png;base64,aGVsbG8="), "jpg", "image/jpeg", {1600, 2400}},
        {"no cover", std::nullopt, "jpg", "image/jpeg", {1600, 2400}},
    };
    for (const auto &c : cases) {
        Project p = novel("T", "A", {});
        p.cover = c.cover;
        const auto cover = Epub::coverBytes(p);
        ASSERT_TRUE(cover) << c.name;
        EXPECT_EQ(cover->ext, c.ext) << c.name;
        EXPECT_EQ(cover->type, c.type) << c.name;
        EXPECT_EQ(QImage::fromData(cover->bytes).size(), c.size) << c.name;
        const auto files = unpack(p);
        EXPECT_TRUE(files.contains("OEBPS/cover." + c.ext)) << c.name;
        // The entry's name and the manifest must both agree with the extension and type that
        // coverBytes() reported, or a reader would not find the cover.
        EXPECT_TRUE(files["OEBPS/content.opf"].contains(
            ("href=\"cover." + c.ext + "\" media-type=\"" + c.type + "\" properties=\"cover-image\"").toUtf8()))
            << c.name;
    }
}

// Each export asks for the cover again: the one made last is given back, the
// same bytes, until something it shows changes; then the new look is made.
TEST(Epub, ACoverIsMadeOnceUntilWhatItShowsChanges)
{
    Project p = novel("The Long Night", "A. Writer", {chapter("One", {plainScene("Some words.")})});
    const auto first = Epub::coverBytes(p);
    ASSERT_TRUE(first);
    // Scene text isn't shown on the cover, so this edit must not cause a new drawing.
    p.chapters.first().scenes.first().text = QStringLiteral("Other words entirely.");
    const auto again = Epub::coverBytes(p);
    ASSERT_TRUE(again);
    // Compares addresses, not contents. A QByteArray shares its buffer when copied, so equal
    // addresses mean the kept cover was handed out. One drawn again would have the same bytes at
    // another address, since the first is still held.
    EXPECT_EQ(again->bytes.constData(), first->bytes.constData()) << "the cover was made again";

    const struct
    {
        const char *name;
        std::function<void(Project &)> change;
        QString ext;
    } changes[] = {
        {"title", [](Project &n) { n.title = QStringLiteral("The Short Day"); }, "jpg"},
        {"author", [](Project &n) { n.author = QStringLiteral("B. Writer"); }, "jpg"},
        {"genre", [](Project &n) { n.genre = QStringLiteral("Mystery"); }, "jpg"},
        {"picture", [](Project &n) { n.cover = dataUrl("image/png", smallImage(), "PNG"); }, "png"},
    };
    for (const auto &c : changes) {
        // Works on a copy, so p stays the first novel and can be asked for again at the end of the
        // round.
        Project changed = p;
        c.change(changed);
        const auto cover = Epub::coverBytes(changed);
        ASSERT_TRUE(cover) << c.name;
        EXPECT_EQ(cover->ext, c.ext) << c.name;
        EXPECT_NE(cover->bytes, first->bytes) << c.name;
        // Back to the first novel: its own cover again, not the one kept last.
        const auto back = Epub::coverBytes(p);
        EXPECT_EQ(back->ext, QStringLiteral("jpg")) << c.name;
        // In the title, author and genre rows both covers are JPEGs, so the extension proves
        // nothing there and the bytes have to differ.
        EXPECT_NE(back->bytes, cover->bytes) << c.name;
    }
}

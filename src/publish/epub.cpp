/*
 * Writes a novel as an EPUB 3 file. build() cuts the compiled blocks into documents, then derives
 * the manifest, the spine, both tables of contents and the pages from that one list, so their file
 * names agree. The cover comes from coverBytes(), which keeps the last one made in a slot shared
 * by all exports and guarded by a mutex. Titles travel as plain text and are escaped where they
 * enter markup, while document bodies are finished markup.
 */
#include "publish/epub.h"

#include "model/project.h"
#include "publish/compile_html.h"
#include "publish/cover_renderer.h"
#include "publish/zip.h"
#include "theme/image_data.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

namespace ink::Epub {

namespace {

struct Doc
{
    // The name inside the OEBPS folder, which the manifest, contents lists and zip entry all use.
    QString file;
    // Plain text; label() escapes it on the way out, so it must not be escaped earlier.
    QString title;
    bool isPart = false;
    QString body;
};

// Ends inside the opening html tag, so whoever uses it has to continue with the closing bracket.
const QString prolog = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\""
    " lang=\"en\" xml:lang=\"en\"");
// Ends inside the epub:type attribute; the section's type has to follow directly, and then the
// closing quote.
const QString headEnd = QStringLiteral(
    "</title><link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/></head>\n"
    "<body><section epub:type=\"");

// The class names part, sub, brk, first, title and cover are written by documents() and build()
// and have to match here.
const QString styleSheet = QStringLiteral(
    "body{font-family:Georgia,\"Times New Roman\",serif;line-height:1.5;margin:0 5%}"
    "h1,h2,h3{text-align:center;font-weight:normal}"
    "h1.part{margin-top:30%;font-size:1.6em;letter-spacing:.1em;text-transform:uppercase}"
    "h2{margin-top:18%;font-size:1.3em;letter-spacing:.08em;text-transform:uppercase}"
    "h3{font-style:italic;font-size:1em}"
    ".sub{text-align:center;font-style:italic;text-indent:0;margin-bottom:2em}"
    "p{margin:0;text-indent:1.5em}p.first{text-indent:0}"
    "p.brk{text-align:center;text-indent:0;margin:1em 0}"
    ".title{text-align:center;margin-top:35%}.title h1{font-size:2em}"
    ".cover{margin:0;padding:0;text-align:center}.cover img{max-width:100%;height:auto}");

QList<Doc> documents(const Project &project)
{
    const CompileOptions &options = project.compile;
    const QString mark = options.sep == u"#" ? QStringLiteral("* * *") : options.sep;
    QList<Doc> docs;
    // True when the next paragraph opens a passage. Chapters, scene titles and breaks set it, and
    // the paragraph that uses it gets the unindented "first" class and clears it.
    bool first = true;
    // Numbers files by their place in the list, not by chapter number: a part with two chapters
    // gives part-1, chapter-2 and chapter-3. This keeps names unique, but the name has to be made
    // before its document is appended.
    const auto file = [&docs](const char *kind) {
        return QLatin1String(kind) + u'-' + QString::number(docs.size() + 1) + QStringLiteral(".xhtml");
    };
    for (const Compile::Block &block : Compile::model(project)) {
        using Kind = Compile::Block::Kind;
        if (block.kind == Kind::Part) {
            Doc doc{file("part"), Compile::partHeading(block.n, block.title), true, {}};
            // Numbers from 0 to 20 are looked up as words, and the range check guards that index;
            // a part 21 is written in digits.
            doc.body = QStringLiteral("<h1 class=\"part\">Part ")
                       + (block.n >= 0 && block.n <= 20 ? Compile::numWords[block.n]
                                                        : QString::number(block.n))
                       + QStringLiteral("</h1>");
            if (!block.title.isEmpty())
                doc.body += QStringLiteral("<p class=\"sub\">") + Compile::esc(block.title)
                            + QStringLiteral("</p>");
            docs.append(doc);
            continue;
        }
        if (block.kind == Kind::Chapter) {
            Doc doc{file("chapter"), Compile::chapterHeading(block.n, block.title, options), false, {}};
            doc.body = QStringLiteral("<h2>Chapter ") + QString::number(block.n) + QStringLiteral("</h2>");
            if (options.chapterTitles && !block.title.isEmpty())
                doc.body += QStringLiteral("<p class=\"sub\">") + Compile::esc(block.title)
                            + QStringLiteral("</p>");
            docs.append(doc);
            first = true;
            continue;
        }
        // Text that comes before any heading still needs a file, so it gets one titled with the
        // novel's name. The first real chapter then becomes chapter-2.xhtml.
        if (docs.isEmpty())
            docs.append(Doc{QStringLiteral("chapter-1.xhtml"), project.title, false, {}});
        // Text goes to the last document opened, which is the part's own page when no chapter has
        // followed the part heading.
        QString &body = docs.last().body;
        switch (block.kind) {
        case Kind::SceneTitle:
            body += QStringLiteral("<h3>") + Compile::esc(block.title) + QStringLiteral("</h3>");
            first = true;
            break;
        case Kind::Brk:
            body += QStringLiteral("<p class=\"brk\">") + Compile::esc(mark) + QStringLiteral("</p>");
            first = true;
            break;
        default:
            body += Compile::blockHTML(block.para, first ? QStringLiteral("first") : QString());
            first = false;
            break;
        }
    }
    return docs;
}

// A label that may never be empty: readers and checkers refuse empty titles
// and contents entries.
QString label(const QString &text, const QString &fallback = QStringLiteral("Untitled"))
{
    // Trimming serves the test only: a title of blanks gives the fallback, while other text keeps
    // its outer blanks. The fallback is returned unescaped, so it has to be valid markup text.
    const QString escaped = Compile::esc(text);
    return escaped.trimmed().isEmpty() ? fallback : escaped;
}

QString page(const QString &title, const QString &type, const QString &body)
{
    // The title is escaped here, but type and body go in as they are; callers have to escape what
    // they put into them.
    return prolog + QStringLiteral(">\n<head><meta charset=\"UTF-8\"/><title>") + label(title)
           + headEnd + type + QStringLiteral("\">") + body + QStringLiteral("</section></body>\n</html>");
}

QString navEntries(const Project &project, const QList<Doc> &docs)
{
    // A contents list needs at least one entry, so an empty novel points to its title page.
    if (docs.isEmpty())
        return QStringLiteral("<li><a href=\"title.xhtml\">") + label(project.title)
               + QStringLiteral("</a></li>");
    // Leaves the list item open, because a part's chapters are nested inside it before it closes.
    const auto link = [](const Doc &doc) {
        return QStringLiteral("<li><a href=\"") + doc.file + QStringLiteral("\">") + label(doc.title)
               + QStringLiteral("</a>");
    };
    QString out;
    // The counter is moved in the body: the inner loop consumes a part's chapters, and this loop
    // resumes at the next part. For part, chapter, chapter, part, the first item holds a list of
    // two and the second stands alone. Chapters before any part stay at the top level.
    for (qsizetype i = 0; i < docs.size();) {
        out += link(docs[i]);
        const bool opensPart = docs[i].isPart;
        ++i;
        // Opens the nested list only when a chapter follows, since an empty list is not allowed in
        // the contents document.
        if (opensPart && i < docs.size() && !docs[i].isPart) {
            out += QStringLiteral("<ol>");
            for (; i < docs.size() && !docs[i].isPart; ++i)
                out += link(docs[i]) + QStringLiteral("</li>");
            out += QStringLiteral("</ol>");
        }
        out += QStringLiteral("</li>");
    }
    return out;
}

// The older contents format for EPUB 2 readers, kept flat: parts and chapters are numbered from 1
// in one row. The id here has to equal the book identifier in package(), so both are given the
// same one.
QString ncx(const Project &project, const QString &id, const QList<Doc> &docs)
{
    QString points;
    const auto point = [](int k, const QString &title, const QString &file) {
        return QStringLiteral("<navPoint id=\"np") + QString::number(k) + QStringLiteral("\" playOrder=\"")
               + QString::number(k) + QStringLiteral("\"><navLabel><text>") + label(title)
               + QStringLiteral("</text></navLabel><content src=\"") + file
               + QStringLiteral("\"/></navPoint>");
    };
    if (docs.isEmpty())
        points = point(1, project.title, QStringLiteral("title.xhtml"));
    for (qsizetype k = 0; k < docs.size(); ++k)
        points += point(int(k + 1), docs[k].title, docs[k].file);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">"
                          "<head><meta name=\"dtb:uid\" content=\"urn:uuid:")
           + id + QStringLiteral("\"/></head><docTitle><text>") + label(project.title)
           + QStringLiteral("</text></docTitle><navMap>") + points + QStringLiteral("</navMap></ncx>");
}

QString package(const Project &project, const QString &id, const QDateTime &now,
                const std::optional<Cover> &cover, const QList<Doc> &docs)
{
    QString out = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\""
        " version=\"3.0\" unique-identifier=\"bookid\" xml:lang=\"en\">\n"
        "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "    <dc:identifier id=\"bookid\">urn:uuid:");
    out += id + QStringLiteral("</dc:identifier>\n    <dc:title>") + label(project.title)
           + QStringLiteral("</dc:title>\n    <dc:creator>") + label(project.author, QStringLiteral("Unknown"))
           + QStringLiteral("</dc:creator>\n    <dc:language>en</dc:language>\n    ");
    if (!project.logline.isEmpty())
        out += QStringLiteral("<dc:description>") + Compile::esc(project.logline)
               + QStringLiteral("</dc:description>");
    // The Z in the pattern is literal text and converts nothing, so the time must be moved to UTC
    // first: 14:30 at two hours ahead of UTC is written as 12:30:00Z.
    out += QStringLiteral("\n    <meta property=\"dcterms:modified\">")
           + now.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"))
           + QStringLiteral("</meta>\n");
    // EPUB 2 readers find the cover through this entry, EPUB 3 readers through the cover-image
    // property below; both lead to the item cover-img.
    if (cover)
        out += QStringLiteral("    <meta name=\"cover\" content=\"cover-img\"/>\n");
    out += QStringLiteral(
        "  </metadata>\n  <manifest>\n"
        "    <item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
        "    <item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n"
        "    <item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>\n    ");
    if (cover)
        out += QStringLiteral("<item id=\"cover-img\" href=\"cover.") + cover->ext
               + QStringLiteral("\" media-type=\"") + cover->type
               + QStringLiteral("\" properties=\"cover-image\"/>\n"
                                "    <item id=\"cover\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>\n    ");
    out += QStringLiteral("<item id=\"title\" href=\"title.xhtml\" media-type=\"application/xhtml+xml\"/>\n    ");
    QStringList items;
    QString refs;
    // The ids d1, d2 and so on tie each manifest item to its spine reference. The spine's order is
    // the reading order, which is the order of the document list.
    for (qsizetype k = 1; k <= docs.size(); ++k) {
        items << QStringLiteral("<item id=\"d") + QString::number(k) + QStringLiteral("\" href=\"")
                     + docs[k - 1].file + QStringLiteral("\" media-type=\"application/xhtml+xml\"/>");
        refs += QStringLiteral("<itemref idref=\"d") + QString::number(k) + QStringLiteral("\"/>");
    }
    out += items.join(QStringLiteral("\n    "));
    out += QStringLiteral("\n  </manifest>\n  <spine toc=\"ncx\">\n    ");
    if (cover)
        out += QStringLiteral("<itemref idref=\"cover\" linear=\"yes\"/>");
    // The contents page belongs to the spine but is marked non-linear, so paging through the book
    // passes it by.
    out += QStringLiteral("<itemref idref=\"title\"/><itemref idref=\"nav\" linear=\"no\"/>\n    ")
           + refs + QStringLiteral("\n  </spine>\n</package>");
    return out;
}

std::optional<Cover> jpegOf(const QImage &image)
{
    const std::optional<QByteArray> jpeg = jpegData(image, 0.9);
    if (!jpeg)
        return std::nullopt;
    return Cover{*jpeg, QStringLiteral("image/jpeg"), QStringLiteral("jpg")};
}

std::optional<Cover> makeCover(const Project &project)
{
    const QString text = project.cover.value_or(QString());
    // A data URL carries its bytes after the first comma. Without a comma, or with bytes that do
    // not decode to a picture, the function falls through to the generated cover.
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        const QByteArray bytes = QByteArray::fromBase64(text.mid(comma + 1).toLatin1());
        const QImage image = bytes.isEmpty() ? QImage() : CoverRenderer::cgImage(bytes);
        if (!image.isNull()) {
            // The picture's own format decides: only JPEG and PNG are core
            // media types of an e-book, whatever the data URL claims.
            QBuffer buffer;
            buffer.setData(bytes);
            const QByteArray format = QImageReader(&buffer).format();
            if (format == "png")
                return Cover{bytes, QStringLiteral("image/png"), QStringLiteral("png")};
            if (format == "jpeg" || format == "jpg")
                return Cover{bytes, QStringLiteral("image/jpeg"), QStringLiteral("jpg")};
            // Other readable formats, a GIF for instance, are encoded again as JPEG; if that fails
            // too, the generated cover takes over.
            if (const auto converted = jpegOf(image))
                return converted;
        }
    }
    // Still empty when the JPEG cannot be made, and the book is then built without a cover.
    return jpegOf(CoverRenderer::autoCover(project, 1600, 2400));
}

// What a cover is made from: the uploaded picture (by a 64-bit hash of its
// text, so no copy of it is kept) and the words the generated cover shows.
struct CoverInputs
{
    std::optional<size_t> picture;
    QString title;
    QString author;
    QString genre;
    // Compares all four fields. Anything more the cover comes to depend on has to be added to this
    // struct, or an outdated cover would be handed out.
    bool operator==(const CoverInputs &) const = default;
};

CoverInputs inputsOf(const Project &project)
{
    // The seed is fixed so that the same picture hashes alike on each call; the kept value is
    // compared with later ones.
    return {project.cover ? std::optional(qHash(*project.cover, size_t(0x9e3779b97f4a7c15ull))) : std::nullopt,
            project.title, project.author, project.genre};
}

// The last cover made: drawing and encoding the generated one costs more
// than the rest of a long book, and every export of the novel asks again.
struct KeptCover
{
    QMutex lock;
    // Empty until a first cover has been made, and then equal to no inputs.
    std::optional<CoverInputs> inputs;
    // May be empty although inputs are set: a failed attempt is kept as well and is not repeated
    // for the same inputs.
    std::optional<Cover> cover;
};

KeptCover &keptCover()
{
    // One slot for the whole program, created on first use. Exporting two novels in turn replaces
    // it each time.
    static KeptCover kept;
    return kept;
}

} // namespace

std::optional<Cover> coverBytes(const Project &project)
{
    const CoverInputs inputs = inputsOf(project);
    KeptCover &kept = keptCover();
    {
        // Held for this block alone, so it is free again before the slow drawing starts.
        const QMutexLocker locker(&kept.lock);
        if (kept.inputs == inputs)
            return kept.cover;
    }
    // Made outside the lock: two exports at once may both draw, never wait.
    std::optional<Cover> cover = makeCover(project);
    // Inputs and cover are replaced under one lock, so they belong together; of two exports that
    // both drew, the later one's result stays.
    const QMutexLocker locker(&kept.lock);
    kept.inputs = inputs;
    kept.cover = cover;
    return cover;
}

QByteArray build(const Project &project, const QString &id, const QDateTime &now)
{
    const QList<Doc> docs = documents(project);
    const std::optional<Cover> cover = coverBytes(project);
    // For the two places below that insert the title directly. page() and label() take the plain
    // title, since a second escaping would show up in the text.
    const QString title = Compile::esc(project.title);

    QList<Zip::Entry> entries;
    const auto add = [&entries](const QString &name, const QString &text) {
        entries.append({name, text.toUtf8()});
    };
    // The EPUB container format wants this entry first in the archive, so nothing may be added
    // before it.
    add(QStringLiteral("mimetype"), QStringLiteral("application/epub+zip"));
    // Leads readers to the package file; the paths in that file are relative to OEBPS, which is
    // why they lack the folder name.
    add(QStringLiteral("META-INF/container.xml"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container version=\"1.0\" "
                       "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
                       "<rootfile full-path=\"OEBPS/content.opf\" "
                       "media-type=\"application/oebps-package+xml\"/></rootfiles></container>"));
    add(QStringLiteral("OEBPS/content.opf"), package(project, id, now, cover, docs));
    add(QStringLiteral("OEBPS/nav.xhtml"),
        prolog + QStringLiteral("><head><meta charset=\"UTF-8\"/><title>Contents</title>"
                                "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/></head>"
                                "<body><nav epub:type=\"toc\" id=\"toc\"><h2>Contents</h2><ol>")
            + navEntries(project, docs) + QStringLiteral("</ol></nav></body></html>"));
    add(QStringLiteral("OEBPS/toc.ncx"), ncx(project, id, docs));
    add(QStringLiteral("OEBPS/style.css"), styleSheet);
    if (cover) {
        // Added directly because add() encodes text as UTF-8, which would damage picture bytes.
        // The extension has to match the one package() lists.
        entries.append({QStringLiteral("OEBPS/cover.") + cover->ext, cover->bytes});
        add(QStringLiteral("OEBPS/cover.xhtml"),
            prolog + QStringLiteral("><head><meta charset=\"UTF-8\"/><title>Cover</title>"
                                    "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/></head>"
                                    "<body class=\"cover\"><section epub:type=\"cover\"><img src=\"cover.")
                + cover->ext + QStringLiteral("\" alt=\"") + title
                + QStringLiteral("\"/></section></body></html>"));
    }
    // Written for each book, since the spine refers to it and an empty novel's contents lists
    // point to it.
    add(QStringLiteral("OEBPS/title.xhtml"),
        page(project.title, QStringLiteral("titlepage"),
             QStringLiteral("<div class=\"title\"><h1>") + title + QStringLiteral("</h1><p class=\"sub\">")
                 + Compile::esc(project.author) + QStringLiteral("</p></div>")));
    for (const Doc &doc : docs)
        add(QStringLiteral("OEBPS/") + doc.file,
            page(doc.title, doc.isPart ? QStringLiteral("part") : QStringLiteral("chapter"), doc.body));
    // A failed archive comes back as an empty array, so callers have to test for that before
    // writing a file.
    return Zip::store(entries, QDateTime::currentDateTime()).value_or(QByteArray());
}

} // namespace ink::Epub

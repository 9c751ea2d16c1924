/*
 * Typesets a novel as a manuscript PDF in memory. The compiled blocks become sections of styled
 * paragraphs, the paragraphs become laid-out lines, and the lines fill pages in slots of 24
 * points. Drawing counts in points from the top left corner of the page, which is why build() sets
 * 72 dots per inch and no page margins before it calls paint(). The finished bytes then get a
 * second document information object appended with the title and author.
 */
#include "publish/manuscript_pdf.h"

#include "model/project.h"
#include "publish/compile_model.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <memory>

namespace ink::ManuscriptPDF {

namespace {

// Sizes are in points, 72 to the inch, so the page is US Letter with margins of one inch.
constexpr qreal pageWidth = 612;
constexpr qreal pageHeight = 792;
constexpr qreal margin = 72;
constexpr qreal column = pageWidth - 2 * margin;   // 468
// Holds 648 / 24 = 27 lines on a page without a pad.
constexpr qreal columnHeight = pageHeight - 2 * margin; // 648
constexpr qreal lineHeight = 24;
constexpr qreal partPad = 252;
// The pads push a section's first line down its first page: a part has (648 - 252) / 24 = 16 whole
// lines left there, a chapter (648 - 158.4) / 24 = 20.
constexpr qreal chapterPad = 158.4;

// Filled by position in places, so the order of the fields matters.
struct Style
{
    Qt::Alignment alignment = Qt::AlignLeft;
    qreal firstIndent = 0;
    // Applies to the lines after a paragraph's first one.
    qreal headIndent = 0;
    qreal tailIndent = 0;   // in from the right edge of the column
    bool spaceAfter = false; // one empty line after the paragraph
};

const Style centred{Qt::AlignHCenter};

struct Paragraph
{
    QString text;
    // Ranges of positions in `text`; append() extends both together so that they stay in step.
    QList<QTextLayout::FormatRange> formats;
    Style style;
};

struct Section
{
    qreal pad = 0;
    QList<Paragraph> paragraphs;
};

// One 24-point slot of a page: a laid-out line, or the empty line after a
// chapter heading.
struct Slot
{
    // Not owned: it points into the list of layouts that paint() keeps, and is null for an empty
    // line.
    const QTextLayout *layout = nullptr;
    int line = -1;
};

QTextCharFormat charFormat(bool bold, bool italic, bool underline, bool strike)
{
    QTextCharFormat format;
    format.setFont(font(bold, italic));
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strike);
    format.setForeground(Qt::black);
    return format;
}

void append(Paragraph &p, const QString &text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
    p.formats.append({int(p.text.size()), int(text.size()), format});
    p.text += text;
}

Paragraph plain(const QString &text, const Style &style, bool italic = false)
{
    Paragraph p{{}, {}, style};
    append(p, text, charFormat(false, italic, false, false));
    return p;
}

Style styleOf(const Compile::Para &para)
{
    Style style;
    if (para.align == u"center")
        style.alignment = Qt::AlignHCenter;
    else if (para.align == u"right")
        style.alignment = Qt::AlignRight;
    else if (para.align == u"justify")
        style.alignment = Qt::AlignJustify;
    // Replaces the whole style but keeps the alignment: a quote is set in by 36 on both sides,
    // leaving lines of 468 - 36 - 36 = 396.
    if (para.kind == u"quote")
        style = {style.alignment, 36, 36, 36, false};
    else if (para.kind != u"h" && para.kind != u"ul" && para.kind != u"ol")
        style.firstIndent = para.align == u"center" ? 0 : 36;
    return style;
}

Paragraph paragraphOf(const Compile::Para &para)
{
    Paragraph p{{}, {}, styleOf(para)};
    const bool heading = para.kind == u"h";
    // The prefix goes in as a range of its own ahead of the runs, bold only in a heading.
    append(p, Compile::blkPrefix(para), charFormat(heading, false, false, false));
    for (const Compile::Run &run : para.runs) {
        QString text = run.t;
        // A line break inside a paragraph must not start a new paragraph.
        text.replace(u'\n', QChar(QChar::LineSeparator));
        append(p, text, charFormat(heading || run.b, run.i, run.u, run.s));
    }
    return p;
}

QList<Section> sections(const Project &project)
{
    const CompileOptions &options = project.compile;
    const QString sep = options.sep.isEmpty() ? QStringLiteral("#") : options.sep;
    // The first section has no heading and takes whatever comes before the first part or chapter.
    // It also means last() has an element to return from the start; paint() skips the section if
    // it stays empty.
    QList<Section> list{Section{}};
    for (const Compile::Block &block : Compile::model(project)) {
        switch (block.kind) {
        case Compile::Block::Kind::Part:
            list.append({partPad, {plain(Compile::partHeading(block.n, block.title).toUpper(), centred)}});
            break;
        case Compile::Block::Kind::Chapter: {
            Style heading = centred;
            heading.spaceAfter = true;
            list.append({chapterPad,
                         {plain(Compile::chapterHeading(block.n, block.title, options).toUpper(), heading)}});
            break;
        }
        case Compile::Block::Kind::SceneTitle:
            list.last().paragraphs.append(plain(block.title, centred, true));
            break;
        case Compile::Block::Kind::Para:
            list.last().paragraphs.append(paragraphOf(block.para));
            break;
        case Compile::Block::Kind::Brk:
            list.last().paragraphs.append(plain(sep, centred));
            break;
        }
    }
    // Closes the last section, so even a novel without blocks gets a page after the title page.
    list.last().paragraphs.append(plain(QStringLiteral("# # #"), centred));
    return list;
}

// Lays the paragraphs out in the column and lists their lines in order.
QList<Slot> layOut(const QList<Paragraph> &paragraphs, QPaintDevice *device,
                   std::vector<std::unique_ptr<QTextLayout>> &layouts)
{
    QList<Slot> lines;
    for (const Paragraph &p : paragraphs) {
        // Given the device so that the text is measured with its metrics and not the screen's.
        auto layout = std::make_unique<QTextLayout>(p.text, font(false, false), device);
        QTextOption option(p.style.alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setFormats(p.formats);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (int i = 0;; ++i) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            const qreal indent = i == 0 ? p.style.firstIndent : p.style.headIndent;
            // Kept at 1 or more, so indents cannot make the width negative.
            line.setLineWidth(std::max<qreal>(1, column - indent - p.style.tailIndent));
            // The lines share y = 0; drawSlot() decides where each one goes on the page.
            line.setPosition(QPointF(indent, 0));
            lines.append({layout.get(), i});
        }
        layout->endLayout();
        if (p.style.spaceAfter)
            lines.append(Slot{});
        // Moving the pointer leaves the layout itself where it is, so the addresses already stored
        // in the slots stay valid.
        layouts.push_back(std::move(layout));
    }
    return lines;
}

void drawTitlePage(QPainter &painter, const Project &project)
{
    const QString author = project.author.isEmpty() ? QStringLiteral("Author") : project.author;
    const QString title = (project.title.isEmpty() ? QStringLiteral("Untitled") : project.title).toUpper();
    const QString count = QStringLiteral("about ") + fmt(roundWords(project.totalWords()))
                          + QStringLiteral(" words");
    const QFont regular = font(false, false);
    const QFont bold = font(true, false);
    const auto width = [&painter](const QFont &f, const QString &text) {
        // Measured for the painter's device, as right-aligned and centred text is placed by its
        // width.
        return QFontMetricsF(f, painter.device()).horizontalAdvance(text);
    };
    painter.setPen(Qt::black);
    // Baselines measured from the top of the page.
    painter.setFont(regular);
    // The subtraction turns a height above the bottom edge into a distance from the top: 792 - 708
    // = 84. The title's baseline comes out at 333.8 and the byline's at 357.8, one line lower.
    painter.drawText(QPointF(margin, pageHeight - 708), author);
    painter.drawText(QPointF(pageWidth - margin - width(regular, count), pageHeight - 708), count);
    painter.setFont(bold);
    painter.drawText(QPointF(pageWidth / 2 - width(bold, title) / 2, pageHeight - 458.2), title);
    painter.setFont(regular);
    const QString byline = QStringLiteral("by ") + author;
    painter.drawText(QPointF(pageWidth / 2 - width(regular, byline) / 2, pageHeight - 434.2), byline);
}

void drawSlot(QPainter &painter, const Slot &slot, qreal top)
{
    if (!slot.layout)
        return;
    const QTextLine line = slot.layout->lineAt(slot.line);
    // Centre the line's own height in its 24-point slot.
    const qreal offset = (lineHeight - line.height()) / 2;
    // draw() adds the line's own position, so its y is taken off here, while its x still brings in
    // the indent.
    line.draw(&painter, QPointF(margin, top + offset - line.y()));
}

// Appends an incremental update whose document information carries the
// title and the author (the PDF writer sets no author of its own).
QByteArray withInfo(const QByteArray &pdf, const Project &project)
{
    static const QRegularExpression trailerRE(
        QStringLiteral("trailer\\s*<<(.*?)>>\\s*startxref\\s*(\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression sizeRE(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression rootRE(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    QRegularExpressionMatch trailer;
    // Keeps the last match, because a PDF that has been updated may hold several trailers and the
    // final one is in force. Latin-1 maps each byte to one character, so binary data in the file
    // does no harm to the search.
    for (auto it = trailerRE.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
        trailer = it.next();
    if (!trailer.hasMatch())
        return pdf;
    const QString dictionary = trailer.captured(1);
    const auto size = sizeRE.match(dictionary);
    const auto root = rootRE.match(dictionary);
    // Without these entries no valid update can be written, so the PDF goes out with the
    // information it already has.
    if (!size.hasMatch() || !root.hasMatch())
        return pdf;
    // Writes a PDF hex string in UTF-16, high byte first, after the byte order mark: "A" becomes
    // <FEFF0041>. This way no character of a title needs escaping.
    const auto hex = [](const QString &text) {
        QByteArray out = "<FEFF";
        for (const QChar c : text)
            out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        return out + '>';
    };
    // /Size is one more than the highest object number, so it is itself the next free number. With
    // /Size 12 the new object is 12 and the new trailer says 13.
    const int object = size.captured(1).toInt();
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // Byte offset of the new object, taken before it is appended because the cross-reference entry
    // below must point at its first byte.
    const qsizetype objectAt = out.size();
    out += QByteArray::number(object) + " 0 obj\n<< /Title " + hex(project.title) + " /Author "
           + hex(project.author) + " /Producer (Inkvale) >>\nendobj\n";
    const qsizetype xrefAt = out.size();
    // An entry has to be exactly 20 bytes long: ten digits, then ten more characters including the
    // space before the newline.
    out += "xref\n" + QByteArray::number(object) + " 1\n"
           + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Prev leads readers to the earlier cross-reference table, where the rest of the objects are
    // still found; /Root is repeated because this trailer now comes first.
    out += "trailer\n<< /Size " + QByteArray::number(object + 1) + " /Root " + root.captured(1).toLatin1()
           + " /Info " + QByteArray::number(object) + " 0 R /Prev " + trailer.captured(2).toLatin1()
           + " >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace

QFont font(bool bold, bool italic)
{
    // Looked up once, on the first call; a font added later is not noticed.
    static const bool hasCourierPrime =
        QFontDatabase::families().contains(QStringLiteral("Courier Prime"));
    QFont f(hasCourierPrime ? QStringLiteral("Courier Prime") : QStringLiteral("Courier"));
    f.setPointSizeF(12);
    // With the fallback family, bold and italic are ignored and the text stays regular.
    if (hasCourierPrime) {
        f.setBold(bold);
        f.setItalic(italic);
    }
    f.setKerning(false);
    return f;
}

bool paint(const Project &project, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // At the 72 dots per inch set by build() the factor is 1.
    const qreal scale = device.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    drawTitlePage(painter, project);

    std::vector<std::unique_ptr<QTextLayout>> layouts;
    for (const Section &section : sections(project)) {
        if (section.paragraphs.isEmpty())
            continue;
        // The slots of the section before went out of scope with its loop pass, so nothing points
        // at these layouts any more.
        layouts.clear();
        const QList<Slot> lines = layOut(section.paragraphs, &device, layouts);
        qsizetype next = 0;
        qreal room = columnHeight - section.pad;
        qreal top = margin + section.pad;
        while (next < lines.size()) {
            // The title page uses the page the device starts with, so a new one is opened before
            // drawing and not after; that also starts a section on a fresh page and leaves no
            // blank one at the end.
            device.newPage();
            // Whole lines only, and always at least one, so no text is lost.
            const qsizetype fits = std::max<qsizetype>(1, qsizetype(room / lineHeight));
            for (qsizetype k = 0; k < fits && next < lines.size(); ++k, ++next)
                drawSlot(painter, lines[next], top + k * lineHeight);
            // An empty line never opens a page.
            while (next < lines.size() && !lines[next].layout)
                ++next;
            // The pad counts only for a section's first page; the following ones use the full
            // column of 27 lines.
            room = columnHeight;
            top = margin;
        }
    }
    return painter.end();
}

QByteArray build(const Project &project)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(project.title);
        writer.setCreator(QStringLiteral("Inkvale"));
        if (!paint(project, writer))
            return {};
    }
    // The inner block has destroyed the writer by now, so it no longer refers to the buffer when
    // that is closed and the bytes are extended.
    buffer.close();
    return withInfo(pdf, project);
}

} // namespace ink::ManuscriptPDF

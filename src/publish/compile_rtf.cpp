/*
 * Turns the block list from model() into one RTF string: a preamble with font and page size, the
 * running header, the title page, then a piece of RTF for each block and a closing mark. Titles,
 * names, headings and run text go through rtfEsc before they are appended, so a brace or backslash
 * in the novel cannot disturb the group structure. The paragraphs written for blocks start with
 * \pard, which drops the indent and alignment of the paragraph before.
 */
#include "publish/compile_rtf.h"

#include "model/project.h"

namespace ink::Compile {

namespace {

void appendUnit(QString &out, char16_t unit)
{
    out += QStringLiteral("\\u") + QString::number(qint16(unit)) + u'?';
}

// The space after each control word is its delimiter and is not printed; without it a run starting
// with a letter or digit would merge into the word. Switches are closed in reverse order so that
// none carries over into the next run.
QString runRTF(const Run &run)
{
    QString out;
    if (run.b)
        out += QStringLiteral("\\b ");
    if (run.i)
        out += QStringLiteral("\\i ");
    if (run.u)
        out += QStringLiteral("\\ul ");
    if (run.s)
        out += QStringLiteral("\\strike ");
    // Escaping has to come first: done after the replacement, it would double the backslash of
    // \line.
    out += rtfEsc(run.t).replace(u'\n', QStringLiteral("\\line "));
    if (run.s)
        out += QStringLiteral("\\strike0 ");
    if (run.u)
        out += QStringLiteral("\\ulnone ");
    if (run.i)
        out += QStringLiteral("\\i0 ");
    if (run.b)
        out += QStringLiteral("\\b0 ");
    return out;
}

// Runs of whitespace count as one gap and no empty piece is returned, so "  Ann  Lee " gives "Ann"
// and "Lee". Text of whitespace alone gives an empty list, which callers must check before taking
// last().
QStringList words(const QString &text)
{
    QStringList pieces;
    QString piece;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!piece.isEmpty())
                pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

// Lengths are in twips, 1440 to the inch: body text gets a half-inch first line, a quote half an
// inch on both sides, headings and list items no indent. \sl480 with \slmult1 is double spacing,
// 240 being one line.
QString paragraphRTF(const Para &para)
{
    QString indent = QStringLiteral("\\fi720");
    if (para.kind == u"quote")
        indent = QStringLiteral("\\li720\\ri720\\fi0");
    else if (para.kind == u"h" || para.kind == u"ul" || para.kind == u"ol")
        indent = QStringLiteral("\\fi0");
    QString align = QStringLiteral("\\ql");
    if (para.align == u"center")
        align = QStringLiteral("\\qc");
    else if (para.align == u"right")
        align = QStringLiteral("\\qr");
    else if (para.align == u"justify")
        align = QStringLiteral("\\qj");
    QString body = runsRTF(para);
    if (para.kind == u"h")
        body = QStringLiteral("\\b ") + body + QStringLiteral("\\b0");
    return QStringLiteral("\\pard\\sl480\\slmult1") + indent + align + u' ' + body
           + QStringLiteral("\\par\n");
}

} // namespace

QString rtfEsc(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    forEachScalar(text, [&](char32_t scalar) {
        if (!isWritable(scalar))
            return;
        if (scalar == u'\\' || scalar == u'{' || scalar == u'}') {
            out += u'\\';
            out += QChar(char16_t(scalar));
        } else if (scalar < 128) {
            // A line feed passes through here unchanged, and runRTF relies on that to find it.
            out += QChar(char16_t(scalar));
        } else if (scalar <= 0xFFFF) {
            appendUnit(out, char16_t(scalar));
        } else {
            appendUnit(out, QChar::highSurrogate(scalar));
            appendUnit(out, QChar::lowSurrogate(scalar));
        }
    });
    return out;
}

QString runsRTF(const Para &para)
{
    QString out = rtfEsc(blkPrefix(para));
    for (const Run &run : para.runs)
        out += runRTF(run);
    return out;
}

QString toRTF(const Project &project)
{
    const CompileOptions &options = project.compile;
    const QString author = project.author.isEmpty() ? QStringLiteral("Author") : project.author;
    const QStringList authorWords = words(author);
    // The last word stands for the surname, "Ann Lee" giving "Lee"; an author of spaces alone has
    // no words and falls back here.
    const QString surname = authorWords.isEmpty() ? QStringLiteral("Author") : authorWords.last();
    const QString title = project.title.isEmpty() ? QStringLiteral("Untitled") : project.title;
    const QString headerTitle = words(title).mid(0, 3).join(u' ').toUpper();
    const QString sep = options.sep.isEmpty() ? QStringLiteral("#") : options.sep;
    const QString a = rtfEsc(author);

    QString out = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
        "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24\n");
    out += QStringLiteral("{\\header\\pard\\qr\\f0\\fs24 ") + rtfEsc(surname) + QStringLiteral(" / ")
           + rtfEsc(headerTitle) + QStringLiteral(" / \\chpgn\\par}\n");
    // Gives the first page its own header, and as none is defined the running header starts on
    // page 2.
    out += QStringLiteral("\\titlepg\n");
    // The right-aligned tab sits at the text width, 12240 - 2 * 1440 = 9360 twips, so the word
    // count ends at the right margin.
    out += QStringLiteral("\\pard\\tqr\\tx9360 ") + a + QStringLiteral("\\tab about ")
           + fmt(roundWords(project.totalWords())) + QStringLiteral(" words\\par\n");
    out += QStringLiteral("\\pard") + QStringLiteral("\\par").repeated(12) + u'\n';
    out += QStringLiteral("\\pard\\qc ") + rtfEsc(title.toUpper()) + QStringLiteral("\\par\\par by ")
           + a + QStringLiteral("\\par\n");

    for (const Block &block : model(project)) {
        switch (block.kind) {
        case Block::Kind::Part:
            out += QStringLiteral("\\page\n\\pard\\sl480\\slmult1") + QStringLiteral("\\par").repeated(8)
                   + QStringLiteral("\\qc ") + rtfEsc(partHeading(block.n, block.title).toUpper())
                   + QStringLiteral("\\par\n");
            break;
        case Block::Kind::Chapter:
            out += QStringLiteral("\\page\n\\pard\\sl480\\slmult1\\par\\par\\par\\par\\qc ")
                   + rtfEsc(chapterHeading(block.n, block.title, options).toUpper())
                   + QStringLiteral("\\par\\par\n");
            break;
        case Block::Kind::SceneTitle:
            out += QStringLiteral("\\pard\\sl480\\slmult1\\qc\\i ") + rtfEsc(block.title)
                   + QStringLiteral("\\i0\\par\n");
            break;
        case Block::Kind::Para:
            out += paragraphRTF(block.para);
            break;
        case Block::Kind::Brk:
            out += QStringLiteral("\\pard\\sl480\\slmult1\\qc ") + rtfEsc(sep) + QStringLiteral("\\par\n");
            break;
        }
    }
    // The last brace closes the group opened by {\rtf1.
    out += QStringLiteral("\\pard\\sl480\\slmult1\\qc\\par # # #\\par\n}");
    return out;
}

} // namespace ink::Compile

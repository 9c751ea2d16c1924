/*
 * Writes the block list from model() as plain text or Markdown. Each block adds entries to a list,
 * with empty entries standing for empty lines; the list is joined with line feeds at the end and
 * long gaps are cut down. Plain text uses a paragraph's text as it is, while Markdown is built run
 * by run.
 */
#include "publish/compile_text.h"

#include "model/project.h"

#include <QRegularExpression>

namespace ink::Compile {

namespace {

// Emphasis marks must touch the words, so outer whitespace is moved outside them: a bold run " fog
// " becomes " **fog** ". A run of whitespace alone gets no marks. Underline has no mark here and
// leaves the text plain.
QString runMD(const Run &run)
{
    QString text;
    text.reserve(run.t.size() + 8);
    for (const QChar c : run.t) {
        if (c == u'*' || c == u'_' || c == u'~' || c == u'`' || c == u'\\' || c == u'<')
            text += u'\\';
        text += c;
    }
    // Two spaces before a line feed make Markdown keep the line break.
    text.replace(u'\n', QStringLiteral("  \n"));
    const QString core = text.trimmed();
    if (core.isEmpty())
        return text;
    // Only whitespace precedes the core, so the first match is its true position.
    const qsizetype lead = text.indexOf(core);
    QString wrapped = core;
    // Marks nest from the inside out: with all three set, "x" becomes ***~~x~~***.
    if (run.s)
        wrapped = QStringLiteral("~~") + wrapped + QStringLiteral("~~");
    if (run.i)
        wrapped = u'*' + wrapped + u'*';
    if (run.b)
        wrapped = QStringLiteral("**") + wrapped + QStringLiteral("**");
    return text.left(lead) + wrapped + text.mid(lead + core.size());
}

} // namespace

QString runsMD(const Para &para)
{
    QString line;
    for (const Run &run : para.runs)
        line += runMD(run);
    if (para.kind == u"h")
        return QStringLiteral("#### ") + line;
    if (para.kind == u"quote")
        return QStringLiteral("> ") + line;
    if (para.kind == u"ul")
        return QStringLiteral("- ") + line;
    if (para.kind == u"ol")
        return QString::number(para.n) + QStringLiteral(". ") + line;
    return line;
}

QString toText(const Project &project, bool md)
{
    const QList<Block> blocks = model(project);
    const CompileOptions &options = project.compile;
    const QString sep = options.sep.isEmpty() ? QStringLiteral("#") : options.sep;
    // Parts take the second heading level when there are any, which moves chapters down to the
    // third.
    const bool hasParts = std::any_of(blocks.begin(), blocks.end(), [](const Block &b) {
        return b.kind == Block::Kind::Part;
    });
    const QString chapterMark = hasParts ? QStringLiteral("### ") : QStringLiteral("## ");

    QStringList entries;
    entries << (md ? QStringLiteral("# ") + project.title : project.title.toUpper());
    if (!project.author.isEmpty())
        entries << (md ? QStringLiteral("*by ") + project.author + u'*'
                       : QStringLiteral("by ") + project.author);
    entries << QString();

    for (const Block &block : blocks) {
        switch (block.kind) {
        case Block::Kind::Part: {
            const QString heading = partHeading(block.n, block.title);
            entries << QString() << QString()
                    << (md ? QStringLiteral("## ") + heading : heading.toUpper()) << QString();
            break;
        }
        case Block::Kind::Chapter: {
            const QString heading = chapterHeading(block.n, block.title, options);
            entries << QString() << (md ? chapterMark + heading : heading.toUpper()) << QString();
            break;
        }
        case Block::Kind::SceneTitle:
            entries << (md ? QStringLiteral("### ") : QString()) + block.title + u'\n';
            break;
        case Block::Kind::Para:
            entries << (md ? runsMD(block.para) : blkPrefix(block.para) + block.para.text)
                    << QString();
            break;
        case Block::Kind::Brk:
            // Markdown gets a fixed thematic break; the chosen marker is used in plain text only.
            entries << u'\n' + (md ? QStringLiteral("* * *") : sep) + u'\n';
            break;
        }
    }
    // Escaped so that Markdown prints the signs and does not read them as a heading.
    entries << QString() << (md ? QStringLiteral("\\# \\# \\#") : QStringLiteral("# # #"));

    // Four or more line feeds become three, which is two empty lines. A part after a paragraph
    // needs this: the paragraph's empty entry and the part's two add up to four line feeds.
    static const QRegularExpression tooManyEmptyLines(QStringLiteral("\n\n\n\n+"));
    return entries.join(u'\n').replace(tooManyEmptyLines, QStringLiteral("\n\n\n"));
}

} // namespace ink::Compile

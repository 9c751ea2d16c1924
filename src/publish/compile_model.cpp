/*
 * Flattens a project into one sequence of blocks: part and chapter headings, scene titles, breaks
 * and paragraphs. The walk goes through the chapters in order and hands each block to a visitor,
 * which can stop it; model is the visitor that collects them all. Scene text comes either from
 * plain lines or from parsed HTML, where list numbers and scene breaks are also worked out. The
 * remaining functions turn numbers, titles and characters into output text.
 */
#include "publish/compile_model.h"

#include "model/rich_text.h"
#include "model/project.h"
#include "theme/graphemes.h"


namespace ink::Compile {

// The index is the number itself, so the order matters; partHeading reads entries 0 to 20.
const std::array<QString, 21> numWords = {
    QStringLiteral("Zero"),     QStringLiteral("One"),       QStringLiteral("Two"),
    QStringLiteral("Three"),    QStringLiteral("Four"),      QStringLiteral("Five"),
    QStringLiteral("Six"),      QStringLiteral("Seven"),     QStringLiteral("Eight"),
    QStringLiteral("Nine"),     QStringLiteral("Ten"),       QStringLiteral("Eleven"),
    QStringLiteral("Twelve"),   QStringLiteral("Thirteen"),  QStringLiteral("Fourteen"),
    QStringLiteral("Fifteen"),  QStringLiteral("Sixteen"),   QStringLiteral("Seventeen"),
    QStringLiteral("Eighteen"), QStringLiteral("Nineteen"),  QStringLiteral("Twenty"),
};

namespace {

// A line that stands for a scene break: three asterisks (spaces allowed
// between them), a lone "#" or a lone "~". Matched against trimmed lines only;
// asked of every paragraph, so read by hand rather than by a pattern.
bool isBreakLine(const QString &trimmed)
{
    if (trimmed == u"#" || trimmed == u"~")
        return true;
    if (!trimmed.startsWith(u'*'))
        return false;
    int stars = 0;
    for (const QChar c : trimmed) {
        if (c == u'*')
            ++stars;
        else if (!c.isSpace())
            return false;
    }
    // "* * *" and "***" count three and match; "****" counts four and does not, and any other
    // character has already ended the loop.
    return stars == 3;
}

bool isBlankOrTab(QChar c)
{
    // Narrower than isSpace: no-break spaces count, but carriage returns and line separators do
    // not.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimBlanks(const QString &line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && isBlankOrTab(line[from]))
        ++from;
    while (to > from && isBlankOrTab(line[to - 1]))
        --to;
    return line.mid(from, to - from);
}

// Each line that is not blank becomes a paragraph with a single unstyled run. Blank lines are
// dropped, and no line is read as a scene break.
QList<Block> plainBlocks(const QString &text)
{
    QList<Block> blocks;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = trimBlanks(line);
        if (trimmed.isEmpty())
            continue;
        blocks.append(Block::paragraph({trimmed, {Run{trimmed}}, {}, {}, 0}));
    }
    return blocks;
}

QString withoutLeadingSpace(const QString &s)
{
    qsizetype from = 0;
    while (from < s.size() && s[from].isSpace())
        ++from;
    return s.mid(from);
}

QString withoutTrailingSpace(const QString &s)
{
    qsizetype to = s.size();
    while (to > 0 && s[to - 1].isSpace())
        --to;
    return s.left(to);
}

// List numbering across the lines of one scene: a run of items of one list
// kind counts up from 1; any other line ends the run.
class ListCounter
{
public:
    // Must be called for each line, blank ones too, before next is asked for a number. Lines ol,
    // ol, plain, ol are numbered 1, 2 and then 1 again; going from ul to ol also restarts.
    void see(const QString &kind)
    {
        if (kind == u"ul" || kind == u"ol") {
            if (kind != m_kind)
                m_count = 0;
            m_kind = kind;
        } else {
            m_kind.clear();
            m_count = 0;
        }
    }
    int next() { return ++m_count; }

private:
    QString m_kind;
    int m_count = 0;
};

QList<Run> lineRuns(const AttributedText &text, qsizetype start, qsizetype length)
{
    QList<Run> runs;
    text.forEachRun(start, length, [&](qsizetype s, qsizetype len, const TextAttributes &a) {
        if (len == 0)
            return;
        const QString piece = text.string().mid(s, len);
        Run run{piece, a.isBold(), a.isItalic(), a.isUnderlined(), a.isStruck()};
        // Neighbours with the same four styles are joined, as they may have been split by an
        // attribute that a Run does not keep.
        if (!runs.isEmpty() && runs.last().b == run.b && runs.last().i == run.i
            && runs.last().u == run.u && runs.last().s == run.s)
            runs.last().t += piece;
        else
            runs.append(run);
    });
    // Only the outer edges of the line are trimmed, so spaces between runs survive. A first or
    // last run of nothing but spaces becomes empty here and is left out by formattedBlocks.
    if (!runs.isEmpty()) {
        runs.first().t = withoutLeadingSpace(runs.first().t);
        runs.last().t = withoutTrailingSpace(runs.last().t);
    }
    return runs;
}

QList<Block> formattedBlocks(const QString &html)
{
    const AttributedText text = RichText::parse(html);
    const QString &s = text.string();
    QList<Block> blocks;
    ListCounter lists;
    // The loop includes start equal to the size, so an empty last line is visited. For "a\nb", of
    // size 3, the lines start at 0 and 2, and the next start of 4 ends it.
    for (qsizetype start = 0; start <= s.size();) {
        qsizetype end = s.indexOf(u'\n', start);
        if (end < 0)
            end = s.size();
        // A line takes its paragraph attributes from its first character, which for an empty line
        // is its line feed. An empty last line uses the character before it, and empty text gives
        // -1 and falls back to default attributes.
        const qsizetype attributeAt = start < s.size() ? start : s.size() - 1;
        const TextAttributes none;
        const TextAttributes &para = attributeAt >= 0 ? text.attributesAt(attributeAt) : none;
        const QString kind = para.kind();
        // Done before the blank check, so a blank line that is not a list item also ends the list.
        lists.see(kind);

        const QList<Run> runs = end > start ? lineRuns(text, start, end - start) : QList<Run>{};
        QString joined;
        for (const Run &run : runs)
            joined += run.t;
        const QString trimmed = joined.trimmed();
        if (!trimmed.isEmpty()) {
            // A break line is recognised whatever its kind, and uses up no list number.
            if (isBreakLine(trimmed)) {
                blocks.append(Block::brk());
            } else {
                Para p;
                p.text = joined;
                for (const Run &run : runs)
                    if (!run.t.isEmpty())
                        p.runs.append(run);
                p.align = para.align.value_or(QString());
                // All heading levels become the one kind "h". The order of the tests decides mixed
                // cases: a quoted list item stays a list item.
                if (kind.startsWith(u'h')) {
                    p.kind = QStringLiteral("h");
                } else if (kind == u"ul" || kind == u"ol") {
                    p.kind = kind;
                    // Numbers are taken only here, for lines with text, so an empty list item
                    // leaves no gap.
                    p.n = lists.next();
                } else if (para.isQuoted()) {
                    p.kind = QStringLiteral("quote");
                }
                blocks.append(Block::paragraph(p));
            }
        }
        start = end + 1;
    }
    return blocks;
}

} // namespace

QList<Block> sceneBlocks(const Scene &scene)
{
    return scene.hasHTML() ? formattedBlocks(scene.html.value_or(QString()))
                           : plainBlocks(scene.text);
}

// Visits the blocks in reading order and stops altogether as soon as the visitor returns false.
// The visitor must not change the project, since the walk holds pointers to its scenes.
void walk(const Project &project, const std::function<bool(const Block &)> &visit)
{
    const CompileOptions &options = project.compile;
    int parts = 0;
    int chapters = 0;
    for (const Chapter &chapter : project.chapters) {
        if (chapter.isPart()) {
            // Parts and chapters have separate counters, so chapter numbers run on across parts. A
            // part yields just its heading; its scenes are not visited.
            if (!visit(Block::part(++parts, chapter.title)))
                return;
            continue;
        }
        // Counted before the chapter can be skipped: if the second of three is empty and chapter
        // titles are off, the headings read 1 and 3.
        ++chapters;
        QList<const Scene *> kept;
        // A scene without text is kept only when scene titles are on, since its title may still be
        // shown.
        for (const Scene &scene : chapter.scenes)
            if (options.sceneTitles || !scene.text.trimmed().isEmpty())
                kept.append(&scene);
        if (kept.isEmpty() && !options.chapterTitles)
            continue;
        if (!visit(Block::chapter(chapters, chapter.title)))
            return;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            // Breaks go between kept scenes, so a skipped scene does not leave two in a row.
            if (i > 0 && !visit(Block::brk()))
                return;
            if (options.sceneTitles && !kept[i]->title.isEmpty() && !visit(Block::sceneTitle(kept[i]->title)))
                return;
            for (const Block &block : sceneBlocks(*kept[i]))
                if (!visit(block))
                    return;
        }
    }
}

QList<Block> model(const Project &project)
{
    QList<Block> blocks;
    // Returns true each time so the walk runs to its end; the whole result is held in memory.
    walk(project, [&blocks](const Block &block) {
        blocks.append(block);
        return true;
    });
    return blocks;
}

QString partHeading(int n, const QString &title)
{
    // Part 3 titled "Home" gives "Part Three: Home"; numbers outside the word table are written in
    // digits, as in "Part 21".
    QString heading = QStringLiteral("Part ")
                      + (n >= 0 && n <= 20 ? numWords[n] : QString::number(n));
    if (!title.isEmpty())
        heading += QStringLiteral(": ") + title;
    return heading;
}

QString chapterHeading(int n, const QString &title, const CompileOptions &options)
{
    QString heading = QStringLiteral("Chapter ") + QString::number(n);
    // The option hides only the title; the number is always written.
    if (options.chapterTitles && !title.isEmpty())
        heading += QStringLiteral(": ") + title;
    return heading;
}

QString blkPrefix(const Para &para)
{
    // Both markers end in a space, so callers can put the text straight after them. Other kinds
    // get an empty prefix.
    if (para.kind == u"ul")
        return QStringLiteral("\u2022 ");
    if (para.kind == u"ol")
        return QString::number(para.n) + QStringLiteral(". ");
    return {};
}

// Builds a file name stem: letters and numbers stay, and each run of other characters becomes one
// hyphen, so "It's late!" gives "It-s-late".
QString slug(const QString &title)
{
    constexpr qsizetype maxUnits = 60;
    const QStringList characters = graphemes(title.isEmpty() ? QStringLiteral("manuscript") : title);
    QString stem;
    bool lastWasOther = false;
    for (const QString &character : characters) {
        // The first code point decides for the whole grapheme, so a letter keeps its combining
        // accents.
        const char32_t first = character.toUcs4().value(0);
        if (QChar::isLetter(first) || QChar::isNumber(first)) {
            stem += character;
            lastWasOther = false;
        } else if (!lastWasOther) {
            stem += u'-';
            lastWasOther = true;
        }
    }
    while (stem.startsWith(u'-'))
        stem.remove(0, 1);
    while (stem.endsWith(u'-'))
        stem.chop(1);
    if (stem.size() > maxUnits) {
        // If the last unit kept is the first half of a surrogate pair, cutting there would leave a
        // broken character, so the first 60 graphemes are kept instead.
        if (stem[maxUnits - 1].isHighSurrogate())
            stem = graphemes(stem).mid(0, maxUnits).join(QString());
        else
            stem.truncate(maxUnits);
    }
    // A title of punctuation alone, such as "!!!", is empty by now and gets the default stem.
    return stem.isEmpty() ? QStringLiteral("manuscript") : stem;
}

bool isWritable(char32_t scalar)
{
    // Of the control characters below 0x20 only tab and line feed pass; a carriage return is
    // dropped.
    if (scalar < 0x20)
        return scalar == u'\t' || scalar == u'\n';
    // A lone surrogate is not a character and cannot be written out; values above 0xFFFF pass.
    if (scalar >= 0xD800 && scalar <= 0xDFFF)
        return false;
    return scalar != 0xFFFE && scalar != 0xFFFF;
}

} // namespace ink::Compile

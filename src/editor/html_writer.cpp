// The writer half of RichText: attributed text to the stored HTML subset.

#include "editor/grapheme.h"
#include "editor/rich_text.h"

namespace ink::RichText {

namespace {

struct Paragraph
{
    qsizetype start;
    qsizetype length; // without the closing line feed
    TextAttributes attributes;
};

// Splits the text at its line feeds; a paragraph's attributes are those of its first character, or
// of its line feed when it is empty. A line feed at the very end opens one more empty paragraph
// with that line feed's attributes: "a\n" gives (0, 1) and (2, 0). Empty text still gives one
// paragraph, without attributes.
QList<Paragraph> paragraphs(const AttributedText &text)
{
    const QString &s = text.string();
    QList<Paragraph> out;
    if (s.isEmpty()) {
        out.append({0, 0, {}});
        return out;
    }
    qsizetype offset = 0;
    while (offset < s.size()) {
        const qsizetype lf = s.indexOf(QLatin1Char('\n'), offset);
        const qsizetype end = lf < 0 ? s.size() : lf + 1;
        out.append({offset, (lf < 0 ? end : lf) - offset, text.attributesAt(offset)});
        offset = end;
    }
    if (s.endsWith(QLatin1Char('\n')))
        out.append({s.size(), 0, text.attributesAt(s.size() - 1)});
    return out;
}

void appendEscaped(QString &out, QStringView text)
{
    // Going by UTF-16 unit is enough: the four escaped characters are ASCII, so both halves of a
    // surrogate pair pass through unchanged.
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
}

// Expects exactly one code point, a surrogate pair being joined into one number first: U+0301
// becomes "&#769;".
void appendReference(QString &out, QStringView codePoint)
{
    out += QLatin1String("&#") + QString::number(codePoint.toUcs4().value(0)) + QLatin1Char(';');
}

// Needs text that is not empty. An unpaired surrogate counts as one unit, so the slices cut with
// this length stay within the text.
qsizetype firstCodePointLength(QStringView s)
{
    return s.size() > 1 && s[0].isHighSurrogate() && s[1].isLowSurrogate() ? 2 : 1;
}

qsizetype lastCodePointLength(QStringView s)
{
    const qsizetype n = s.size();
    return n > 1 && s[n - 1].isLowSurrogate() && s[n - 2].isHighSurrogate() ? 2 : 1;
}

// A run's text sits between tags. A first character that would join the ">"
// before it, or a last one that would join the "<" after it, hides that
// delimiter from the tokenizer; such a code point is written as a numeric
// reference instead, which reads back to the same text.
void appendRunText(QString &out, QStringView text)
{
    // The head comes off before the end is tested. A lone code point that joins on both sides is
    // therefore written once: the text left is empty, and joinsNext answers false for that.
    QStringView head, tail;
    if (Grapheme::joinsPrevious(text)) {
        head = text.first(firstCodePointLength(text));
        text = text.sliced(head.size());
    }
    if (Grapheme::joinsNext(text)) {
        tail = text.last(lastCodePointLength(text));
        text.chop(tail.size());
    }
    if (!head.isEmpty())
        appendReference(out, head);
    appendEscaped(out, text);
    if (!tail.isEmpty())
        appendReference(out, tail);
}

// Attribute values hold colour texts and alignments as they are; escaping
// keeps a stray quote or bracket in one from ending the tag.
QString escapedValue(const QString &value)
{
    QString out;
    appendEscaped(out, value);
    return out;
}

bool isTrue(const std::optional<bool> &v) { return v.value_or(false); }

// Builds the markup from the inside out, each step enclosing what t holds so far. The nesting is
// thus fixed, from the outside b, i, u, s, sup or sub, mark, span, and equal attributes give equal
// markup. A bold "x" in the standard highlight becomes <b><mark>x</mark></b>.
void appendRun(QString &out, QStringView text, const TextAttributes &a)
{
    QString t;
    appendRunText(t, text);

    QStringList styles;
    if (a.color)
        styles << QLatin1String("color: ") + escapedValue(*a.color) + QLatin1Char(';');
    // The standard highlight is left out here because it becomes a mark element below; any other
    // background goes into the span, so a run never gets both.
    if (a.bg && *a.bg != standardHighlight)
        styles << QLatin1String("background-color: ") + escapedValue(*a.bg) + QLatin1Char(';');
    if (!styles.isEmpty())
        t = QLatin1String("<span style=\"") + styles.join(QLatin1Char(' ')) + QLatin1String("\">")
            + t + QLatin1String("</span>");
    if (a.bg && *a.bg == standardHighlight)
        t = QLatin1String("<mark>") + t + QLatin1String("</mark>");
    // The value itself becomes the tag name, unescaped, so only these two exact words may pass. An
    // unset script equals neither.
    if (a.script == QLatin1String("sup") || a.script == QLatin1String("sub"))
        t = QLatin1Char('<') + *a.script + QLatin1Char('>') + t + QLatin1String("</") + *a.script
            + QLatin1Char('>');
    // An attribute that is unset and one that is false are written alike, without a tag.
    const auto wrap = [&t](const std::optional<bool> &on, QLatin1String tag) {
        if (isTrue(on))
            t = QLatin1Char('<') + tag + QLatin1Char('>') + t + QLatin1String("</") + tag
                + QLatin1Char('>');
    };
    wrap(a.strike, QLatin1String("s"));
    wrap(a.underline, QLatin1String("u"));
    wrap(a.italic, QLatin1String("i"));
    wrap(a.bold, QLatin1String("b"));
    out += t;
}

QString inlineHTML(const AttributedText &text, qsizetype start, qsizetype length)
{
    QString out;
    const QString &s = text.string();
    // A run's start counts from the beginning of the whole text, not of the paragraph, so it
    // slices the full string. Each run closes its own tags, and nothing stays open from one run to
    // the next.
    for (const AttributedText::Run &run : text.runs(start, length))
        appendRun(out, QStringView(s).sliced(run.start, run.length), run.attributes);
    return out;
}

bool isListKind(const QString &kind)
{
    return kind == QLatin1String("ul") || kind == QLatin1String("ol");
}

bool isHeading(const QString &kind)
{
    return kind == QLatin1String("h1") || kind == QLatin1String("h2") || kind == QLatin1String("h3");
}

// Any other value, "left" or none among them, is written without a style. As only these exact
// words pass, html() can put the value into the attribute unescaped.
bool isWrittenAlignment(const std::optional<QString> &align)
{
    return align == QLatin1String("center") || align == QLatin1String("right")
           || align == QLatin1String("justify");
}

} // namespace

// Writes the paragraphs in order, with openList and openQuote telling which containers stand open
// between them. Two "ul" paragraphs and a plain one come out as
// <ul><li>a</li><li>b</li></ul><p>c</p>.
QString html(const AttributedText &text)
{
    QString out;
    out.reserve(text.length() + text.length() / 4 + 16);
    QString openList;
    bool openQuote = false;
    for (const Paragraph &p : paragraphs(text)) {
        const QString kind = p.attributes.kind();
        const bool quote = p.attributes.isQuoted();
        const bool listItem = isListKind(kind);
        // A list always lies inside its quote, so it must be closed before the quote changes, or
        // the tags would cross. An unquoted "ul" item followed by a quoted one gives
        // </ul><blockquote><ul>, two lists although the kind is the same.
        if (!openList.isEmpty() && (!listItem || openList != kind || openQuote != quote)) {
            out += QLatin1String("</") + openList + QLatin1Char('>');
            openList.clear();
        }
        if (quote != openQuote) {
            out += quote ? QLatin1String("<blockquote>") : QLatin1String("</blockquote>");
            openQuote = quote;
        }
        QString element;
        if (listItem) {
            // A list still open at this point has this item's kind and quoting, as the check above
            // closed any other; being open is all that needs testing.
            if (openList.isEmpty()) {
                out += QLatin1Char('<') + kind + QLatin1Char('>');
                openList = kind;
            }
            element = QStringLiteral("li");
        } else {
            element = isHeading(kind) ? kind : QStringLiteral("p");
        }
        out += QLatin1Char('<') + element;
        // List items lose their alignment here: only headings and plain paragraphs carry it into
        // the HTML.
        if (!listItem && isWrittenAlignment(p.attributes.align))
            out += QLatin1String(" style=\"text-align: ") + *p.attributes.align
                   + QLatin1String(";\"");
        out += QLatin1Char('>');
        // An empty paragraph is written with a <br> in place of runs.
        out += p.length == 0 ? QStringLiteral("<br>") : inlineHTML(text, p.start, p.length);
        out += QLatin1String("</") + element + QLatin1Char('>');
    }
    // The same order as in the loop: the list ends first, then the quote around it.
    if (!openList.isEmpty())
        out += QLatin1String("</") + openList + QLatin1Char('>');
    if (openQuote)
        out += QLatin1String("</blockquote>");
    return out.isEmpty() ? QStringLiteral("<p><br></p>") : out;
}

// Each line becomes a plain paragraph, and empty lines are kept: "a\n\nb" gives
// <p>a</p><p><br></p><p>b</p>. Lines go through appendRunText, so brackets and joining characters
// at their edges are treated as in html().
QString textToHTML(const QString &text)
{
    QString out;
    out.reserve(text.size() + 64);
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        out += QLatin1String("<p>");
        if (line.isEmpty())
            out += QLatin1String("<br>");
        else
            appendRunText(out, line);
        out += QLatin1String("</p>");
    }
    return out;
}

} // namespace ink::RichText

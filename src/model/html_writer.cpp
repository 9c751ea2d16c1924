// The writer half of RichText: attributed text to the stored HTML subset.

#include "model/grapheme.h"
#include "model/rich_text.h"

namespace ink::RichText {

namespace {

void appendEscaped(QString &out, QStringView text)
{
    // Whole stretches between the characters that need a reference are
    // copied at once: a scene is pushed after every pause in the typing.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QLatin1String reference;
        switch (text[i].unicode()) {
        case '&': reference = QLatin1String("&amp;"); break;
        case '<': reference = QLatin1String("&lt;"); break;
        case '>': reference = QLatin1String("&gt;"); break;
        case '"': reference = QLatin1String("&quot;"); break;
        default: continue;
        }
        out += text.sliced(from, i - from);
        out += reference;
        from = i + 1;
    }
    out += text.sliced(from);
}

void appendReference(QString &out, QStringView codePoint)
{
    out += QLatin1String("&#") + QString::number(codePoint.toUcs4().value(0)) + QLatin1Char(';');
}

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

void appendOpen(QString &out, QLatin1String tag)
{
    out += QLatin1Char('<');
    out += tag;
    out += QLatin1Char('>');
}

void appendClose(QString &out, QLatin1String tag)
{
    out += QLatin1String("</");
    out += tag;
    out += QLatin1Char('>');
}

// One run, wrapped from the outside in: b, i, u, s, sup or sub, mark, and a
// span carrying the colours.
void appendRun(QString &out, QStringView text, const TextAttributes &a)
{
    QLatin1String tags[6];
    int count = 0;
    if (a.isBold())
        tags[count++] = QLatin1String("b");
    if (a.isItalic())
        tags[count++] = QLatin1String("i");
    if (a.isUnderlined())
        tags[count++] = QLatin1String("u");
    if (a.isStruck())
        tags[count++] = QLatin1String("s");
    if (a.script == QLatin1String("sup"))
        tags[count++] = QLatin1String("sup");
    else if (a.script == QLatin1String("sub"))
        tags[count++] = QLatin1String("sub");
    if (a.bg && *a.bg == standardHighlight)
        tags[count++] = QLatin1String("mark");
    for (int i = 0; i < count; ++i)
        appendOpen(out, tags[i]);

    const bool otherBg = a.bg && *a.bg != standardHighlight;
    const bool span = a.color || otherBg;
    if (span) {
        out += QLatin1String("<span style=\"");
        if (a.color) {
            out += QLatin1String("color: ");
            appendEscaped(out, *a.color);
            out += QLatin1Char(';');
        }
        if (otherBg) {
            if (a.color)
                out += QLatin1Char(' ');
            out += QLatin1String("background-color: ");
            appendEscaped(out, *a.bg);
            out += QLatin1Char(';');
        }
        out += QLatin1String("\">");
    }
    appendRunText(out, text);
    if (span)
        out += QLatin1String("</span>");
    for (int i = count - 1; i >= 0; --i)
        appendClose(out, tags[i]);
}

bool isListKind(const QString &kind)
{
    return kind == QLatin1String("ul") || kind == QLatin1String("ol");
}

bool isHeading(const QString &kind)
{
    return kind == QLatin1String("h1") || kind == QLatin1String("h2") || kind == QLatin1String("h3");
}

bool isWrittenAlignment(const std::optional<QString> &align)
{
    return align == QLatin1String("center") || align == QLatin1String("right")
           || align == QLatin1String("justify");
}

} // namespace

QString html(const AttributedText &text)
{
    const QString &s = text.string();
    QString out;
    out.reserve(s.size() * 2 + 16);
    QString openList;
    bool openQuote = false;
    const auto writeParagraph = [&](qsizetype start, qsizetype length, const TextAttributes &keys) {
        const QString kind = keys.kind();
        const bool quote = keys.isQuoted();
        const bool listItem = isListKind(kind);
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
            if (openList.isEmpty()) {
                out += QLatin1Char('<') + kind + QLatin1Char('>');
                openList = kind;
            }
            element = QStringLiteral("li");
        } else {
            element = isHeading(kind) ? kind : QStringLiteral("p");
        }
        out += QLatin1Char('<') + element;
        if (!listItem && isWrittenAlignment(keys.align))
            out += QLatin1String(" style=\"text-align: ") + *keys.align + QLatin1String(";\"");
        out += QLatin1Char('>');
        if (length == 0)
            out += QLatin1String("<br>");
        else
            text.forEachRun(start, length, [&](qsizetype from, qsizetype n, const TextAttributes &a) {
                appendRun(out, QStringView(s).sliced(from, n), a);
            });
        out += QLatin1String("</") + element + QLatin1Char('>');
    };

    // Paragraphs end at line feeds only, and take their keys from their
    // first character; the empty paragraph after a final line feed takes
    // those of that line feed.
    qsizetype offset = 0;
    while (offset < s.size()) {
        const qsizetype lf = s.indexOf(QLatin1Char('\n'), offset);
        const qsizetype end = lf < 0 ? s.size() : lf;
        writeParagraph(offset, end - offset, text.attributesAt(offset));
        offset = lf < 0 ? s.size() : lf + 1;
    }
    if (s.isEmpty() || s.endsWith(QLatin1Char('\n')))
        writeParagraph(s.size(), 0, text.attributesAt(s.size() - 1));

    if (!openList.isEmpty())
        out += QLatin1String("</") + openList + QLatin1Char('>');
    if (openQuote)
        out += QLatin1String("</blockquote>");
    return out;
}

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

/*
 * Reads one line of Markdown in two steps: classify finds the kind of line from its start, and
 * inlineRuns cuts a text into styled runs. The runs come from a recursive parser: parse walks a
 * range, styled looks for a span at the current position and parses its inside with the style
 * added, and push collects the pieces in reading order. Positions are indices into the one whole
 * string, so a closing marker found by a search must be checked against the end of the current
 * range.
 */
#include "coach/markdown_text.h"

#include <QRegularExpression>

namespace ink::MarkdownText {

namespace {

// The option makes \s and \d follow Unicode, so a no-break space counts as a blank. The text is
// read as UTF-8 because one pattern contains the "•" sign.
QRegularExpression pattern(const char *text)
{
    return QRegularExpression(QString::fromUtf8(text), QRegularExpression::UseUnicodePropertiesOption);
}

// Bounds the recursion. Spans open at depths 0 to 5, so six can nest; markers further in stay as
// written.
constexpr int maxDepth = 6;

struct Style {
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QString link;
};

class Parser
{
public:
    explicit Parser(const QString &text) : s(text) {}

    void parse(qsizetype from, qsizetype to, const Style &style, int depth)
    {
        qsizetype i = from;
        while (i < to) {
            const QChar c = s[i];
            if (c == u'\\' && i + 1 < to && s[i + 1].isPunct()) {
                add(QString(s[i + 1]), style);
                i += 2;
                continue;
            }
            if (c == u'`') {
                const qsizetype close = s.indexOf(u'`', i + 1);
                // An empty pair of backticks is no code span, and neither is one that closes
                // beyond the range being parsed.
                if (close > i + 1 && close < to) {
                    Run run{s.mid(i + 1, close - i - 1), style.bold, style.italic, true, style.strike, style.link};
                    push(run);
                    i = close + 1;
                    continue;
                }
            }
            if (depth < maxDepth) {
                if (const qsizetype next = styled(i, to, style, depth); next > i) {
                    i = next;
                    continue;
                }
            }
            // Characters go in one at a time and push joins them again, so a surrogate pair ends
            // up whole in one run.
            add(QString(c), style);
            ++i;
        }
    }

    QList<Run> runs;

private:
    // The end of a styled span starting at i, or i when none starts there.
    qsizetype styled(qsizetype i, qsizetype to, const Style &style, int depth)
    {
        const QStringView rest = QStringView(s).mid(i, to - i);
        for (const char *marker : {"**", "__", "~~"}) {
            const QLatin1StringView m(marker);
            if (!rest.startsWith(m))
                continue;
            const qsizetype close = s.indexOf(m, i + 2);
            // For "**a**" at 0, close is 3, the inside is 2 to 3 and parsing goes on at 5.
            // Returning i here also keeps the single-marker branch from trying the same position.
            if (close <= i + 2 || close + 2 > to || s[i + 2].isSpace())
                return i;
            Style inner = style;
            (marker[0] == '~' ? inner.strike : inner.bold) = true;
            parse(i + 2, close, inner, depth + 1);
            return close + 2;
        }
        const QChar c = s[i];
        // An underscore after a letter or digit opens nothing, so snake_case stays as written.
        if (c == u'*' || (c == u'_' && (i == 0 || !s[i - 1].isLetterOrNumber()))) {
            qsizetype close = i + 1;
            while ((close = s.indexOf(c, close)) > 0 && close < to) {
                // Doubled markers are stepped over as a pair, so "*a **b** c*" closes at its last
                // star and the strong span is left to the inner parse.
                const bool doubled = close + 1 < to && s[close + 1] == c;
                const bool wordAfter = c == u'_' && close + 1 < s.size() && s[close + 1].isLetterOrNumber();
                if (!doubled && !wordAfter && !s[close - 1].isSpace())
                    break;
                close += doubled ? 2 : 1;
            }
            if (close <= i + 1 || close >= to || s[i + 1].isSpace())
                return i;
            Style inner = style;
            inner.italic = true;
            parse(i + 1, close, inner, depth + 1);
            return close + 1;
        }
        // Inside a link's label no second link is tried. For "[a](b)", label is 2, target is 5 and
        // parsing goes on at 6.
        if (c == u'[' && style.link.isEmpty()) {
            const qsizetype label = s.indexOf(u']', i + 1);
            if (label < 0 || label + 1 >= to || s[label + 1] != u'(')
                return i;
            const qsizetype target = s.indexOf(u')', label + 2);
            if (target < 0 || target >= to)
                return i;
            Style inner = style;
            inner.link = s.mid(label + 2, target - label - 2).trimmed();
            if (inner.link.isEmpty())
                return i;
            parse(i + 1, label, inner, depth + 1);
            return target + 1;
        }
        return i;
    }

    void add(const QString &text, const Style &style)
    {
        push(Run{text, style.bold, style.italic, false, style.strike, style.link});
    }

    void push(const Run &run)
    {
        if (!runs.isEmpty()) {
            Run &last = runs.last();
            // Code runs are not merged, so two code spans side by side stay two runs.
            if (!last.code && !run.code && last.bold == run.bold && last.italic == run.italic
                && last.strike == run.strike && last.link == run.link) {
                last.text += run.text;
                return;
            }
        }
        runs.append(run);
    }

    // Held by reference, so the text must outlive the parser.
    const QString &s;
};

} // namespace

Line classify(const QString &line)
{
    static const QRegularExpression heading = pattern(R"(^#{1,4}\s)");
    static const QRegularExpression moreHashes = pattern(R"(^#+\s*)");
    static const QRegularExpression bullet = pattern(R"(^\s*[-*•]\s+)");
    static const QRegularExpression numbered = pattern(R"(^\s*\d+[.)]\s+)");
    if (const auto match = heading.match(line); match.hasMatch()) {
        QString rest = line.mid(match.capturedLength());
        // Hashes left at the start go too: "# ## Title" gives "Title". Five hashes in a row make
        // no heading.
        rest.remove(moreHashes);
        return {Line::Kind::heading, rest};
    }
    if (const auto match = bullet.match(line); match.hasMatch())
        return {Line::Kind::bullet, line.mid(match.capturedLength())};
    // The number is part of what is shown: "  3) tea" gives "3) tea".
    if (numbered.match(line).hasMatch())
        return {Line::Kind::numbered, line.trimmed()};
    if (line.trimmed().isEmpty())
        return {Line::Kind::blank, {}};
    return {Line::Kind::paragraph, line};
}

QList<Run> inlineRuns(const QString &text)
{
    if (text.isEmpty())
        return {};
    if (text.size() > styledLineLimit) {
        Run plain;
        plain.text = text;
        return {plain};
    }
    Parser parser(text);
    parser.parse(0, text.size(), {}, 0);
    return parser.runs;
}

} // namespace ink::MarkdownText

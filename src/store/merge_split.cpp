/*
 * Joins two scenes into one and cuts one scene in two, working on attributed text so that
 * formatting survives both operations. Each path reads its scenes through RichText::attributed,
 * builds the new text by appending or slicing, and stores it with wSetRich, which sets the plain
 * text and the word count together. The input scenes are never altered; results go out by value.
 */
#include "store/merge_split.h"

#include "model/rich_text.h"

#include <algorithm>

namespace ink {

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028
           || u == 0x2029;
}

bool isBlankLine(QStringView line)
{
    // An empty line counts as blank, as all_of holds for an empty range. Lines are split at line
    // feeds alone, so one that holds a carriage return or U+2028 is not blank and survives
    // trimming.
    return std::all_of(line.begin(), line.end(),
                       [](QChar c) { return c.isSpace() && !isLineBreak(c); });
}

QString joinNonEmpty(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QStringLiteral("\n\n") + b;
}

} // namespace

void wSetRich(Scene &scene, const AttributedText &text, bool forceHTML)
{
    const QString plain = text.string();
    if (forceHTML || RichText::hasFormatting(text)) {
        scene.html = RichText::html(text);
        // The stamp is the hash of the plain text, not of the HTML.
        scene.hh = h32(plain);
    }
    scene.text = plain;
    scene.words = wordCount(plain);
}

AttributedText wTrimBlank(const AttributedText &text, bool trailing)
{
    const QString &s = text.string();
    // Lines as [start, end) ranges between line feeds.
    QList<std::pair<qsizetype, qsizetype>> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\n')) {
            lines.append({start, i});
            start = i + 1;
        }
    }
    // The last line has no line feed after it. Adding it here means even an empty text yields one
    // range, so lines[0] exists.
    lines.append({start, s.size()});

    auto blank = [&s](const std::pair<qsizetype, qsizetype> &line) {
        return isBlankLine(QStringView(s).mid(line.first, line.second - line.first));
    };
    qsizetype first = 0;
    qsizetype last = lines.size() - 1;
    if (trailing) {
        while (last > first && blank(lines[last]))
            --last;
    } else {
        while (first < last && blank(lines[first]))
            ++first;
    }
    const qsizetype from = lines[first].first;
    // With "a\n \n" and trailing set, the ranges are [0,1), [2,3) and [4,4); last drops to 0 and
    // mid(0, 1) leaves "a".
    return text.mid(from, lines[last].second - from);
}

Scene wMergedScene(const Scene &a, const Scene &b)
{
    AttributedText joined;
    if (!a.text.trimmed().isEmpty())
        joined.append(RichText::attributed(a));
    if (!b.text.trimmed().isEmpty()) {
        if (!joined.isEmpty()) {
            TextAttributes paragraph;
            paragraph.block = QStringLiteral("p");
            joined.append(QStringLiteral("\n\n"), paragraph);
        }
        joined.append(RichText::attributed(b));
    }
    Scene merged = a;
    // merged starts as a copy of a, so a's old HTML must be overwritten even when the joined text
    // has no formatting left.
    wSetRich(merged, joined, a.html.has_value() || b.html.has_value());
    merged.synopsis = joinNonEmpty(a.synopsis, b.synopsis);
    merged.notes = joinNonEmpty(a.notes, b.notes);
    return merged;
}

WSplit wSplitScene(const Scene &scene, qsizetype caret)
{
    const AttributedText whole = RichText::attributed(scene);
    qsizetype cut = std::clamp<qsizetype>(caret, 0, whole.length());
    // A caret remembered from an older text may fall inside a surrogate
    // pair; cutting there would leave half a character in each scene.
    const QString &plain = whole.string();
    // In a text that starts with a surrogate pair, a caret of 1 moves back to 0 and the whole
    // character goes to the second scene.
    if (cut > 0 && cut < plain.size() && plain[cut - 1].isHighSurrogate()
        && plain[cut].isLowSurrogate())
        --cut;
    const AttributedText head = wTrimBlank(whole.mid(0, cut), true);
    const AttributedText tail = wTrimBlank(whole.mid(cut), false);
    // out.first starts as a copy of the whole scene; without force, an unformatted head would keep
    // the HTML of the uncut text.
    const bool force = scene.html.has_value();

    WSplit out{scene, Scene()};
    wSetRich(out.first, head, force);

    // A new scene carries on the status and point of view and nothing else.
    out.second.status = scene.status;
    out.second.povId = scene.povId;
    wSetRich(out.second, tail, force);
    return out;
}

} // namespace ink

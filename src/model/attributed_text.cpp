/*
 * Keeps a string beside spans that store only their end offset and an index into a table of
 * distinct attribute sets. Spans are added by pushRun() alone, which keeps them merged and
 * non-empty; its callers must push exactly as many units as they add to the string. Cutting,
 * replacing and reformatting build a second text from the runs of this one and then assign it over
 * this one.
 */
#include "model/attributed_text.h"

#include <algorithm>

namespace ink {

AttributedText::AttributedText(const QString &text, const TextAttributes &attributes)
    : m_text(text)
{
    pushRun(text.size(), attributes);
}

bool AttributedText::operator==(const AttributedText &other) const
{
    if (m_text != other.m_text || m_spans.size() != other.m_spans.size())
        return false;
    for (qsizetype i = 0; i < m_spans.size(); ++i) {
        // Sets are compared by value because their indexes depend on the order they were added in:
        // the same bold run may use index 0 in one text and 1 in another.
        if (m_spans[i].end != other.m_spans[i].end
            || m_distinct[m_spans[i].attributes] != other.m_distinct[other.m_spans[i].attributes])
            return false;
    }
    return true;
}

// Pushing 3 bold, 2 bold and 4 plain units onto an empty text leaves two spans, ending at 5 and 9.
void AttributedText::pushRun(qsizetype length, const TextAttributes &attributes)
{
    // Callers rely on this to push cut pieces without checking whether they are empty.
    if (length <= 0)
        return;
    if (!m_spans.isEmpty() && m_distinct[m_spans.last().attributes] == attributes) {
        m_spans.last().end += length;
        return;
    }
    auto found = m_distinctIndex.constFind(attributes);
    qsizetype index;
    if (found != m_distinctIndex.constEnd()) {
        index = *found;
    } else {
        index = m_distinct.size();
        m_distinct.append(attributes);
        m_distinctIndex.insert(attributes, index);
    }
    const qsizetype start = m_spans.isEmpty() ? 0 : m_spans.last().end;
    m_spans.append(Span{start + length, index});
}

qsizetype AttributedText::spanIndexAt(qsizetype offset) const
{
    // Finds the first span that ends beyond the offset. With ends 5 and 9, offset 4 gives 0, 5
    // gives 1, and 9 gives 2, one past the last span, which forEachRun() takes as nothing to
    // visit.
    auto it = std::upper_bound(m_spans.cbegin(), m_spans.cend(), offset,
                               [](qsizetype o, const Span &s) { return o < s.end; });
    return it - m_spans.cbegin();
}

QList<AttributedText::Run> AttributedText::runs(qsizetype start, qsizetype length) const
{
    QList<Run> out;
    forEachRun(start, length, [&](qsizetype s, qsizetype n, const TextAttributes &a) {
        out.append(Run{s, n, a});
    });
    return out;
}

// The reference points into m_distinct or at a shared empty set, so do not keep it across a change
// to the text.
const TextAttributes &AttributedText::attributesAt(qsizetype offset) const
{
    static const TextAttributes none;
    if (offset < 0 || offset >= m_text.size())
        return none;
    return m_distinct[m_spans[spanIndexAt(offset)].attributes];
}

void AttributedText::append(QStringView text, const TextAttributes &attributes)
{
    m_text += text;
    pushRun(text.size(), attributes);
}

void AttributedText::append(const AttributedText &other)
{
    m_text += other.m_text;
    qsizetype start = 0;
    for (const Span &s : other.m_spans) {
        // A length is the distance from the previous end. The first run joins this text's last one
        // if their attributes are equal.
        pushRun(s.end - start, other.m_distinct[s.attributes]);
        start = s.end;
    }
}

AttributedText AttributedText::mid(qsizetype start, qsizetype length) const
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    // A negative length means the rest of the text. Comparing with what remains avoids adding
    // start and length, which could overflow: in a text of 10, mid(7) and mid(7, 9) both take 3.
    if (length < 0 || length > m_text.size() - start)
        length = m_text.size() - start;
    AttributedText out;
    out.m_text = m_text.mid(start, length);
    forEachRun(start, length, [&](qsizetype, qsizetype n, const TextAttributes &a) {
        out.pushRun(n, a);
    });
    return out;
}

// A negative length empties the text; passed on to mid() as it is, it would keep everything.
void AttributedText::truncate(qsizetype length)
{
    if (length >= m_text.size())
        return;
    *this = mid(0, std::max<qsizetype>(length, 0));
}

void AttributedText::replace(qsizetype start, qsizetype length, const AttributedText &with)
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - start);
    // A length of 0 inserts. Joining through append() also merges equal runs at both seams.
    AttributedText out = mid(0, start);
    out.append(with);
    out.append(mid(start + length));
    *this = std::move(out);
}

void AttributedText::setAttributes(qsizetype start, qsizetype length,
                                   const TextAttributes &attributes)
{
    updateAttributes(start, length, [&](TextAttributes &a) { a = attributes; });
}

void AttributedText::updateAttributes(qsizetype start, qsizetype length,
                                      const std::function<void(TextAttributes &)> &change)
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - start);
    if (length == 0)
        return;
    // Built anew because a set in the table may be shared with runs outside the range, which must
    // keep theirs.
    AttributedText out;
    out.m_text = m_text;
    forEachRun(0, m_text.size(), [&](qsizetype s, qsizetype n, const TextAttributes &a) {
        const qsizetype from = std::max(s, start);
        const qsizetype to = std::min(s + n, start + length);
        if (from >= to) {
            out.pushRun(n, a);
            return;
        }
        // A run is cut into the parts before, inside and after the range: changing 2 units from 3
        // in a run of 10 pushes 3, 2 and 5. Parts whose attributes end up equal merge again.
        out.pushRun(from - s, a);
        TextAttributes changed = a;
        change(changed);
        out.pushRun(to - from, changed);
        out.pushRun(s + n - to, a);
    });
    *this = std::move(out);
}

AttributedText::Range AttributedText::paragraphRange(qsizetype start, qsizetype length) const
{
    const qsizetype size = m_text.size();
    start = std::clamp<qsizetype>(start, 0, size);
    length = std::clamp<qsizetype>(length, 0, size - start);
    // Start 0 is handled apart because lastIndexOf() takes -1 as the last character. With no line
    // feed before, -1 + 1 gives 0.
    const qsizetype first = start == 0 ? 0 : m_text.lastIndexOf(QLatin1Char('\n'), start - 1) + 1;
    // The last unit touched, so a range that ends with a line feed does not reach the next
    // paragraph: in "ab\ncd\nef", start 3 with length 3 gives 3 to 6.
    const qsizetype last = length > 0 ? start + length - 1 : start;
    // An empty range at the very end of the text; the result is empty too if the text ends with a
    // line feed.
    if (last >= size)
        return {first, size - first};
    const qsizetype lf = m_text.indexOf(QLatin1Char('\n'), last);
    const qsizetype end = lf < 0 ? size : lf + 1;
    return {first, end - first};
}

} // namespace ink

/*
 * Keeps a string and the list of attribute runs over it in step through every edit. Runs are made
 * in one place, which merges equal neighbours, and edits rebuild the list by cutting out runs and
 * pushing them again by length, so that starts are always recomputed. Ranges that reach outside
 * the text are clamped, not refused.
 */
#include "editor/attributed_text.h"

#include <algorithm>

namespace ink {

AttributedText::AttributedText(const QString &text, const TextAttributes &attributes)
    : m_text(text)
{
    pushRun(text.size(), attributes);
}

// Adds a run after the last one. It does not touch the text: the caller must see that the pushed
// lengths add up to the string's size.
void AttributedText::pushRun(qsizetype length, const TextAttributes &attributes)
{
    // Empty text or an empty cut must leave no run behind.
    if (length <= 0)
        return;
    if (!m_runs.isEmpty() && m_runs.last().attributes == attributes) {
        m_runs.last().length += length;
        return;
    }
    const qsizetype start = m_runs.isEmpty() ? 0 : m_runs.last().end();
    m_runs.append(Run{start, length, attributes});
}

// Index of the first run that ends past `offset`, by binary search over the ordered ends. With
// runs [0, 3) and [3, 5), offset 2 gives 0, 3 gives 1, and 5 gives 2, one past the last run.
qsizetype AttributedText::runIndexAt(qsizetype offset) const
{
    auto it = std::upper_bound(m_runs.cbegin(), m_runs.cend(), offset,
                               [](qsizetype o, const Run &r) { return o < r.end(); });
    return it - m_runs.cbegin();
}

// With runs [0, 3) and [3, 5), asking for (2, 2) gives [2, 3) and [3, 4). A negative length counts
// as zero here, unlike in mid().
QList<AttributedText::Run> AttributedText::runs(qsizetype start, qsizetype length) const
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    const qsizetype end = std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), start,
                                                m_text.size());
    QList<Run> out;
    for (qsizetype i = runIndexAt(start); i < m_runs.size() && m_runs[i].start < end; ++i) {
        const Run &r = m_runs[i];
        const qsizetype s = std::max(r.start, start);
        out.append(Run{s, std::min(r.end(), end) - s, r.attributes});
    }
    return out;
}

TextAttributes AttributedText::attributesAt(qsizetype offset) const
{
    // Must come before the lookup, which has no run to give at the end of the text.
    if (offset < 0 || offset >= m_text.size())
        return {};
    return m_runs[runIndexAt(offset)].attributes;
}

void AttributedText::append(const QString &text, const TextAttributes &attributes)
{
    m_text += text;
    pushRun(text.size(), attributes);
}

void AttributedText::append(const AttributedText &other)
{
    m_text += other.m_text;
    // Pushing by length shifts the starts and merges the runs that meet at the seam.
    for (const Run &r : other.m_runs)
        pushRun(r.length, r.attributes);
}

AttributedText AttributedText::mid(qsizetype start, qsizetype length) const
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    // A negative length, or one too long, means up to the end.
    if (length < 0 || length > m_text.size() - start)
        length = m_text.size() - start;
    AttributedText out;
    out.m_text = m_text.mid(start, length);
    for (const Run &r : runs(start, length))
        out.pushRun(r.length, r.attributes);
    return out;
}

// Never lengthens the text. A negative length is raised to 0, since mid() would take it as the
// whole text.
void AttributedText::truncate(qsizetype length)
{
    if (length >= m_text.size())
        return;
    *this = mid(0, std::max<qsizetype>(length, 0));
}

// Built aside and assigned last, so `with` may be this very object. Replacing (1, 2) of "abcde"
// with "X" joins "a", "X" and "de".
void AttributedText::replace(qsizetype start, qsizetype length, const AttributedText &with)
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - start);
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

// `change` runs once per run, not per character, and not at all for an empty range. It must not
// use this text, whose run list is only partly rebuilt at that moment.
void AttributedText::updateAttributes(qsizetype start, qsizetype length,
                                      const std::function<void(TextAttributes &)> &change)
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - start);
    if (length == 0)
        return;
    // All three parts are copied out before the list is cleared, as they are read from it.
    const QList<Run> before = runs(0, start);
    QList<Run> middle = runs(start, length);
    const QList<Run> after = runs(start + length, m_text.size());
    m_runs.clear();
    for (const Run &r : before)
        pushRun(r.length, r.attributes);
    for (Run &r : middle) {
        change(r.attributes);
        pushRun(r.length, r.attributes);
    }
    for (const Run &r : after)
        pushRun(r.length, r.attributes);
}

AttributedText::Range AttributedText::paragraphRange(qsizetype start, qsizetype length) const
{
    const qsizetype size = m_text.size();
    start = std::clamp<qsizetype>(start, 0, size);
    length = std::clamp<qsizetype>(length, 0, size - start);
    // A search from -1 would begin at the last character, hence the case for 0. With no line feed
    // before, -1 + 1 gives 0.
    const qsizetype first = start == 0 ? 0 : m_text.lastIndexOf(QLatin1Char('\n'), start - 1) + 1;
    // The last character touched: in "ab\ncd\n" the range (0, 3) ends on the first line feed and
    // does not draw in "cd".
    const qsizetype last = length > 0 ? start + length - 1 : start;
    // A caret at the very end: its paragraph is what follows the last line feed, perhaps nothing.
    if (last >= size)
        return {first, size - first};
    const qsizetype lf = m_text.indexOf(QLatin1Char('\n'), last);
    const qsizetype end = lf < 0 ? size : lf + 1;
    return {first, end - first};
}

} // namespace ink

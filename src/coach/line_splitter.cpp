/*
 * Bytes that end no line yet wait in a carry-over buffer, which feed extends and finish hands out,
 * so finish belongs after the last feed.
 */
#include "coach/line_splitter.h"

namespace ink {

bool LineSplitter::feed(QByteArrayView piece, QByteArrayList &lines)
{
    if (m_overflow)
        return false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c != '\n' && c != '\r')
            continue;
        // Swallows the LF of a CRLF, even when the pieces are "a\r" and "\nb". In "a\n\nb" the
        // second LF still yields an empty line.
        if (c == '\n' && m_afterCR && i == start && m_partial.isEmpty()) {
            m_afterCR = false;
            start = i + 1;
            continue;
        }
        m_partial.append(piece.sliced(start, i - start));
        if (m_partial.size() > m_maxLine)
            return !(m_overflow = true);
        lines.append(m_partial);
        m_partial.clear();
        m_afterCR = c == '\r';
        start = i + 1;
    }
    if (start < piece.size()) {
        m_afterCR = false;
        m_partial.append(piece.sliced(start));
        if (m_partial.size() > m_maxLine)
            return !(m_overflow = true);
    }
    return true;
}

QByteArray LineSplitter::finish()
{
    QByteArray last;
    last.swap(m_partial);
    return m_overflow ? QByteArray() : last;
}

} // namespace ink

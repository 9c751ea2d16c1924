#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace ink {

// Cuts a byte stream into lines as it arrives: a line ends at LF, CRLF or a
// lone CR, and the end is not part of the line. Lines are split as bytes, so
// a UTF-8 sequence cut between two pieces comes out whole, and a Unicode line
// separator inside a line stays in it.
class LineSplitter
{
public:
    explicit LineSplitter(qsizetype maxLine) : m_maxLine(maxLine) {}

    // The lines the piece completes. False once a line grows past the limit;
    // nothing more is taken then.
    bool feed(QByteArrayView piece, QByteArrayList &lines);
    // The last line when the stream ended without a line end.
    QByteArray finish();

private:
    qsizetype m_maxLine;
    QByteArray m_partial;
    bool m_afterCR = false; // an LF right after this piece's CR ends no second line
    bool m_overflow = false;
};

} // namespace ink

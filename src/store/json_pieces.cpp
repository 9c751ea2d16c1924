/*
 * Gathers text into a list of byte arrays; a flag tells whether the last one may still grow, and a
 * running byte count lets joined reserve its buffer once.
 */
#include "store/json_pieces.h"

namespace ink {

namespace {

// Below this a kept piece is cheaper to copy than to write as its own piece.
constexpr qsizetype kSmallPiece = 512;

} // namespace

JSONPieces::JSONPieces(QByteArray whole)
{
    m_size = whole.size();
    if (m_size > 0)
        m_pieces.append(std::move(whole));
}

void JSONPieces::appendText(QByteArrayView text)
{
    if (text.isEmpty())
        return;
    if (m_lastIsOpen)
        m_pieces.last().append(text);
    else
        m_pieces.append(text.toByteArray());
    m_lastIsOpen = true;
    m_size += text.size();
}

void JSONPieces::appendShared(const QByteArray &piece)
{
    if (piece.size() < kSmallPiece) {
        appendText(piece);
        return;
    }
    m_pieces.append(piece);
    // The next appendText starts a new piece; growing this one would first copy its shared bytes.
    m_lastIsOpen = false;
    m_size += piece.size();
}

void JSONPieces::append(const JSONPieces &other)
{
    for (const QByteArray &piece : other.m_pieces)
        appendShared(piece);
}

QByteArray JSONPieces::joined() const
{
    // A single piece is returned as it is, sharing its bytes.
    if (m_pieces.size() == 1)
        return m_pieces.first();
    QByteArray whole;
    whole.reserve(m_size);
    for (const QByteArray &piece : m_pieces)
        whole.append(piece);
    return whole;
}

} // namespace ink

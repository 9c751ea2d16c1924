#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace ink {

// JSON text held as the pieces it was put together from. Pieces kept from an
// earlier encoding are shared, not copied: a library of many megabytes put
// together from mostly unchanged novels costs about what its changed parts
// cost, and the pieces go to the file as they are.
class JSONPieces
{
public:
    JSONPieces() = default;
    explicit JSONPieces(QByteArray whole);

    // Text of the frame around kept pieces (brackets, commas, small members):
    // copied into the open piece.
    void appendText(QByteArrayView text);
    // A piece kept from an earlier encoding: shared; a small one is copied so
    // the text does not fall into crumbs.
    void appendShared(const QByteArray &piece);
    void append(const JSONPieces &other);

    qsizetype size() const { return m_size; }
    const QList<QByteArray> &pieces() const { return m_pieces; }
    // The whole text in one buffer.
    QByteArray joined() const;

private:
    QList<QByteArray> m_pieces;
    qsizetype m_size = 0;
    bool m_lastIsOpen = false; // the last piece is our own and takes appended text
};

} // namespace ink

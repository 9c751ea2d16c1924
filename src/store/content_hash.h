#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace ink {

// The hash a FileStamp keeps of a file's content, taken a piece at a time:
// the pieces in order hash as the whole would, so a large file is hashed as
// it is read without being held.
class ContentHash
{
public:
    ContentHash();
    void add(QByteArrayView piece);
    quint64 value() const;

private:
    // Each 32 bytes turn the four lanes; the bytes short of 32 wait in the tail.
    void turn(const char *stripe);

    quint64 m_lanes[4];
    char m_tail[32];
    qsizetype m_tailSize = 0;
    quint64 m_length = 0;
};

} // namespace ink

/*
 * Reads uncompressed zip archives for tests, going from the end record to the central directory
 * and from there to each entry's local header and data.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

namespace ink::test {

struct ZipFile
{
    QString name;
    QByteArray data;
    // Taken from the directory as stored, not computed from the data.
    quint32 crc = 0;
};

// Reads a stored archive back through its central directory; empty when any
// structure does not add up.
inline QList<ZipFile> readStoredZip(const QByteArray &zip)
{
    const auto u16 = [&zip](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&zip](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    QList<ZipFile> files;
    if (zip.size() < 22)
        return {};
    // The end record is expected in the last 22 bytes, so an archive with a trailing comment is
    // not recognised.
    const qsizetype end = zip.size() - 22;
    if (u32(end) != 0x06054B50)
        return {};
    const int count = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < count; ++i) {
        if (at + 46 > end || u32(at) != 0x02014B50)
            return {};
        const quint32 size = u32(at + 24);
        const int nameLength = u16(at + 28);
        const qsizetype local = u32(at + 42);
        // The checksum has to be the same in the local header and in the directory.
        if (u32(local) != 0x04034B50 || u32(local + 14) != u32(at + 16))
            return {};
        const int localName = u16(local + 26);
        files.append({QString::fromUtf8(zip.mid(at + 46, nameLength)),
                      zip.mid(local + 30 + localName, size), u32(at + 16)});
        // Steps over the fixed part and the name, which assumes directory entries without extra
        // fields or comments.
        at += 46 + nameLength;
    }
    return files;
}

} // namespace ink::test

/*
 * Builds a ZIP archive in memory. store() walks the entries once, appending a local header, name
 * and data to the archive while collecting a matching record in a separate directory buffer, which
 * goes after the last entry and is followed by the end record. The put helpers write the
 * little-endian fields, and crc32() supplies the checksum that both records carry.
 */
#include "publish/zip.h"

#include <QtEndian>

namespace ink::Zip {

namespace {

// The largest values that the 16-bit and 32-bit fields can hold; store() checks against them
// because the put helpers silently keep just the low bits.
constexpr qint64 maxCount = 0xFFFF;
constexpr qint64 maxOffset = 0xFFFFFFFFLL;

void put16(QByteArray &out, qint64 value)
{
    char bytes[2];
    qToLittleEndian(quint16(value & 0xFFFF), bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, qint64 value)
{
    char bytes[4];
    qToLittleEndian(quint32(value & 0xFFFFFFFF), bytes);
    out.append(bytes, 4);
}

} // namespace

const std::array<std::uint32_t, 256> &crcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight shifts per byte value: 128 reaches 1 after seven, and the eighth turns it into
            // 0xEDB88320, so that is t[128].
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t crc32(const QByteArray &data)
{
    const auto &table = crcTable();
    // Starts with all bits set and inverts at the end, so leading zero bytes change the result;
    // empty data gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ std::uint8_t(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<QByteArray> store(const QList<Entry> &entries, const QDateTime &date, QString *error)
{
    const auto refuse = [error](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (entries.size() > maxCount)
        return refuse(QStringLiteral("A ZIP archive holds at most 65,535 files."));

    const QDateTime local = date.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Seconds are halved to fit five bits: 13:45:30 becomes 13 * 2048 + 45 * 32 + 15 = 28079, and
    // an odd second is rounded down.
    const qint64 dosTime = t.hour() * 2048 + t.minute() * 32 + t.second() / 2;
    const qint64 dosDate = (d.year() - 1980) * 512 + d.month() * 32 + d.day();

    QByteArray archive;
    QByteArray directory;
    for (const Entry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        const qint64 size = entry.data.size();
        // Taken before the header is appended: the directory record points at the header, not at
        // the data.
        const qint64 offset = archive.size();
        if (name.size() > maxCount)
            return refuse(QStringLiteral("A file name in the archive is too long."));
        if (size > maxOffset || offset > maxOffset)
            return refuse(QStringLiteral("The archive would exceed 4 GB."));
        const std::uint32_t crc = crc32(entry.data);

        put32(archive, 0x04034B50);
        put16(archive, 20);
        put16(archive, 0);
        put16(archive, 0);
        put16(archive, dosTime);
        put16(archive, dosDate);
        put32(archive, crc);
        // Stored data has equal compressed and uncompressed sizes, so the same number is written
        // twice.
        put32(archive, size);
        put32(archive, size);
        put16(archive, name.size());
        put16(archive, 0);
        archive += name;
        archive += entry.data;

        put32(directory, 0x02014B50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, dosTime);
        put16(directory, dosDate);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, name.size());
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += name;
    }
    const qint64 directoryOffset = archive.size();
    // Checked again after the loop, since the last entry can push the directory's start past the
    // limit.
    if (directoryOffset > maxOffset || directory.size() > maxOffset)
        return refuse(QStringLiteral("The archive would exceed 4 GB."));
    archive += directory;
    put32(archive, 0x06054B50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, entries.size());
    put16(archive, entries.size());
    put32(archive, directory.size());
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}

} // namespace ink::Zip

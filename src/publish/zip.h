#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace ink {

// A minimal ZIP writer: every entry stored uncompressed, built in memory in
// one pass, with no extra fields, comments, data descriptors or ZIP64.
namespace Zip {

struct Entry
{
    QString name; // "/" between folders; written as UTF-8
    QByteArray data;
};

// The standard CRC-32 table (reflected polynomial 0xEDB88320).
const std::array<std::uint32_t, 256> &crcTable();
std::uint32_t crc32(const QByteArray &data);

// The archive of the entries, in order, each stamped with `date` in local
// time. Input the format cannot represent (over 65,535 entries, a name over
// 65,535 bytes, sizes or offsets beyond 32 bits) is refused: nothing is
// returned and `error` says why.
std::optional<QByteArray> store(const QList<Entry> &entries, const QDateTime &date,
                                QString *error = nullptr);

} // namespace Zip
} // namespace ink

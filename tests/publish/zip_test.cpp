/*
 * Checks the zip writer against fixed bytes, against an independent reader and against zlib's
 * checksum, then tries the limits of the format. Archives stay in memory, and a refused input
 * shows as an empty result with an error message.
 */
#include "publish/zip.h"
#include "stored_zip_reader.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace ink;

TEST(Zip, EmptyArchiveIsTheEndRecordAlone)
{
    const auto zip = Zip::store({}, QDateTime::currentDateTime());
    ASSERT_TRUE(zip);
    // The end record is 22 bytes: the signature, then counts, sizes and offset, all zero.
    EXPECT_EQ(*zip, QByteArray::fromHex("504b0506") + QByteArray(18, '\0'));
}

TEST(Zip, MimetypeHeaderBytes)
{
    const QByteArray expected = QByteArray::fromHex(
        "504b0304" "1400" "0000" "0000" "469e" "8c5d" "6f61ab2c" "14000000" "14000000" "0800" "0000");
    // Zip times have a resolution of two seconds, so 12 and 13 are both stored as 6 and give the
    // same header.
    for (int second : {12, 13}) {
        const QDateTime when(QDate(2026, 12, 12), QTime(19, 50, second), Qt::LocalTime);
        const auto zip = Zip::store({{"mimetype", "application/epub+zip"}}, when);
        ASSERT_TRUE(zip);
        EXPECT_EQ(zip->left(30).toHex(), expected.toHex()) << second;
        EXPECT_EQ(zip->mid(30, 8), "mimetype");
        // The data starts at 30 + 8 = 38, directly after the name. EPUB needs this entry to have
        // no extra field.
        EXPECT_EQ(zip->indexOf("application/epub+zip"), 38);
    }
}

TEST(Zip, EntriesReadBackThroughTheCentralDirectory)
{
    // Covers an empty entry, a path with a folder, non-text bytes and a repeated name, which is
    // kept as a second entry.
    const QList<Zip::Entry> entries = {
        {"a.txt", "alpha"}, {"empty", {}}, {"dir/b.bin", QByteArray(1000, '\xff')}, {"a.txt", "dup"}};
    const auto zip = Zip::store(entries, QDateTime::currentDateTime());
    ASSERT_TRUE(zip);
    const auto files = test::readStoredZip(*zip);
    ASSERT_EQ(files.size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(files[i].name, entries[i].name);
        EXPECT_EQ(files[i].data, entries[i].data);
    }
    EXPECT_EQ(files[1].crc, 0u);
    // The empty entry's local header is followed directly by the next one.
    const qsizetype emptyAt = zip->indexOf("empty") - 30;
    EXPECT_EQ(zip->mid(emptyAt + 30 + 5, 4), QByteArray::fromHex("504b0304"));
}

TEST(Zip, CrcMatchesZlibOnRandomData)
{
    // A fixed seed gives the same data in each run.
    QRandomGenerator random(30);
    for (int size : {0, 1, 7, 256, 4096, 65537}) {
        QByteArray data(size, '\0');
        for (char &c : data)
            c = char(random.bounded(256));
        const uLong expected = ::crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), uInt(size));
        EXPECT_EQ(Zip::crc32(data), quint32(expected)) << size;
    }
}

TEST(Zip, InputBeyondTheFormatIsRefused)
{
    QString error;
    // Name lengths and entry counts are stored in 16 bits, so 65536 is the first value that does
    // not fit; 65535 entries are still accepted.
    EXPECT_FALSE(Zip::store({{QString(65536, 'n'), "x"}}, QDateTime::currentDateTime(), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(Zip::store(QList<Zip::Entry>(65536), QDateTime::currentDateTime(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(Zip::store(QList<Zip::Entry>(65535), QDateTime::currentDateTime()));
}

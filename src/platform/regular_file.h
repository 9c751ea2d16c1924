#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

namespace ink {

// The one way files from outside are read: library.json, its copies, a
// restored backup, a picked picture. Only a regular file is read, opened
// without blocking (a FIFO in its place never hangs the reader, a device is
// refused before a byte is read), and only up to a stated size, so that
// nothing the file system offers can make the application wait or fill its
// memory.
class RegularFile
{
public:
    // Well above any real library, photos and covers included.
    static constexpr qint64 libraryLimit = qint64(1000) * 1000 * 1000;
    static constexpr qint64 pictureLimit = qint64(100) * 1000 * 1000;

    struct Read {
        std::optional<QByteArray> bytes; // none when it could not be read
        QString error;                   // why, in words for the writer
        bool exists = false;             // something is at the path
    };

    // The whole file when it is a regular file of at most `limit` bytes.
    // `look` runs on the open file before it is read, as for a stamp of the
    // very file that is read, whatever takes its name meanwhile.
    static Read read(const QString &path, qint64 limit, const std::function<void(int descriptor)> &look = {});
    // The same file handed to `take` a piece at a time as it is read, none of
    // it kept; `look` as above. False when it could not be read whole (read()
    // says why).
    static bool readInPieces(const QString &path, qint64 limit, const std::function<void(int descriptor)> &look,
                             const std::function<void(QByteArrayView piece)> &take);

    // "100 MB", "1 GB": a limit in the writer's words.
    static QString sizeText(qint64 bytes);
};

} // namespace ink

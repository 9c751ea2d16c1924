/*
 * Keeps a copy through LibraryFile, then reads it back and compares every byte, so a returned path
 * was readable and matched.
 */
#include "store/checked_copy.h"

#include "store/library_file.h"

#include <QFile>

namespace ink {

std::optional<QString> keepCheckedCopy(const QByteArray &bytes, const QString &label)
{
    const auto path = LibraryFile::keepCopy(bytes, label);
    if (!path)
        return std::nullopt;
    QFile copy(*path);
    if (!copy.open(QIODevice::ReadOnly) || copy.readAll() != bytes)
        return std::nullopt;
    return path;
}

} // namespace ink

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ink {

// LibraryFile::keepCopy, read back and found whole: the path of the copy, or
// none when it could not be written or does not hold the bytes.
std::optional<QString> keepCheckedCopy(const QByteArray &bytes, const QString &label);

} // namespace ink

#pragma once

#include <QByteArray>
#include <QString>

namespace ink {

// Exported bytes on their way to a file: written whole or not at all, so a
// failed save never leaves half a manuscript behind or in place of the old one.
struct ExportDocument
{
    QByteArray data;

    // Writes exactly `data` to `path`; on failure the old file, if any, is
    // left as it was and `error` says why.
    bool write(const QString &path, QString *error = nullptr) const;
};

} // namespace ink

#pragma once

#include <QByteArray>
#include <QString>

namespace ink {

// Exported bytes on their way to a file the user chose: written whole or not
// at all, so a failed save never leaves half a manuscript behind.
struct ExportDocument
{
    QByteArray data;

    // Writes exactly `data` to `path`; on failure the old file, if any, is
    // left as it was and `error` says why.
    bool write(const QString &path, QString *error = nullptr) const;
};

} // namespace ink

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace ink {

// A file handed to another program: the bytes, made when the share happens,
// written under `filename` into a fresh private folder of this session's
// share folder, which is removed when the application quits.
struct SharedExport
{
    QString filename;
    std::function<QByteArray()> make;

    // The written file's path; nothing, with the reason in `error`, when the
    // folder or the file could not be made.
    std::optional<QString> write(QString *error = nullptr) const;

    // The session's share folder (readable by this user only), made on
    // first use; empty when it cannot be made.
    static QString sessionFolder();
};

} // namespace ink

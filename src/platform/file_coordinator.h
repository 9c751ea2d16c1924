#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace ink {

// Coordinated access to files that other programs (sync clients) may touch at
// the same time. Linux offers no such protocol, so the accessor runs once,
// directly, on the paths it was given; callers are written so that a platform
// with coordination can slot in here.
class FileCoordinator
{
public:
    static void read(const QString &path, const std::function<void(const QString &)> &accessor);
    // Several files written as one change.
    static void write(const QStringList &paths, const std::function<void(const QStringList &)> &accessor);
};

} // namespace ink

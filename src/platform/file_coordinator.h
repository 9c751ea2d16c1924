#pragma once

#include <QString>
#include <functional>

namespace ink {

// Coordinated access to a file that other programs (sync clients) may touch
// at the same time. Linux offers no such protocol, so the accessor runs once,
// directly, on the path it was given; every caller is written so that a
// platform with coordination can slot in here.
class FileCoordinator
{
public:
    using Accessor = std::function<void(const QString &path)>;
    static void read(const QString &path, const Accessor &accessor);
    static void write(const QString &path, const Accessor &accessor);
};

} // namespace ink

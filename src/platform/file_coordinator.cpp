/*
 * Calls each accessor before returning, so callers may capture their locals by reference.
 */
#include "platform/file_coordinator.h"

namespace ink {

void FileCoordinator::read(const QString &path, const std::function<void(const QString &)> &accessor)
{
    accessor(path);
}

void FileCoordinator::write(const QStringList &paths, const std::function<void(const QStringList &)> &accessor)
{
    accessor(paths);
}

} // namespace ink

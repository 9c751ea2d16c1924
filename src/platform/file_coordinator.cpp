#include "platform/file_coordinator.h"

namespace ink {

void FileCoordinator::read(const QString &path, const Accessor &accessor)
{
    accessor(path);
}

void FileCoordinator::write(const QString &path, const Accessor &accessor)
{
    accessor(path);
}

} // namespace ink

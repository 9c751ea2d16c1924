#pragma once

#include <QString>

namespace ink {

// An advisory lock on a folder, held for the object's life: another
// FolderLock on the same folder, in this process or in any other, waits until
// it is let go. Only Inkvale's own writers take it. A folder that cannot be
// opened or locked (a file system without locks) is simply not locked.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_fd = -1;
};

} // namespace ink

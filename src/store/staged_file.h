#pragma once

#include "store/file_stamp.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ink {

// A file (the new library.json, a copy in Backups) written under a temporary
// name beside its target and synced before it can take the real name: the
// file is never seen half written, and a failure leaves the previous one
// whole. A temporary file that never took its name is removed.
class StagedFile
{
public:
    StagedFile(const QString &path, const QByteArray &bytes);
    // The file's bytes are the pieces one after the other.
    StagedFile(const QString &path, const QList<QByteArray> &pieces);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Why the bytes could not be staged, when they could not.
    const std::optional<QString> &error() const { return m_error; }
    // Commits a copy of the staged bytes under another name: a file of its
    // own, so that whatever later happens to one leaves the other whole. The
    // file system clones the blocks where it can, else copies them itself;
    // false where it can do neither, or the copy failed.
    bool copyAs(const QString &path) const;
    // Replaces the target, then syncs its folder so that the new name
    // survives a power loss. The error's message on failure.
    std::optional<QString> commit();
    // The committed file, as the file system describes it now.
    FileStamp stamp() const { return FileStamp::stat(m_fd); }

    // Removes what a process killed while it staged left in a folder: files
    // staged for a target (as isTarget tells) under the hidden name only
    // StagedFile gives, last written before `before`, so that a save under
    // way elsewhere keeps its file. Every other name is left alone, those
    // that older versions staged under included: a stray file costs less
    // than a writer's own file taken for one.
    static void removeLeftovers(const QString &folder, const std::function<bool(const QString &)> &isTarget,
                                const QDateTime &before);

    // The file a path names once every symbolic link on the way is followed;
    // the path itself when it is no link. A file written there keeps the
    // writer's link (into a synchronised folder, say) a link.
    static QString linkTarget(const QString &path);

    // Tests stand in for a nearly full disk: files staged from now on share
    // `bytes` of room, get short writes at its edge and then "No space left
    // on device"; none gives the whole disk back.
    static void setRoomForTests(std::optional<qint64> bytes);

private:
    // Stages a file that fill writes through the descriptor it is handed.
    StagedFile(const QString &path, const std::function<bool(int fd)> &fill);

    QString m_path;
    QString m_staged;
    int m_fd = -1;
    bool m_committed = false;
    std::optional<QString> m_error;
};

} // namespace ink

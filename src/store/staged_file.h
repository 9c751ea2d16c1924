#pragma once

#include "store/file_stamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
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
    // Gives the staged file a second name, at no cost where the file system
    // allows hard links; false where it does not.
    bool linkAs(const QString &path) const;
    // Replaces the target, then syncs its folder so that the new name
    // survives a power loss. The error's message on failure.
    std::optional<QString> commit();
    // The committed file, as the file system describes it now.
    FileStamp stamp() const { return FileStamp::stat(m_fd); }

    // Tests stand in for a nearly full disk: files staged from now on share
    // `bytes` of room, get short writes at its edge and then "No space left
    // on device"; none gives the whole disk back.
    static void setRoomForTests(std::optional<qint64> bytes);

private:
    QString m_path;
    QString m_staged;
    int m_fd = -1;
    bool m_committed = false;
    std::optional<QString> m_error;
};

} // namespace ink

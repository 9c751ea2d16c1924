#pragma once

#include "store/saved_time_format.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace ink {

class Store;

// The copies in the library folder's Backups as the backups section lists
// them: which rows show, how each copy is worded, and restoring one.
class BackupCopies
{
public:
    struct Description
    {
        QString title;
        QString subtitle;
    };

    static constexpr int shortListSize = 6;

    explicit BackupCopies(const QLocale &locale = QLocale());

    // Lists Backups anew, greatest name first, and forgets every description.
    void reload();
    const QStringList &files() const { return files_; }
    // Every file, or the first six of seven or more unless all are asked for.
    QStringList shown(bool showAll) const;
    // "Show all 7 backups" or "Show fewer"; none for a list of six or fewer.
    std::optional<QString> toggleText(bool showAll) const;

    // A copy's title and subtitle from its name and attributes, read once per
    // file until the next reload.
    const Description &describe(const QString &file);
    // The label of a labelled copy in words: "library-before-importing-Winter-
    // Book-2-1772000000000" reads "Before importing Winter Book 2".
    static QString labelWords(const QString &name);

    // Replaces the library with the copy's, after keeping the current one in
    // Backups; the outcome is told by a toast. True when it was restored.
    static bool restore(Store &store, const QString &file);

private:
    Description describeAnew(const QString &file) const;

    SavedTimeFormat format_;
    QLocale locale_;
    QStringList files_;
    QHash<QString, Description> described_;
};

} // namespace ink

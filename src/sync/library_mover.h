#pragma once

#include "model/library.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

namespace ink {

class Store;

// Points the library folder somewhere else and settles what it finds there.
// Nothing is ever copied out of, moved out of or deleted from the folder the
// library leaves; a move whose save fails, or a choice whose safety copy
// fails, puts the folder back where it was and says so. Main thread only.
class LibraryMover
{
public:
    // Where the library was before a move, to go back to.
    struct Origin
    {
        QString dir;
        bool wasDefault = true;
        std::optional<QString> placeName; // sandboxed: the picked place
    };

    // A library found in the folder the library moved to, waiting for the
    // writer's choice.
    struct Pending
    {
        QUuid id;
        Library there;
        QByteArray bytes; // its library.json as read
        QString name;     // the place's display name
        Origin origin;
    };

    // What a move came to.
    struct Result
    {
        enum class Kind {
            refused, // nothing changed (test folder, unusable folder, failed save)
            moved,   // the library lives in the new folder; the toast said so
            clash,   // another library is there: `pending` waits for the choice
        };
        Kind kind = Kind::refused;
        std::optional<Pending> pending;
    };

    explicit LibraryMover(Store &store);

    // The desktop move: to a folder, or back to the default one with none.
    // `name` names the place in the toast and in the choice.
    Result move(const std::optional<QString> &to, const QString &name);
    // The sandboxed move into a picked folder.
    Result use(const QString &picked, const QString &name);
    // The sandboxed move back to the default folder; true when it moved.
    bool moveBack();
    // Carries out the writer's choice: true takes the library found in the
    // folder, false keeps the Store's and writes it there. The library that
    // gives way is kept in Backups first; when that copy cannot be kept the
    // choice is refused and the folder goes back. True when it was carried out.
    bool pick(bool useThere, const Pending &pending);

    // "3 novels, 2,000 words": counted from the scenes' texts.
    static QString count(const Library &library);
    // Two libraries are the same when a real save stamped them alike.
    static bool isSameLibrary(const Library &found, const Library &current);

    static QString testFolderRefusal();

private:
    static Origin origin();
    Result finish(const Origin &from, const QString &name, const QString &success);
    // True when the last save failed: the folder then goes back, with a toast.
    bool goBackIfSaveFailed(const Origin &from, const QString &name);
    void returnTo(const Origin &from);
    bool refusedForTestFolder();

    Store &store_;
};

} // namespace ink

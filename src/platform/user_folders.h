#pragma once

#include <QString>
#include <optional>

namespace ink {

// The user's own folders the library lives around. Tests point them at a
// temporary folder so that nothing ever touches the real home.
class UserFolders
{
public:
    static QString home();
    // The first Documents folder the desktop reports (XDG, else ~/Documents).
    static QString documents();
    // Where desktop programs keep their settings files (XDG config home).
    static QString applicationSupport();
    // A folder as the writer reads it: the home folder (or any under /home)
    // shown as "~".
    static QString shown(const QString &path);

    struct Override
    {
        QString home;
        QString documents;
        QString applicationSupport;
    };
    // Replaces all three until reset with nullopt.
    static void setForTesting(std::optional<Override> folders);
};

} // namespace ink

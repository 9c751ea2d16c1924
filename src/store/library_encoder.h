#pragma once

#include "model/library.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace ink {

// Encodes the library for saving. Each novel's JSON is kept from the last
// encoding and used again while the novel is unchanged, so a save after one
// keystroke encodes one novel; the result is byte for byte the full encoding.
// One thread at a time.
class LibraryEncoder
{
public:
    QByteArray encode(const Library &library);
    static QByteArray full(const Library &library) { return library.toJSON().toJson(); }

    // Every field equal. (Project's own equality only compares id and update
    // time.) Cheap where the two share their data, as a novel and its copy
    // taken at the last save do until one of them changes.
    static bool sameContent(const Project &a, const Project &b);

private:
    struct Encoded {
        Project project;
        std::optional<QByteArray> json; // none when the full encoding leaves it out
    };
    QHash<QString, Encoded> m_novels;
};

} // namespace ink

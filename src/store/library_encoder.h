#pragma once

#include "model/library.h"
#include "store/json_pieces.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace ink {

// Encodes the library for saving. The JSON of every novel, chapter and
// character is kept from the last encoding and used again while that record
// is unchanged, so a save after one keystroke encodes one chapter and the
// frame around it; the result is byte for byte the full encoding, in pieces.
// One thread at a time.
class LibraryEncoder
{
public:
    JSONPieces encode(const Library &library);
    static QByteArray full(const Library &library) { return library.toJSON().toJson(); }

    // Every field equal. (Project's own equality only compares id and update
    // time.) Cheap where the two share their data, as a novel and its copy
    // taken at the last save do until one of them changes.
    static bool sameContent(const Project &a, const Project &b);

    // A record as last encoded: none when the full encoding leaves it out.
    template<typename Record, typename Encoded>
    struct Kept {
        Record record;
        std::optional<Encoded> json;
    };
    struct KeptNovel : Kept<Project, JSONPieces> {
        QHash<QString, Kept<Chapter, QByteArray>> chapters;
        QHash<QString, Kept<StoryCharacter, QByteArray>> characters;
    };

private:
    QHash<QString, KeptNovel> m_novels;
};

} // namespace ink

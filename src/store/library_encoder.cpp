#include "store/library_encoder.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace ink {

namespace {

// Appends the encoded elements of a list member.
using ListWriter = std::function<void(JSONPieces &)>;

// The compact encoding of an object whose list members named in `lists` are
// empty, with those members' elements written by their writers: the writer's
// own output, member for member. None when the object is not of that shape.
std::optional<JSONPieces> splice(const JSONValue &tree, const QHash<QString, ListWriter> &lists)
{
    const JSONValue::Object *object = tree.object();
    if (!object)
        return std::nullopt;
    JSONPieces out;
    out.appendText("{");
    bool first = true;
    for (auto it = object->cbegin(); it != object->cend(); ++it) {
        if (const double *d = it.value().number(); d && !std::isfinite(*d))
            continue; // the writer leaves the member out
        if (!first)
            out.appendText(",");
        first = false;
        out.appendText(JSONValue(it.key()).toJson());
        out.appendText(":");
        const auto list = lists.constFind(it.key());
        if (list == lists.cend()) {
            out.appendText(it.value().toJson());
            continue;
        }
        const JSONValue::Array *empty = it.value().array();
        if (!empty || !empty->isEmpty())
            return std::nullopt;
        (*list)(out);
    }
    out.appendText("}");
    return out;
}

template<typename Record>
std::optional<QByteArray> encodeWhole(const Record &record)
{
    // As the full encoding does, a record holding a number that is infinite
    // or NaN is left out.
    const JSONValue tree = record.toJSON();
    if (!tree.isWritable())
        return std::nullopt;
    return tree.toJson();
}

void append(JSONPieces &out, const QByteArray &json)
{
    out.appendShared(json);
}

void append(JSONPieces &out, const JSONPieces &json)
{
    out.append(json);
}

// Appends the elements of a list as a JSON array, reusing the kept JSON of
// each element whose content is the same; `kept` then holds this list's
// elements. Elements are matched by id; an id seen twice matches the last one
// kept.
template<typename Kept, typename Record, typename Same, typename Encode>
void encodeList(JSONPieces &out, const QList<Record> &list, QHash<QString, Kept> &kept, Same same, Encode encode)
{
    QHash<QString, Kept> next;
    next.reserve(list.size());
    out.appendText("[");
    bool first = true;
    for (const Record &record : list) {
        const auto before = kept.constFind(record.id);
        Kept entry;
        if (before != kept.cend())
            entry = *before; // what it holds of its own parts is used again too
        if (before == kept.cend() || !same(before->record, record)) {
            entry.record = record;
            encode(entry);
        }
        if (entry.json) {
            if (!first)
                out.appendText(",");
            first = false;
            append(out, *entry.json);
        }
        next.insert(record.id, std::move(entry));
    }
    out.appendText("]");
    kept = std::move(next);
}

template<typename Record>
bool equal(const Record &a, const Record &b)
{
    return a == b;
}

const auto encodeLeaf = [](auto &kept) { kept.json = encodeWhole(kept.record); };

void encodeNovel(LibraryEncoder::KeptNovel &kept)
{
    Project shell = kept.record;
    shell.chapters.clear();
    shell.characters.clear();
    const JSONValue tree = shell.toJSON();
    // The lists hold only what can be written, so the shell decides.
    if (!tree.isWritable()) {
        kept.json.reset();
        return;
    }
    const QHash<QString, ListWriter> lists{
        {QStringLiteral("chapters"),
         [&](JSONPieces &out) {
             encodeList(out, kept.record.chapters, kept.chapters, equal<Chapter>, encodeLeaf);
         }},
        {QStringLiteral("characters"),
         [&](JSONPieces &out) {
             encodeList(out, kept.record.characters, kept.characters, equal<StoryCharacter>, encodeLeaf);
         }},
    };
    kept.json = splice(tree, lists);
    if (!kept.json)
        kept.json = JSONPieces(*encodeWhole(kept.record));
}

} // namespace

bool LibraryEncoder::sameContent(const Project &a, const Project &b)
{
    // Every field, in declaration order; the size check below fails the build
    // when a field is added to Project and not here.
    const auto fields = [](const Project &p) {
        return std::tie(p.id, p.title, p.author, p.genre, p.logline, p.synopsis, p.target, p.deadline, p.ideas,
                        p.characters, p.chapters, p.log, p.compile, p.created, p.updated, p.relations, p.mapPos,
                        p.example, p.cover, p.coverMode, p.coverDesign, p.uuid, p.extra);
    };
    static_assert(sizeof(Project) == 496, "a field of Project is missing from sameContent");
    return fields(a) == fields(b);
}

JSONPieces LibraryEncoder::encode(const Library &library)
{
    Library shell = library;
    shell.projects.clear();
    const QHash<QString, ListWriter> lists{
        {QStringLiteral("projects"),
         [&](JSONPieces &out) { encodeList(out, library.projects, m_novels, sameContent, encodeNovel); }},
    };
    // The library itself is written whatever it holds; only its records can
    // be left out.
    if (std::optional<JSONPieces> spliced = splice(shell.toJSON(), lists))
        return std::move(*spliced);
    m_novels.clear();
    return JSONPieces(full(library));
}

} // namespace ink

#include "store/library_encoder.h"

#include <tuple>

namespace ink {

namespace {

// Where the top-level "projects" member starts in the encoding of a library
// without novels, or -1.
qsizetype projectsMemberAt(const Library &shell, const QByteArray &encoded)
{
    // The members before "projects" in the writer's order: encoded alone,
    // they give the length of what comes first.
    JSONValue::Object before;
    const JSONValue tree = shell.toJSON();
    for (auto it = tree.object()->cbegin(); it != tree.object()->cend() && it.key() < QStringLiteral("projects"); ++it)
        before.insert(it.key(), it.value());
    const qsizetype prefix = JSONValue(before).toJson().size(); // "{…}"
    const qsizetype at = prefix == 2 ? 1 : prefix;
    static const QByteArray member = "\"projects\":[]";
    return encoded.mid(at, member.size()) == member ? at : -1;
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

QByteArray LibraryEncoder::encode(const Library &library)
{
    Library shell = library;
    shell.projects.clear();
    const QByteArray outer = full(shell);
    const qsizetype at = projectsMemberAt(shell, outer);
    if (at < 0) {
        m_novels.clear();
        return full(library);
    }

    QHash<QString, Encoded> novels;
    novels.reserve(library.projects.size());
    QList<QByteArray> parts;
    parts.reserve(library.projects.size());
    qsizetype size = outer.size();
    for (const Project &project : library.projects) {
        auto kept = m_novels.constFind(project.id);
        std::optional<QByteArray> json;
        if (kept != m_novels.cend() && sameContent(kept->project, project)) {
            json = kept->json;
        } else if (const JSONValue tree = project.toJSON(); tree.isWritable()) {
            json = tree.toJson(); // like the full encoding, which leaves out a novel it cannot write
        }
        novels.insert(project.id, {project, json});
        if (json) {
            size += json->size() + 1;
            parts.append(std::move(*json));
        }
    }
    m_novels = std::move(novels);

    const qsizetype open = at + qsizetype(sizeof("\"projects\":[")) - 1;
    QByteArray bytes;
    bytes.reserve(size);
    bytes.append(outer.constData(), open);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i)
            bytes.append(',');
        bytes.append(parts[i]);
    }
    bytes.append(outer.constData() + open, outer.size() - open);
    return bytes;
}

} // namespace ink

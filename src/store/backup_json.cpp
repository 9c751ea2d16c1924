/*
 * Writes the library as a JSON backup and reads novels back from one. restore() has
 * novelsToRestore() parse and prepare the whole list before the Store is touched, so unusable
 * bytes change nothing.
 */
#include "store/backup_json.h"

#include "model/text_helpers.h"
#include "store/store.h"

#include <QSet>

namespace ink {

QByteArray BackupJSON::encode(const Library &library)
{
    return library.toJSON().toJson(JSONValue::Format::SortedIndented);
}

std::optional<qsizetype> BackupJSON::restore(const QByteArray &bytes, Store &store)
{
    const std::optional<QList<Project>> novels = novelsToRestore(bytes, store.library());
    if (!novels)
        return std::nullopt;
    store.appendProjects(*novels);
    return novels->size();
}

std::optional<QList<Project>> BackupJSON::novelsToRestore(const QByteArray &bytes, const Library &library)
{
    const auto top = JSONValue::parse(bytes);
    if (!top || !top->isObject())
        return std::nullopt;
    JSONValue::Array candidates;
    // A "projects" array wins; otherwise an object with "chapters" counts as one novel.
    const JSONValue *projects = top->member(QStringLiteral("projects"));
    if (projects && projects->isArray())
        candidates = *projects->array();
    else if (top->member(QStringLiteral("chapters")))
        candidates = {*top};
    else
        return std::nullopt;

    QSet<QString> taken;
    for (const Project &p : library.projects)
        taken.insert(p.id);
    QList<Project> novels;
    for (const JSONValue &candidate : candidates) {
        std::optional<Project> novel = Project::fromJSON(candidate);
        if (!novel)
            continue;
        // Ids accepted from this file are added to the set as well: if two novels in it share an
        // unused id, the first keeps it and the second is renamed.
        if (taken.contains(novel->id)) {
            novel->id = uid();
            novel->title += QStringLiteral(" (restored)");
        }
        taken.insert(novel->id);
        novels.append(*novel);
    }
    return novels;
}

} // namespace ink

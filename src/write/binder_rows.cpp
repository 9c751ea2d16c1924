/*
 * Flattens a novel into the binder's rows and words their texts. binderRows walks the chapter list
 * once; part dividers are entries of that same list, so a chapter belongs to the nearest part
 * before it. The remaining functions work from a finished row or from an id looked up in the
 * project.
 */
#include "write/binder_rows.h"

#include "model/w_scope.h"

namespace ink {

QString BinderRow::kindName(Kind kind)
{
    switch (kind) {
    case Kind::book: return QStringLiteral("book");
    case Kind::part: return QStringLiteral("part");
    case Kind::chapter: return QStringLiteral("chapter");
    case Kind::scene: return QStringLiteral("scene");
    }
    return {};
}

std::optional<BinderRow::Kind> BinderRow::kindNamed(const QString &name)
{
    // Goes through kindName so that the names are spelled in one place; a new kind has to join
    // this list too. The match is exact, so "Part" gives nothing.
    for (Kind kind : {Kind::book, Kind::part, Kind::chapter, Kind::scene})
        if (kindName(kind) == name)
            return kind;
    return std::nullopt;
}

QList<BinderRow> binderRows(const Project &project, const QMap<QString, bool> &collapsed)
{
    QList<BinderRow> rows;
    BinderRow book;
    book.id = wBookTarget;
    book.kind = BinderRow::Kind::book;
    book.label = project.title.isEmpty() ? QStringLiteral("Manuscript") : project.title;
    rows.append(book);

    // An id missing from the map counts as open.
    const auto isCollapsed = [&collapsed](const QString &id) {
        return !collapsed.isEmpty() && collapsed.value(id, false);
    };
    // The part last passed, none before the first one. Without a part, chapters stand at depth 0
    // and scenes at 1; under a part they stand at 1 and 2.
    std::optional<QString> part;
    for (const Chapter &entry : project.chapters) {
        if (entry.isPart()) {
            const WLabel label = wLabel(project, entry);
            rows.append({entry.id, BinderRow::Kind::part, 0, label.label, label.secondary,
                         QStringLiteral("idea"), true});
            part = entry.id;
            continue;
        }
        // The part's own row is already in the list. Skipping the chapter here drops its scenes
        // with it, whatever the chapter's own collapsed state.
        if (part && isCollapsed(*part))
            continue;
        const int depth = part ? 1 : 0;
        rows.append({entry.id, BinderRow::Kind::chapter, depth, wLabel(project, entry).label, std::nullopt,
                     QStringLiteral("idea"), !entry.scenes.isEmpty()});
        if (isCollapsed(entry.id))
            continue;
        for (const Scene &scene : entry.scenes)
            rows.append({scene.id, BinderRow::Kind::scene, depth + 1,
                         scene.title.isEmpty() ? QStringLiteral("Untitled scene") : scene.title, std::nullopt,
                         scene.status, false});
    }
    return rows;
}

QString binderRowText(const BinderRow &row)
{
    if (row.kind != BinderRow::Kind::part)
        return row.label;
    // Only the label is capitalised: "Part 1" with the title "Home" reads "PART 1 · Home".
    QString text = row.label.toUpper();
    if (row.small)
        text += QStringLiteral(" \u00B7 ") + *row.small;
    return text;
}

QString binderTooltip(const BinderRow &row)
{
    switch (row.kind) {
    case BinderRow::Kind::book: return QStringLiteral("The whole manuscript as one page");
    case BinderRow::Kind::part:
    case BinderRow::Kind::chapter:
        return QStringLiteral("Click to write the whole %1 as one page. Double-click to rename.")
            .arg(BinderRow::kindName(row.kind));
    case BinderRow::Kind::scene: return QStringLiteral("Click to write this scene. Double-click to rename.");
    }
    return {};
}

QString binderDeleteTitle(const Project &project, const std::optional<QString> &id)
{
    if (!id)
        return {};
    // An id that names no scene is taken for a chapter's. The count is put in the title only from
    // one word up, so an empty scene reads "Delete this scene?".
    if (const auto scene = project.scene(id))
        return scene->words < 1 ? QStringLiteral("Delete this scene?")
                                : QStringLiteral("Delete ") + fmt(scene->words) + QStringLiteral(" words?");
    const qint64 words = wWords(project, *id);
    return words < 1 ? QStringLiteral("Delete this chapter?")
                     : QStringLiteral("Delete chapter and ") + fmt(words) + QStringLiteral(" words?");
}

bool binderChapterNeedsConfirmation(const Project &project, const QString &id)
{
    if (wWords(project, id) > 0)
        return true;
    // Without words the scenes still decide: a chapter holding one blank scene asks first. An id
    // without words that is no chapter's gives false.
    const auto index = wChapterIndex(project, id);
    return index && !project.chapters[*index].scenes.isEmpty();
}

} // namespace ink

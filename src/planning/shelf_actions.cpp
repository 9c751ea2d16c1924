/*
 * Prepares each change to the library as a whole Project or a small edit, passes it to the Store
 * and reports it in a toast, except for rename(), which is silent. order() is separate: it sorts a
 * copy and leaves the stored order alone.
 */
#include "planning/shelf_actions.h"

#include "model/example_log.h"
#include "model/examples.h"
#include "platform/clock.h"
#include "store/store.h"

#include <algorithm>

namespace ink::ShelfActions {

namespace {

QString quoted(const QString &lead, const QString &title)
{
    return lead + QStringLiteral("\u201C") + title + QStringLiteral("\u201D");
}

} // namespace

QList<Project> order(const QList<Project> &projects)
{
    QList<Project> sorted = projects;
    // The strict comparison makes equal times count as ties, which the stable sort leaves in
    // place.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Project &a, const Project &b) { return a.updated > b.updated; });
    return sorted;
}

void rename(Store &store, const QString &projectId, const QString &text)
{
    const QString title = text.trimmed();
    store.editProject(projectId, [&title](Project &p) { p.title = title.isEmpty() ? QStringLiteral("Untitled") : title; });
}

Project duplicate(Store &store, const Project &source)
{
    Project copy = source;
    // Needs its own id, since the store's edits and deletions find a novel by it.
    copy.id = uid();
    // The copy is the writer's novel: it keeps the days the writer wrote, not
    // the example's made-up ones.
    copy.log.removeIf([&source](auto day) { return isMadeUpDay(source, day.key()); });
    copy.example.reset();
    copy.uuid.reset();
    // An untitled source gives "Untitled (copy)". The toast below names the source, not the copy.
    copy.title = (source.title.isEmpty() ? QStringLiteral("Untitled") : source.title) + QStringLiteral(" (copy)");
    copy.created = Clock::nowMs();
    copy.updated = Clock::nowMs();
    store.insertProject(copy);
    store.say(quoted(QStringLiteral("Duplicated "), source.title));
    return copy;
}

bool remove(Store &store, const Project &project)
{
    // The success toast waits for the result, so a refused deletion is never announced as done.
    if (!store.deleteProject(project.id))
        return false;
    store.say(quoted(QStringLiteral("Deleted "), project.title));
    return true;
}

Project create(Store &store, const QString &title, const QString &templateId, const QString &author)
{
    const Project novel = Examples::newProject(title.trimmed(), templateId, author.trimmed());
    // Done before the novel is added, so that no selection, tag or search text from the previous
    // novel carries over to it.
    store.setUI([](UIState &ui) {
        ui.sid.reset();
        ui.cid.reset();
        ui.tag.clear();
        ui.q.clear();
    });
    // A new novel has no words, so addProject starts its session count at 0.
    store.addProject(novel);
    store.say(quoted(QStringLiteral("Created "), novel.title));
    return novel;
}

} // namespace ink::ShelfActions

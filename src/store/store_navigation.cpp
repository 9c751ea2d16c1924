/*
 * Holds what is selected and which page is shown, adds and removes novels, and works out the
 * writing figures. Most changes go through change(), which names the part of the library touched,
 * inside a Batch, and are then marked unsaved; setView and open build on the setUI here. Novels
 * that are added or opened get their word count noted in m_sessionStart as the session's baseline.
 * The figures only read the novels' logs, leaving out made-up days, except for wpm, which works
 * from a log of its own.
 */
#include "store/store.h"

#include "model/saturating.h"
#include "platform/clock.h"
#include "model/day_key.h"
#include "model/example_log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ink {

void Store::setUI(const std::function<void(UIState &)> &body)
{
    Batch batch(this);
    body(change(Part::ui).settings.ui);
    markUIUnsaved();
}

AppView Store::view() const
{
    // A stored page name that is not recognised falls back to the library page.
    return AppViews::fromRaw(m_library.settings.ui.view).value_or(AppView::library);
}

void Store::setView(AppView page)
{
    setUI([page](UIState &ui) { ui.view = AppViews::rawValue(page); });
}

const Project *Store::currentProject() const
{
    const auto index = currentProjectIndex();
    // Points into m_library, so callers must fetch it again after anything that may change the
    // list of novels.
    return index ? &m_library.projects[*index] : nullptr;
}

std::optional<QString> Store::currentSceneID() const
{
    return m_library.settings.ui.sid;
}

void Store::setCurrentSceneID(const std::optional<QString> &sceneId)
{
    Batch batch(this);
    change(Part::scene).settings.ui.sid = sceneId;
    markUIUnsaved();
}

void Store::go(AppView page)
{
    if (!AppViews::needsProject(page) || currentProject())
        setView(page);
}

void Store::open(const Project &project, AppView page)
{
    Batch batch(this);
    setUI([&](UIState &ui) {
        ui.pid = project.id;
        ui.focusId.reset();
        // A selection that belongs to this novel survives; otherwise the first scene is taken, or
        // none if the novel is empty.
        if (!ui.sid || !project.scene(ui.sid)) {
            const QList<Scene> scenes = project.allScenes();
            ui.sid = scenes.isEmpty() ? std::nullopt : std::optional<QString>(scenes.first().id);
        }
        ui.view = AppViews::rawValue(page);
    });
    // Noted once per session: a novel first opened at 1000 words and reopened at 1200 keeps 1000
    // as its baseline.
    if (!m_sessionStart.contains(project.id))
        m_sessionStart.insert(project.id, project.totalWords());
}

// The selection changes are marked unsaved by the page switch that follows,
// and without one they wait for the next save.
void Store::scrWriteScene(const QString &sceneId)
{
    Batch batch(this);
    UIState &ui = change(Part::ui).settings.ui;
    ui.sid = sceneId;
    ui.focusId = sceneId;
    go(AppView::write);
}

void Store::scrOpenFromShelf(const Project &project)
{
    Batch batch(this);
    UIState &ui = change(Part::ui).settings.ui;
    ui.sid.reset();
    ui.cid.reset();
    ui.tag.clear();
    ui.q.clear();
    // The cleared scene lets open() select the novel's first scene.
    open(project, AppView::desk);
}

void Store::insertProject(const Project &project)
{
    Batch batch(this);
    change(Part::projects).projects.prepend(project);
    // Words that arrive with the novel form its baseline, so they do not count as written in this
    // session.
    m_sessionStart.insert(project.id, project.totalWords());
    markUnsaved();
}

void Store::appendProjects(const QList<Project> &projects)
{
    Batch batch(this);
    change(Part::projects).projects.append(projects);
    for (const Project &project : projects)
        m_sessionStart.insert(project.id, project.totalWords());
    markUnsaved();
}

void Store::addProject(const Project &project)
{
    Batch batch(this);
    // The novel has to be in the library before open() makes its id the current one.
    insertProject(project);
    if (!project.author.isEmpty())
        change(Part::settings).settings.lastAuthor = project.author;
    open(project, AppView::desk);
}

bool Store::deleteProject(const QString &id)
{
    // The copy is made before anything is removed, and without it the deletion is refused. An
    // unknown id needs no copy.
    if (projectIndex(id) && !keepCopyOfLibrary(QStringLiteral("before-deleting"))) {
        say(QStringLiteral("Couldn't keep a copy of your library in Backups, so the novel was not deleted"));
        return false;
    }
    Batch batch(this);
    Library &library = change(Part::projects);
    library.projects.removeIf([&id](const Project &p) { return p.id == id; });
    if (library.settings.ui.pid == id) {
        // Called for its notice alone: the UI fields below are written through the reference
        // already held.
        change(Part::ui);
        library.settings.ui.pid.reset();
        library.settings.ui.view = AppViews::rawValue(AppView::library);
    }
    markUnsaved();
    return true;
}

// The writer's record counts the days the writer wrote, not the example's made-up ones.
QMap<QString, qint64> Store::daySums() const
{
    QMap<QString, qint64> sums;
    for (const Project &project : m_library.projects) {
        for (auto it = project.log.cbegin(); it != project.log.cend(); ++it) {
            if (!isMadeUpDay(project, it.key()))
                sums[it.key()] = saturatingAdd(sums.value(it.key()), it.value());
        }
    }
    return sums;
}

qint64 Store::dayWords(const QString &dayKey) const
{
    qint64 sum = 0;
    for (const Project &project : m_library.projects) {
        // A novel's negative day counts as 0 here, unlike in daySums: logs of -50 and 200 give
        // 200, where daySums gives 150.
        if (!isMadeUpDay(project, dayKey))
            sum = saturatingAdd(sum, std::max<qint64>(0, project.log.value(dayKey)));
    }
    return sum;
}

QString Store::mood() const
{
    const qint64 words = dayWords(DayKey::key(Clock::now()));
    // A goal of 0 puts the mark at 1000 words: 999 is still happy, 1000 is stuffed.
    const qint64 goal = m_library.settings.dailyGoal;
    // A negative goal is no goal at all: it is never reached.
    if ((goal == 0 && words >= 1000) || (goal > 0 && words >= goal))
        return QStringLiteral("stuffed");
    return words > 0 ? QStringLiteral("happy") : QStringLiteral("hungry");
}

qint64 Store::bestDay() const
{
    qint64 best = 0;
    for (qint64 sum : daySums())
        best = std::max(best, sum);
    return best;
}

qint64 Store::globalStreak() const
{
    const QMap<QString, qint64> sums = daySums();
    const auto wrote = [&sums](const QDateTime &day) {
        return sums.value(DayKey::key(day)) >= 1;
    };
    QDateTime day = Clock::now();
    // A day still without words does not end the streak; counting then starts from yesterday.
    if (!wrote(day))
        day = day.addDays(-1);
    qint64 count = 0;
    while (wrote(day)) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}

qint64 Store::wpm()
{
    const qint64 now = Clock::nowMs();
    // Only the last minute counts. The first entry left is taken as the oldest, so the log has to
    // stay in order of time.
    m_wpmLog.removeIf([now](const auto &entry) { return entry.first < now - 60'000; });
    if (m_wpmLog.isEmpty())
        return 0;
    const double span = double(now - m_wpmLog.first().first) / 1000.0;
    // The time is held between ten seconds and a minute, so a quick start does not inflate the
    // speed: 5 words within 3 seconds give 30, not 100.
    const double minutes = span >= 10.0 ? std::min(span / 60.0, 1.0) : 1.0 / 6.0;
    qint64 words = 0;
    for (const auto &entry : m_wpmLog)
        words = saturatingAdd(words, entry.second);
    return qint64(std::round(double(words) / minutes));
}

} // namespace ink

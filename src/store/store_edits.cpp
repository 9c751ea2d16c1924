/*
 * Applies edits to novels, scenes and settings, and turns typing into word counts, day logs and
 * statistics. Both text pushes change a copy of the scene and hand it to applyTextChange, which
 * puts it back, logs the difference in words and has the rewards checked. Writes to the library go
 * through change() inside a Batch, so that nested steps are told in one round of signals. logWords
 * leaves marking the library unsaved to its caller.
 */
#include "store/store.h"

#include "companion/rewards.h"
#include "model/rich_text.h"
#include "model/saturating.h"
#include "platform/clock.h"
#include "model/day_key.h"
#include "store/backup_json.h"
#include "store/library_file.h"

namespace ink {

void Store::editFrame(std::optional<qsizetype> pi, const ProjectChange &body)
{
    if (!pi)
        return;
    Batch batch(this);
    // The body works on a reference into the novel list, so it must not add or remove novels: the
    // stamp below is written through the same reference.
    Project &project = change(Part::project, m_library.projects[*pi].id).projects[*pi];
    body(project);
    project.updated = Clock::nowMs();
    Rewards::check(*this, false);
    markUnsaved();
}

void Store::edit(const ProjectChange &body)
{
    editFrame(currentProjectIndex(), body);
}

void Store::editProject(const QString &id, const ProjectChange &body)
{
    editFrame(projectIndex(id), body);
}

void Store::editScene(const QString &id, const SceneChange &body)
{
    // An unknown scene id changes no scene, yet the current novel is still stamped and marked
    // unsaved, because that happens around this body.
    edit([&](Project &project) {
        if (const auto at = project.locate(id))
            body(project.chapters[at->chapter].scenes[at->scene]);
    });
}

void Store::setSettings(const Settings &settings)
{
    Batch batch(this);
    const Settings &old = m_library.settings;
    Parts what;
    if (!(settings.ui == old.ui))
        what |= Part::ui;
    if (!(settings.stats == old.stats) || !(settings.pet == old.pet))
        what |= Part::stats;
    // With the three parts reported above set back to their old values, any difference left lies
    // in the other settings. A new daily goal alone thus reports settings, a new scene selection
    // alone reports ui, and identical settings still report settings, so that the notice is never
    // empty.
    Settings rest = settings;
    rest.ui = old.ui;
    rest.stats = old.stats;
    rest.pet = old.pet;
    if (!(rest == old) || !what)
        what |= Part::settings;
    change(what).settings = settings;
    markUnsaved();
}

std::optional<Store::SceneSlot> Store::currentSceneSlot(const QString &sceneId) const
{
    const auto pi = currentProjectIndex();
    if (!pi)
        return std::nullopt;
    const auto at = m_library.projects[*pi].locate(sceneId);
    if (!at)
        return std::nullopt;
    return SceneSlot{*pi, at->chapter, at->scene};
}

std::optional<Store::SceneSlot> Store::anySceneSlot(const QString &sceneId) const
{
    if (const auto slot = currentSceneSlot(sceneId))
        return slot;
    // When several novels hold the same scene id and the current one does not, the first in
    // library order wins.
    for (qsizetype pi = 0; pi < m_library.projects.size(); ++pi) {
        if (const auto at = m_library.projects[pi].locate(sceneId))
            return SceneSlot{pi, at->chapter, at->scene};
    }
    return std::nullopt;
}

void Store::keepOrphanedText(const QString &sceneId, const AttributedText &attributed)
{
    // Text of nothing but white space is dropped without a copy or a toast.
    if (attributed.string().trimmed().isEmpty())
        return;
    Scene scene;
    scene.id = sceneId;
    scene.title = QStringLiteral("Recovered scene");
    scene.text = attributed.string();
    scene.words = wordCount(scene.text);
    if (RichText::hasFormatting(attributed)) {
        scene.html = RichText::html(attributed);
        scene.hh = h32(scene.text);
    }
    Chapter chapter;
    chapter.title = scene.title;
    chapter.scenes = {scene};
    Project project;
    project.title = scene.title;
    project.chapters = {chapter};
    Library copy;
    copy.projects = {project};
    // A backup file: restoring it brings the text back as a novel of its own.
    if (LibraryFile::keepCopy(BackupJSON::encode(copy), QStringLiteral("recovered scene")))
        say(QStringLiteral("That scene was deleted; what you typed in it is kept in Backups."));
    else
        say(QStringLiteral("That scene was deleted, and what you typed in it could not be kept."));
}

void Store::setSceneText(const QString &sceneId, const AttributedText &attributed, bool typewriter)
{
    // The scene may have left the current novel while its editor was open:
    // the typing follows it wherever it went.
    const auto slot = anySceneSlot(sceneId);
    if (!slot) {
        keepOrphanedText(sceneId, attributed);
        return;
    }
    // Working on a copy keeps the old text at hand for the word count and leaves the library
    // untouched until change() has recorded what is affected.
    Scene scene = m_library.projects[slot->pi].chapters[slot->ci].scenes[slot->si];
    const qint64 before = scene.words;
    const QString &text = attributed.string();
    // A scene that already has HTML gets it written anew even when the last formatting was
    // removed; otherwise the old markup would stay behind.
    if (scene.html || RichText::hasFormatting(attributed)) {
        scene.html = RichText::html(attributed);
        scene.hh = h32(text);
    }
    // Only the stretch the edit changed is read: a key in a long scene counts that key.
    scene.words = wordCountAfter(scene.text, before, text);
    // Replaced only after the count, which compares the old text with the new.
    scene.text = text;
    applyTextChange(*slot, std::move(scene), before, typewriter);
}

void Store::setScenePlainText(const QString &sceneId, const QString &text, bool typewriter)
{
    // Looks in the current novel alone: text for a scene held elsewhere is ignored, not kept in
    // Backups.
    const auto slot = currentSceneSlot(sceneId);
    if (!slot)
        return;
    Scene scene = m_library.projects[slot->pi].chapters[slot->ci].scenes[slot->si];
    const qint64 before = scene.words;
    // Only HTML that belongs to the old text can be carried over; HTML that
    // was already stale stays unstamped, so it never passes for current.
    if (scene.hasHTML()) {
        // Needs the old text beside the new, so it has to run before the scene's text is replaced.
        scene.html = RichText::appendEdit(*scene.html, scene.text, text);
        scene.hh = h32(text);
    }
    // Only the stretch the edit changed is read: a key in a long scene counts that key.
    scene.words = wordCountAfter(scene.text, before, text);
    scene.text = text;
    applyTextChange(*slot, std::move(scene), before, typewriter);
}

void Store::applyTextChange(SceneSlot slot, Scene scene, qint64 before, bool typewriter)
{
    const auto [pi, ci, si] = slot;
    Batch batch(this);
    // Only these two statuses move on; any other stays, and deleting the words again does not take
    // the status back.
    if (scene.words >= 1
        && (scene.status == QLatin1String("idea") || scene.status == QLatin1String("outlined")))
        scene.status = QStringLiteral("drafted");
    const qint64 delta = scene.words - before;
    // Comes before logWords, which looks for the pending text flag to tell typing from other
    // changes.
    Project &project = change(Part::text, m_library.projects[pi].id, scene.id).projects[pi];
    project.chapters[ci].scenes[si] = std::move(scene);
    project.updated = Clock::nowMs();
    // Going from 120 to 117 words gives -3: the day's log shrinks and rewards are checked, but the
    // words-per-minute log and the typewriter count take growth alone.
    if (delta != 0) {
        logWords(pi, delta);
        if (delta >= 1) {
            if (typewriter)
                change(Part::stats).settings.stats.krWords += delta;
            m_wpmLog.append({Clock::nowMs(), delta});
        }
        Rewards::check(*this, false);
    }
    markUnsaved();
}

void Store::logWords(qsizetype pi, qint64 delta)
{
    if (pi < 0 || pi >= m_library.projects.size())
        return;
    Batch batch(this);
    const QDateTime now = Clock::now();
    // Inside a text change the log is part of that change's notice.
    const bool fromText = m_pending.testFlag(Part::text);
    Library &library = fromText ? change(Part::text) : change(Part::project, m_library.projects[pi].id);
    // A day without an entry starts at 0, so cutting 50 words first thing leaves that day at -50.
    // Experience below is never taken back.
    library.projects[pi].log[DayKey::key(now)] += delta;
    if (delta < 1)
        return;
    Settings &settings = change(Part::stats).settings;
    settings.stats.xp = saturatingAdd(settings.stats.xp, delta);
    // Growth is credited to the companion kind chosen now; each kind keeps its own sum.
    qint64 &fed = settings.pet.xpBy[settings.pet.kind];
    fed = saturatingAdd(fed, delta);
    const int hour = now.time().hour();
    // Whole hours are compared: 4:00 to 6:59 counts as early, 23:00 to 3:59 as night, and the
    // hours between as neither.
    if (hour >= 4 && hour <= 6)
        settings.stats.early = saturatingAdd(settings.stats.early, delta);
    else if (hour >= 23 || hour <= 3)
        settings.stats.night = saturatingAdd(settings.stats.night, delta);
}

} // namespace ink

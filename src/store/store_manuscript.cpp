// The write… operations: the only way the shape of the current novel changes.
// Each pushes the open editors' text first, changes the novel in one edit
// frame, then leaves the write focus valid and asks the page to show it.

#include "store/store.h"

#include "store/manuscript_ops.h"
#include "store/merge_split.h"
#include "model/write_kit.h"

#include <algorithm>
#include <functional>

namespace ink {

namespace {

// An unset UIField tells the three-argument setUI to leave that field as it stands, which differs
// from setTo(std::nullopt), which clears it.
const Store::UIField keep;

// Always returns a set outer optional, even when the value inside is empty, so that
// setTo(std::nullopt) reads as "clear this field" and not as keep.
Store::UIField setTo(const std::optional<QString> &value)
{
    return Store::UIField(std::in_place, value);
}

// Before the writing screen wires its controller there are no editors to
// flush or focus.
class NoSceneEditors final : public SceneEditors
{
public:
    void flushAll() override {}
    // Without a split point writeSplit only tells the writer to click in the text, and cuts
    // nothing.
    std::optional<SplitPoint> splitPoint() const override { return std::nullopt; }
    void focus(const QString &, WFocusAt, bool) override {}
    void requestTitle(const QString &, bool) override {}
    void requestScrollToTop() override {}
};

Chapter chapterWithBlankScene()
{
    Chapter c;
    c.scenes.append(WriteKit::blankScene());
    return c;
}

Chapter partDivider()
{
    Chapter d;
    d.kind = QStringLiteral("part");
    return d;
}

// A divider has a number only once it stands in the novel, so callers ask after the edit that
// inserted it. If none is found the word for 1 is used.
QString partWord(const Project *project, const QString &dividerId)
{
    const std::optional<int> n = project ? project->partNumber(dividerId) : std::nullopt;
    return WriteKit::numWord(n.value_or(1));
}

bool showsScene(const std::optional<WScope> &scope, const QString &sceneId)
{
    if (!scope)
        return false;
    const QList<Scene> scenes = scope->scenes();
    return std::any_of(scenes.begin(), scenes.end(),
                       [&](const Scene &s) { return s.id == sceneId; });
}

// Adds a blank scene where `place` puts it and shows it; the edit frame runs
// (and saves) even when `place` finds nowhere to put it.
void addBlankScene(Store &store, const std::function<void(Project &, const Scene &)> &place)
{
    // Text still held by the editors has to be stored before the list of scenes changes.
    store.editors().flushAll();
    // The scene is made outside the edit, so its id is known afterwards for showing it.
    const Scene scene = WriteKit::blankScene();
    store.edit([&](Project &project) { place(project, scene); });
    // If `place` added nothing, no chapter holds this id and writeShowScene returns without moving
    // the focus.
    store.writeShowScene(scene.id);
}

} // namespace

SceneEditors &Store::editors() const
{
    static NoSceneEditors none;
    return m_editors ? *m_editors : none;
}

// ---- The write focus

void Store::setUI(const UIField &focus, const UIField &sid, const QStringList &expand)
{
    // Order matters: the wanted values go in first, then wFixedFocus checks them together and its
    // answer overwrites both. A cleared field may therefore end up filled, and callers that need
    // the final values read them back from settings(). With no novel open the values stay as
    // given.
    setUI([&](UIState &ui) {
        if (focus)
            ui.focusId = *focus;
        if (sid)
            ui.sid = *sid;
        for (const QString &id : expand)
            ui.collapsed[id] = false;
        if (const Project *project = currentProject()) {
            const WFocus fixed = wFixedFocus(*project, ui.focusId, ui.sid);
            ui.focusId = fixed.target;
            ui.sid = fixed.sid;
        }
    });
}

void Store::writeEnsureFocus()
{
    const Project *project = currentProject();
    if (!project)
        return;
    const UIState &ui = settings().ui;
    const WFocus fixed = wFixedFocus(*project, ui.focusId, ui.sid);
    // Leaving early when nothing needs repair matters because setUI marks the UI state unsaved
    // even if the values are the same.
    if (ui.focusId == fixed.target && ui.sid == fixed.sid)
        return;
    setUI([&fixed](UIState &state) {
        state.focusId = fixed.target;
        state.sid = fixed.sid;
    });
}

// Selects the scene and brings it into view with as little change of focus as possible. An id that
// belongs to no chapter of the current novel changes nothing.
void Store::writeShowScene(const QString &sceneId)
{
    const Project *project = currentProject();
    if (!project)
        return;
    const std::optional<Chapter> chapter = project->chapterOf(sceneId);
    if (!chapter)
        return;
    const std::optional<QString> focus = settings().ui.focusId;
    // A focus that already shows the scene is kept. With a chapter in focus and the scene inside
    // it, only the selection moves; with another scene in focus, the focus becomes this scene.
    const QString target = showsScene(wScope(*project, focus), sceneId) ? *focus : sceneId;
    // Both levels above the scene are opened, since a collapsed part would still hide an open
    // chapter.
    QStringList expand{chapter->id};
    if (const std::optional<Chapter> part = project->partOf(chapter->id))
        expand << part->id;

    Batch batch(this);
    setUI(setTo(target), setTo(sceneId), expand);
    if (view() != AppView::write)
        setView(AppView::write);
    // The title is asked for last, once the focus and the page are those that show the scene.
    editors().requestTitle(sceneId, true);
}

// ---- New scenes, chapters and parts

void Store::writeNewScene()
{
    editors().flushAll();
    if (!currentProject())
        return;
    const Scene scene = WriteKit::blankScene();
    // A copy, not a reference, so the placing inside the edit works from the selection as it was
    // before.
    const UIState ui = settings().ui;
    Batch batch(this);
    edit([&](Project &project) { placeNewScene(project, scene, ui.sid, ui.focusId); });
    writeShowScene(scene.id);
}

void Store::writeAddSceneToChapter(const QString &chapterId)
{
    addBlankScene(*this, [&](Project &project, const Scene &scene) {
        addSceneToChapter(project, chapterId, scene);
    });
}

void Store::writeAddSceneAfter(const QString &sceneId)
{
    addBlankScene(*this, [&](Project &project, const Scene &scene) {
        addSceneAfter(project, sceneId, scene);
    });
}

// Adds a chapter holding one blank scene and selects both. Without afterIndex, newChapterPosition
// has only the selected scene and the focus to go by.
void Store::writeNewChapter(std::optional<int> afterIndex)
{
    editors().flushAll();
    const Project *current = currentProject();
    if (!current)
        return;
    const Chapter chapter = chapterWithBlankScene();
    const UIState ui = settings().ui;
    // Worked out after the flush and right before the edit, because an index is good only for the
    // list of chapters it was taken from.
    const int position = newChapterPosition(*current, afterIndex, ui.sid, ui.focusId);

    Batch batch(this);
    edit([&](Project &project) { insertChapterAt(project, position, chapter); });
    // first() is allowed here because chapterWithBlankScene puts one scene in. The local copy
    // carries the same ids as the chapter handed to the edit.
    setUI(setTo(chapter.id), setTo(chapter.scenes.first().id), {chapter.id});
    if (view() != AppView::write)
        setView(AppView::write);
    editors().requestTitle(chapter.id, true);
}

void Store::writeAddChapter(const QString &afterId)
{
    const Project *current = currentProject();
    if (!current)
        return;
    // With no anchor nothing is added. Passing the empty value on would make writeNewChapter
    // choose a place from the current selection instead.
    if (const std::optional<int> anchor = addChapterAnchor(*current, afterId))
        writeNewChapter(anchor);
}

void Store::writeNewPart()
{
    editors().flushAll();
    if (!currentProject())
        return;
    const Chapter divider = partDivider();
    const Chapter chapter = chapterWithBlankScene();

    Batch batch(this);
    bool wrapped = false;
    // placeNewPart reports which of its two outcomes took place, and the message below depends on
    // it, so the result is carried out of the edit.
    edit([&](Project &project) { wrapped = placeNewPart(project, divider, chapter); });
    if (wrapped)
        say(QStringLiteral("Your chapters are now in Part One. Add another part, or use "
                           "“Start a new part here” on a chapter, to divide the book."));
    else
        say(QStringLiteral("Added Part ") + partWord(currentProject(), divider.id)
            + QStringLiteral(" with a new chapter"));
    // The selected scene is cleared because it may lie outside the new part; the repair within
    // setUI then settles which one, if any, is current.
    setUI(setTo(divider.id), setTo(std::nullopt), {divider.id});
    if (view() != AppView::write)
        setView(AppView::write);
    editors().requestTitle(divider.id, true);
}

// Puts a part divider at the place of the given chapter or part. Unlike writeNewPart it adds no
// chapter, as those that follow supply the content.
void Store::writeInsertPart(const QString &beforeId)
{
    editors().flushAll();
    const Project *current = currentProject();
    if (!current)
        return;
    const std::optional<int> index = wChapterIndex(*current, beforeId);
    if (!index)
        return;
    const Chapter divider = partDivider();

    Batch batch(this);
    // The index is that of beforeId itself, not the one after it, and it was read after the flush
    // from the same list.
    edit([&](Project &project) { insertChapterAt(project, *index, divider); });
    setUI(setTo(divider.id), keep, {divider.id});
    editors().requestTitle(divider.id, true);
    say(QStringLiteral("Part ") + partWord(currentProject(), divider.id)
        + QStringLiteral(" starts here. Give it a title."));
}

// ---- Merging and splitting

void Store::writeMerge(const QString &sceneId)
{
    // Both scenes are read from the library below, so the last keystrokes must be stored there
    // first or the merged text would lack them.
    editors().flushAll();
    const std::optional<qsizetype> pi = currentProjectIndex();
    if (!pi)
        return;
    const Project &current = library().projects[*pi];
    const auto at = current.locate(sceneId);
    if (!at)
        return;
    // Plain names: not every compiler lets a lambda capture structured bindings.
    const int ci = at->chapter;
    const int si = at->scene;
    const QList<Scene> &scenes = current.chapters[ci].scenes;
    // There must be a scene below in the same chapter: with three scenes, index 2 gives 3 >= 3 and
    // stops here. Merging never reaches into the next chapter.
    if (si + 1 >= scenes.size()) {
        say(QStringLiteral("This is the last scene in its chapter, so there's nothing below to merge."));
        return;
    }
    // Copies are needed, since `scenes` refers into the library and the ids and title are still
    // used after the edit has changed that list.
    const Scene a = scenes[si];
    const Scene b = scenes[si + 1];
    const Scene merged = wMergedScene(a, b);
    // Only the difference made by joining is logged: 100 and 50 words that merge into 150 give 0,
    // and into 149 give -1.
    const qint64 delta = merged.words - (a.words + b.words);

    Batch batch(this);
    edit([&](Project &project) {
        QList<Scene> &list = project.chapters[ci].scenes;
        list[si] = merged;
        list.removeAt(si + 1);
    });
    if (delta != 0)
        logWords(*pi, delta);
    const UIState &ui = settings().ui;
    // The lower scene has left the list, so a focus or selection on it moves to the upper one.
    // This comes before writeEnsureFocus, which would otherwise choose the replacement.
    if (ui.focusId == b.id || ui.sid == b.id) {
        setUI([&](UIState &state) {
            if (state.focusId == b.id)
                state.focusId = a.id;
            if (state.sid == b.id)
                state.sid = a.id;
        });
    }
    writeEnsureFocus();
    say(QStringLiteral("Merged into “") + (a.title.isEmpty() ? QStringLiteral("Untitled scene") : a.title)
        + QStringLiteral("”"));
}

// Cuts the scene at the caret into two neighbours. The first half takes the old place, the second
// follows it and becomes the current scene.
void Store::writeSplit()
{
    if (!currentProject())
        return;
    // The caret is asked for before the flush and kept by value, so the flush cannot lose it.
    const std::optional<SceneEditors::SplitPoint> point = editors().splitPoint();
    // The caret may also sit in a scene the current novel does not have, which is treated like
    // having no caret.
    if (!point || !currentProject()->scene(point->sceneId)) {
        say(QStringLiteral("Click in the text where the new scene should begin, then split."));
        return;
    }
    editors().flushAll();
    // Read the scene again: the flush may just have stored what the editor showed.
    const std::optional<qsizetype> pi = currentProjectIndex();
    if (!pi)
        return;
    const auto at = library().projects[*pi].locate(point->sceneId);
    if (!at)
        return;
    const int ci = at->chapter;
    const int si = at->scene;
    // A copy, because the edit overwrites this very entry and the old id and word count are needed
    // around it.
    const Scene scene = library().projects[*pi].chapters[ci].scenes[si];
    const WSplit halves = wSplitScene(scene, point->offset);
    // A cut can change the count: a scene of 100 words that becomes 60 and 41 logs 1, while 60 and
    // 40 log nothing.
    const qint64 delta = halves.first.words + halves.second.words - scene.words;

    Batch batch(this);
    edit([&](Project &project) {
        QList<Scene> &list = project.chapters[ci].scenes;
        list[si] = halves.first;
        // With si at 2 the second half goes in at 3, and the scene that was at 3 moves to 4.
        list.insert(si + 1, halves.second);
    });
    if (delta != 0)
        logWords(*pi, delta);
    setUI([&](UIState &state) {
        // Only a focus on the split scene itself has to move. A focus on its chapter, its part or
        // the whole book takes in both halves already.
        if (state.focusId == scene.id)
            state.focusId = halves.second.id;
        state.sid = halves.second.id;
    });
    writeEnsureFocus();
    editors().requestTitle(halves.second.id, true);
    say(QStringLiteral("Split into two scenes. Name the new one, then press Return to keep writing."));
}

// ---- Deleting, duplicating, renaming, moving and dropping

void Store::writeDelete(const QString &id)
{
    editors().flushAll();
    const std::optional<qsizetype> pi = currentProjectIndex();
    if (!pi)
        return;
    const Project &current = library().projects[*pi];
    // The id may name a scene or an entry in the chapter list. An unknown one stops here, before
    // an edit frame is opened.
    if (!current.locate(id) && !wChapterIndex(current, id))
        return;

    Batch batch(this);
    Deletion gone;
    edit([&](Project &project) { gone = deleteItem(project, id); });
    // Deleting 250 words logs -250, so the day's record follows the novel's length.
    if (gone.words != 0)
        logWords(*pi, -gone.words);
    switch (gone.kind) {
    case Deletion::Kind::Scene:
        // The focus goes up to the chapter that held the scene. It must be set before
        // writeEnsureFocus, which would otherwise meet the id of a deleted scene.
        if (settings().ui.focusId == id)
            setUI([&](UIState &state) { state.focusId = gone.chapterId; });
        writeEnsureFocus();
        say(QStringLiteral("Scene deleted"));
        break;
    case Deletion::Kind::Part:
        writeEnsureFocus();
        say(QStringLiteral("Part removed. Its chapters are still here."));
        break;
    case Deletion::Kind::Chapter:
        writeEnsureFocus();
        say(QStringLiteral("Chapter deleted"));
        break;
    case Deletion::Kind::Nothing:
        break;
    }
}

// Works on scenes only, as locate() gives a scene's place. The flush comes first so that the copy
// includes text just typed; focus and selection are not touched.
void Store::writeDuplicate(const QString &id)
{
    editors().flushAll();
    const Project *current = currentProject();
    if (!current || !current->locate(id))
        return;
    Batch batch(this);
    edit([&](Project &project) { duplicateScene(project, id); });
    say(QStringLiteral("Scene duplicated"));
}

// Looks for a scene first, then for a chapter or part, and ignores an unknown id. A title of
// nothing but spaces is stored as empty.
void Store::writeRename(const QString &id, const QString &title)
{
    const QString trimmed = title.trimmed();
    const Project *current = currentProject();
    if (!current)
        return;
    if (current->scene(id)) {
        editScene(id, [&](Scene &scene) { scene.title = trimmed; });
    } else if (const std::optional<int> index = wChapterIndex(*current, id)) {
        edit([&](Project &project) { project.chapters[*index].title = trimmed; });
    }
}

// Tries the move on a copy of the novel. A move that cannot be made then leaves the real one
// untouched and opens no edit frame.
void Store::writeMove(const QString &id, int step)
{
    editors().flushAll();
    const Project *current = currentProject();
    if (!current)
        return;
    Project moved = *current;
    std::optional<QString> expand;
    if (!wMoveItem(moved, id, step, &expand)) {
        say(QStringLiteral("It can't move any further that way."));
        return;
    }
    Batch batch(this);
    // Only the chapter list is taken back from the copy, since a move changes nothing but order
    // and place.
    edit([&](Project &project) { project.chapters = moved.chapters; });
    if (expand)
        setUI([&](UIState &state) { state.collapsed[*expand] = false; });
    // A scene that left the shown chapter must not stay current in it.
    writeEnsureFocus();
}

void Store::writeDrop(const QString &dragged, const QString &target, WDrop position)
{
    // Dropping an item on itself ends here, before the editors are flushed.
    if (dragged == target || !currentProject())
        return;
    editors().flushAll();
    // Fetched after the flush, which may have stored text and so changed the library this points
    // into.
    const Project *current = currentProject();
    if (!current)
        return;
    std::optional<QString> expand;
    // The new list is worked out in full before the edit. An empty result means the drop is not
    // possible there, and nothing changes.
    const std::optional<QList<Chapter>> chapters =
        wDropChapters(*current, dragged, target, position, &expand);
    if (!chapters)
        return;
    Batch batch(this);
    if (expand)
        setUI([&](UIState &state) { state.collapsed[*expand] = false; });
    edit([&](Project &project) { project.chapters = *chapters; });
    writeEnsureFocus();
}

// ---- Navigation and selection

void Store::writeSelect(const QString &id)
{
    const Project *current = currentProject();
    if (!current)
        return;
    const bool isScene = current->scene(id).has_value();
    // Choosing the scene already in focus only gives the editor its caret back; the UI state is
    // not written again.
    if (isScene && settings().ui.focusId == id) {
        editors().focus(id, WFocusAt::restore(), false);
        return;
    }
    editors().flushAll();
    // A scene becomes both focus and selection. For other ids the old selection is offered to the
    // repair in setUI, which may replace it, so the id is read again below.
    setUI(setTo(id), isScene ? setTo(id) : keep, {});
    if (const std::optional<QString> sid = settings().ui.sid)
        editors().focus(*sid, WFocusAt::restore(), true);
}

// Widens or narrows the focus around the selected scene, which stays the point of reference.
void Store::writeSetScope(WScope::Mode mode)
{
    const Project *current = currentProject();
    if (!current)
        return;
    const std::optional<QString> sid = settings().ui.sid;
    const std::optional<Chapter> chapter = sid ? current->chapterOf(*sid) : std::nullopt;
    // With no selected scene in this novel there is nothing to narrow around, so only the whole
    // book can be chosen.
    if (!chapter) {
        if (mode == WScope::Mode::Book)
            setUI(setTo(wBookTarget), keep, {});
        return;
    }
    QString target;
    switch (mode) {
    case WScope::Mode::Book:
        target = wBookTarget;
        break;
    case WScope::Mode::Part: {
        const std::optional<Chapter> part = current->partOf(chapter->id);
        // A chapter that belongs to no part stands in for one, so the focus still gets a target
        // that exists.
        target = part ? part->id : chapter->id;
        break;
    }
    case WScope::Mode::Chapter:
        target = chapter->id;
        break;
    case WScope::Mode::Scene:
        target = *sid;
        break;
    }
    editors().flushAll();
    setUI(setTo(target), keep, {});
    if (const std::optional<QString> now = settings().ui.sid)
        editors().focus(*now, WFocusAt::restore(), true);
}

// Moves the focus by `step` among items of its own kind: part to part, chapter to chapter or scene
// to scene. At either end it stays put.
void Store::writeNavigate(int step)
{
    editors().flushAll();
    if (!currentProject())
        return;
    Batch batch(this);
    if (view() != AppView::write)
        setView(AppView::write);
    // The scope is derived from the stored focus, so that has to be valid before it is read.
    writeEnsureFocus();
    const Project &project = *currentProject();
    const std::optional<WScope> scope = wScope(project, settings().ui.focusId);
    if (!scope)
        return;

    // The neighbour at `step` of the target in a list of items, if any.
    auto neighbour = [&](const auto &list) -> std::optional<qsizetype> {
        for (qsizetype k = 0; k < list.size(); ++k) {
            if (list[k].id == scope->target) {
                const qsizetype n = k + step;
                // No wrapping round: in a list of five, index 4 with step 1 gives 5 and finds no
                // neighbour, as does index 0 with step -1.
                if (n < 0 || n >= list.size())
                    return std::nullopt;
                return n;
            }
        }
        return std::nullopt;
    };
    switch (scope->mode) {
    case WScope::Mode::Book:
        return;
    case WScope::Mode::Part: {
        const QList<Chapter> parts = project.parts();
        const auto n = neighbour(parts);
        if (!n)
            return;
        setUI(setTo(parts[*n].id), setTo(std::nullopt), {});
        break;
    }
    case WScope::Mode::Chapter: {
        const QList<Chapter> chapters = project.chaptersOnly();
        const auto n = neighbour(chapters);
        if (!n)
            return;
        const Chapter &next = chapters[*n];
        // An empty chapter has no first scene, so the selection is cleared and not left on a scene
        // of the chapter just left.
        setUI(setTo(next.id),
              setTo(next.scenes.isEmpty() ? std::nullopt : std::optional<QString>(next.scenes.first().id)),
              {});
        break;
    }
    case WScope::Mode::Scene: {
        // The list spans the novel, so a step from a chapter's last scene leads into the next
        // chapter.
        const QList<Scene> scenes = project.allScenes();
        const auto n = neighbour(scenes);
        if (!n)
            return;
        setUI(setTo(scenes[*n].id), setTo(scenes[*n].id), {});
        break;
    }
    }
    // Read again because setUI may have corrected the target. The caret goes to the start of the
    // first scene shown.
    if (const std::optional<WScope> shown = wScope(*currentProject(), settings().ui.focusId)) {
        const QList<Scene> scenes = shown->scenes();
        if (!scenes.isEmpty())
            editors().focus(scenes.first().id, WFocusAt::start(), false);
    }
    if (!settings().typewriter)
        editors().requestScrollToTop();
}

// An id with no entry counts as open, so its first toggle collapses it.
void Store::writeToggleCollapse(const QString &id)
{
    setUI([&id](UIState &ui) { ui.collapsed[id] = !ui.collapsed.value(id, false); });
}

} // namespace ink

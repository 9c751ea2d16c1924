// Random sequences of manuscript operations on random novels: the structure
// stays valid, no scene's text is lost, and the words of the novel change
// only by what the operations report (deletions, merges, splits) plus the
// copies that duplication adds.

#include "store/manuscript_ops.h"
#include "store/merge_split.h"
#include "model/w_scope.h"
#include "store/manuscript_fuzzer.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <random>

using namespace ink;
using ink::test::Fuzzer;
using ink::test::valid;

namespace {

// Every character that is not white space, in book order.
QString visibleText(const Project &p)
{
    // Scene borders leave no mark in the result, so text that moves across a border, or blank
    // lines dropped there, give the same string. A changed order of scenes does show.
    QString out;
    for (const Scene &s : p.allScenes())
        for (QChar c : s.text)
            if (!c.isSpace())
                out += c;
    return out;
}

QMap<QString, Scene> scenesById(const Project &p)
{
    // QMap::insert replaces an entry with the same key, so this stands for the whole project only
    // while scene ids are unique. The map is sorted by id and says nothing of book order.
    QMap<QString, Scene> out;
    for (const Scene &s : p.allScenes())
        out.insert(s.id, s);
    return out;
}

// The scenes of `before` that are still in `after` are unchanged, and those
// that are gone are exactly `removed`.
::testing::AssertionResult kept(const Project &before, const Project &after,
                                const QSet<QString> &removed = {})
{
    // Scenes are matched by id, not by position, so a move passes. Scenes that exist only in
    // `after` are not looked at, which lets additions and copies pass too.
    const QMap<QString, Scene> now = scenesById(after);
    for (const Scene &s : before.allScenes()) {
        if (removed.contains(s.id)) {
            if (now.contains(s.id))
                return ::testing::AssertionFailure() << "not removed: " << s.id.toStdString();
            continue;
        }
        if (!now.contains(s.id))
            return ::testing::AssertionFailure() << "lost scene " << s.id.toStdString();
        if (!(now[s.id] == s))
            return ::testing::AssertionFailure() << "changed scene " << s.id.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ManuscriptProperty, RandomSequencesKeepTextWordsAndStructure)
{
    // The seeds are plain counters, and the label built in each step names the seed, step and
    // operation of a failure.
    for (quint32 seed = 1; seed <= 3000; ++seed) {
        Fuzzer f(seed);
        Project p = f.randomNovel();
        ASSERT_TRUE(valid(p));
        // Taken once per novel. Each step compares the total with this start plus the two running
        // sums below, so a miscount shows at the step that makes it.
        const qint64 startWords = p.totalWords();
        qint64 logged = 0;      // what the operations report for the day's log
        qint64 duplicated = 0;  // words that copies added without a log entry

        for (int step = 0; step < 25; ++step) {
            const Project before = p;
            const int op = f.pick(12);
            const QString label = QStringLiteral("seed %1 step %2 op %3").arg(seed).arg(step).arg(op);
            QSet<QString> removed;
            bool keepsInk = true;  // merge and split keep the ink, not the scenes
            switch (op) {
            case 0:
                // The added scenes in the first cases are default ones and must bring no words:
                // neither sum moves here.
                placeNewScene(p, Scene(), f.maybeId(p), f.maybeId(p));
                break;
            case 1:
                addSceneToChapter(p, f.anyId(p), Scene());
                break;
            case 2:
                addSceneAfter(p, f.anyId(p), Scene());
                break;
            case 3: {
                Chapter c;
                c.scenes.append(Scene());
                // Without an anchor the position comes from the two other ids alone.
                const std::optional<int> anchor = f.chance(50) ? addChapterAnchor(p, f.anyId(p))
                                                               : std::nullopt;
                insertChapterAt(p, newChapterPosition(p, anchor, f.maybeId(p), f.maybeId(p)), c);
                break;
            }
            case 4: {
                Chapter d;
                d.kind = QStringLiteral("part");
                Chapter c;
                c.scenes.append(Scene());
                if (f.chance(50)) {
                    placeNewPart(p, d, c);
                } else if (const auto i = wChapterIndex(p, f.anyId(p))) {
                    insertChapterAt(p, *i, d);
                }
                break;
            }
            case 5: {
                const Deletion gone = deleteItem(p, f.anyId(p));
                // A deletion reports its words as a positive number, so it is subtracted.
                logged -= gone.words;
                // Read off the result, not from the id passed in, since deleting a chapter can
                // take several scenes with it. The kind check below and the word total keep this
                // set honest.
                for (const Scene &s : before.allScenes())
                    if (!scenesById(p).contains(s.id))
                        removed.insert(s.id);
                if (gone.kind != Deletion::Kind::Scene && gone.kind != Deletion::Kind::Chapter)
                    ASSERT_TRUE(removed.isEmpty()) << qPrintable(label);
                break;
            }
            case 6:
                if (const auto id = duplicateScene(p, f.anyId(p)))
                    duplicated += scenesById(p)[*id].words;
                break;
            case 7: {
                Project moved = p;
                std::optional<QString> expand;
                // The move runs on a copy. Success takes over its chapters; a refused move must
                // have left them as they were.
                if (wMoveItem(moved, f.anyId(p), f.chance(50) ? -1 : 1, &expand))
                    p.chapters = moved.chapters;
                else
                    ASSERT_EQ(moved.chapters, p.chapters) << qPrintable(label);
                break;
            }
            case 8: {
                std::optional<QString> expand;
                const WDrop at = WDrop(f.pick(3));
                if (auto list = wDropChapters(p, f.anyId(p), f.anyId(p), at, &expand))
                    p.chapters = *list;
                break;
            }
            case 9:
            case 10: {
                // Merge a scene with the one below it in its chapter.
                const QString id = f.anyId(p);
                const auto at = p.locate(id);
                // The last scene of a chapter has none below it: with three scenes, index 2 gives
                // 3 >= 3. Leaving here keeps keepsInk true, so the step must then have changed no
                // scene.
                if (!at || at->scene + 1 >= p.chapters[at->chapter].scenes.size())
                    break;
                QList<Scene> &list = p.chapters[at->chapter].scenes;
                const Scene merged = wMergedScene(list[at->scene], list[at->scene + 1]);
                // Must come before the list changes, because the next line overwrites the upper
                // scene whose words are subtracted.
                logged += merged.words - list[at->scene].words - list[at->scene + 1].words;
                list[at->scene] = merged;
                // The upper scene was replaced in place, so the lower one still sits at the next
                // index.
                list.removeAt(at->scene + 1);
                keepsInk = false;
                break;
            }
            case 11: {
                const QString id = f.anyId(p);
                const auto at = p.locate(id);
                if (!at)
                    break;
                QList<Scene> &list = p.chapters[at->chapter].scenes;
                const Scene s = list[at->scene];
                // With pick counting from 0, a text of 10 characters gets carets from -1 to 11,
                // one step outside the text at either end.
                const WSplit halves = wSplitScene(s, f.pick(int(s.text.size()) + 3) - 1);
                // A cut inside a word adds one: "alpha" as "al" and "pha" gives 1 + 1 - 1 = 1.
                logged += halves.first.words + halves.second.words - s.words;
                list[at->scene] = halves.first;
                list.insert(at->scene + 1, halves.second);
                keepsInk = false;
                break;
            }
            }
            ASSERT_TRUE(valid(p)) << qPrintable(label);
            // A merge drops the lower scene's id and a split shortens a scene, so kept() would
            // reject both. Their text is compared instead.
            if (keepsInk)
                ASSERT_TRUE(kept(before, p, removed)) << qPrintable(label);
            else
                ASSERT_EQ(visibleText(p), visibleText(before)) << qPrintable(label);
            // With 100 words at the start, a deletion of 7 and then a copy of 20 words, this
            // expects 100 - 7 + 20 = 113.
            ASSERT_EQ(p.totalWords(), startWords + logged + duplicated) << qPrintable(label);
        }
    }
}

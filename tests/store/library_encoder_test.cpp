// Random sequences of edits on a library, each followed by a save's encoding:
// the encoding that reuses unchanged novels, chapters, scenes and characters
// is byte for byte the full one.

#include "store/library_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace ink;

namespace {

class Edits
{
public:
    explicit Edits(unsigned seed) : m_random(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QString words()
    {
        static const char *pool[] = {"ink", "vale", "\"quoted\"", "caf\u00e9", "line\nbreak", "tab\t", "\u2603", ""};
        QString text;
        for (int i = below(6); i > 0; --i)
            text += QString::fromUtf8(pool[below(8)]) + u' ';
        return text;
    }

    Project novel()
    {
        Project p;
        p.id = QStringLiteral("p%1").arg(m_next++);
        p.title = words();
        for (int c = below(3); c >= 0; --c) {
            Chapter chapter;
            chapter.title = words();
            for (int s = below(3); s >= 0; --s) {
                Scene scene;
                scene.text = words();
                chapter.scenes.append(scene);
            }
            p.chapters.append(chapter);
        }
        for (int k = below(3); k > 0; --k) {
            StoryCharacter character;
            character.name = words();
            p.characters.append(character);
        }
        return p;
    }

    template<typename T>
    T *any(QList<T> &list)
    {
        return list.isEmpty() ? nullptr : &list[below(int(list.size()))];
    }

    Scene *anyScene(Library &l)
    {
        Chapter *chapter = any(anyNovel(l).chapters);
        return chapter ? any(chapter->scenes) : nullptr;
    }

    Project &anyNovel(Library &l) { return l.projects[below(int(l.projects.size()))]; }

    // One edit of the kinds a writer's session makes, some of them to a
    // novel in ways its id and update time do not show.
    void apply(Library &l)
    {
        const int kind = below(21);
        // Only these kinds need no novel.
        if (l.projects.isEmpty() && (kind < 8 || kind > 11)) {
            l.projects.append(novel());
            return;
        }
        switch (kind) {
        case 0: { // a scene's text, as a keystroke push leaves it
            if (Scene *scene = anyScene(l))
                scene->text += words();
            break;
        }
        case 1: anyNovel(l).title = words(); break;
        case 2: anyNovel(l).log[QStringLiteral("2026-03-%1").arg(below(28) + 1)] += below(500); break;
        case 3: anyNovel(l).updated += 1; break;
        case 4: l.projects.removeAt(below(int(l.projects.size()))); break;
        case 5: l.projects.move(below(int(l.projects.size())), below(int(l.projects.size()))); break;
        case 6: { // the same id twice
            const Project twin = anyNovel(l);
            l.projects.append(twin);
            break;
        }
        case 7: anyNovel(l).extra.insert(QStringLiteral("odd"), below(2) ? JSONValue(NAN) : JSONValue(words())); break;
        case 8: l.projects.insert(below(int(l.projects.size()) + 1), novel()); break;
        case 9: l.settings.dailyGoal = below(3000); break;
        case 10: l.savedAt += below(100000); break;
        case 11: // top-level members before and after "projects"
            l.extra.insert(below(2) ? QStringLiteral("aaa") : QStringLiteral("zzz"),
                           below(3) ? JSONValue(JSONValue::Object{{QStringLiteral("projects"), JSONValue::Array{}}})
                                    : JSONValue(INFINITY));
            break;
        case 12: // a scene's other fields
            if (Scene *scene = anyScene(l))
            {
                if (below(2))
                    scene->synopsis = words();
                else
                    scene->povId = words();
            }
            break;
        case 13: // a scene that cannot be written, and one that can again
            if (Scene *scene = anyScene(l))
                scene->extra.insert(QStringLiteral("odd"), below(2) ? JSONValue(NAN) : JSONValue(words()));
            break;
        case 14: // the same scene id twice, in one chapter or in two
            if (Scene *scene = anyScene(l)) {
                const Scene twin = *scene;
                if (Chapter *chapter = any(anyNovel(l).chapters))
                    chapter->scenes.insert(below(int(chapter->scenes.size()) + 1), twin);
            }
            break;
        case 15: // a scene moved to another chapter
            if (Chapter *from = any(anyNovel(l).chapters); from && !from->scenes.isEmpty()) {
                const Scene moved = from->scenes.takeAt(below(int(from->scenes.size())));
                if (Chapter *to = any(anyNovel(l).chapters))
                    to->scenes.append(moved);
            }
            break;
        case 16:
            if (Chapter *chapter = any(anyNovel(l).chapters))
                chapter->title = words();
            break;
        case 17: // a chapter that cannot be written, and one that can again
            if (Chapter *chapter = any(anyNovel(l).chapters))
                chapter->extra.insert(QStringLiteral("odd"), below(2) ? JSONValue(INFINITY) : JSONValue(below(9)));
            break;
        case 18: { // chapters reordered, removed and twinned
            QList<Chapter> &chapters = anyNovel(l).chapters;
            if (chapters.isEmpty())
                break;
            const int at = below(int(chapters.size()));
            switch (below(3)) {
            case 0: chapters.move(at, below(int(chapters.size()))); break;
            case 1: chapters.removeAt(at); break;
            default: chapters.append(chapters[at]); break;
            }
            break;
        }
        case 19:
            if (StoryCharacter *character = any(anyNovel(l).characters))
            {
                if (below(2))
                    character->photo = words();
                else
                    character->info[QStringLiteral("age")] = words();
            }
            break;
        case 20: {
            QList<StoryCharacter> &cast = anyNovel(l).characters;
            if (below(2) || cast.isEmpty())
                cast.append(StoryCharacter{});
            else
                cast.removeAt(below(int(cast.size())));
            break;
        }
        }
    }

private:
    std::mt19937 m_random;
    int m_next = 0;
};

TEST(LibraryEncoder, ReusedNovelsGiveTheFullEncodingByteForByte)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Edits edits(seed);
        LibraryEncoder encoder;
        Library library;
        for (int i = edits.below(4); i > 0; --i)
            library.projects.append(edits.novel());
        for (int step = 0; step < 60; ++step) {
            for (int n = edits.below(3) + 1; n > 0; --n)
                edits.apply(library);
            const QByteArray reused = encoder.encode(library).joined();
            const QByteArray full = LibraryEncoder::full(library);
            qsizetype at = 0;
            while (at < reused.size() && at < full.size() && reused[at] == full[at])
                ++at;
            ASSERT_EQ(reused, full) << "seed " << seed << ", step " << step << ", from byte " << at << ": "
                                    << reused.mid(at - 20, 80).toStdString() << " / "
                                    << full.mid(at - 20, 80).toStdString();
        }
    }
}

TEST(LibraryEncoder, SameContentSeesEveryField)
{
    Edits edits(7);
    const Project a = edits.novel();
    Project b = a;
    EXPECT_TRUE(LibraryEncoder::sameContent(a, b));
    b.synopsis = QStringLiteral("changed, with the same id and update time");
    EXPECT_TRUE(a == b) << "Project's own equality does not see it";
    EXPECT_FALSE(LibraryEncoder::sameContent(a, b));
}

} // namespace

/*
 * Makes random novels, texts and ids, and checks that a novel still keeps its structural rules.
 * Every draw advances one shared generator, so a seed repeats its values only while the calls come
 * in the same order. A property test can edit a random novel at ids taken from it and then hand
 * the result to valid().
 */
#pragma once

#include "model/project.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace ink::test {

// Random novels, texts and ids for the property tests, from a seed.
class Fuzzer
{
public:
    explicit Fuzzer(quint32 seed) : m_rng(seed) {}

    // The range is 0 to n - 1 with both ends included, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    // pick(100) gives 0 to 99, so 25 is true for 25 of the 100 values, 0 never and 100 always.
    bool chance(int percent) { return pick(100) < percent; }

    QString text()
    {
        // The pieces are joined without separators, so harbor and bell in a row become harborbell,
        // and runs of mixed white space build up.
        static const QStringList pieces = {
            QStringLiteral("harbor"), QStringLiteral("bell"), QStringLiteral(" "),
            QStringLiteral("\n"), QStringLiteral("\n\n"), QStringLiteral("\t"),
            QStringLiteral("night-watch"), QStringLiteral("é"), QStringLiteral("\U0001F600"),
            QStringLiteral("  \n  "), QStringLiteral("o'clock")};
        QString out;
        const int n = pick(12);
        for (int i = 0; i < n; ++i)
            out += pieces[pick(int(pieces.size()))];
        return out;
    }

    Project randomNovel()
    {
        Project p;
        // From 0 to 7 entries, so a novel without chapters turns up as well.
        const int entries = pick(8);
        for (int i = 0; i < entries; ++i) {
            Chapter c;
            if (chance(25)) {
                c.kind = QStringLiteral("part");
            } else {
                const int scenes = pick(5);
                for (int k = 0; k < scenes; ++k) {
                    Scene s;
                    s.text = text();
                    // The count is set along with the text because valid() compares the two.
                    s.words = wordCount(s.text);
                    c.scenes.append(s);
                }
            }
            p.chapters.append(c);
        }
        return p;
    }

    // An id of something in the novel, or now and then of nothing at all.
    QString anyId(const Project &p)
    {
        // The two fixed entries keep the list filled, so pick() has a valid range even for an
        // empty novel.
        QStringList ids{QStringLiteral("nothing"), QStringLiteral("__book")};
        for (const Chapter &c : p.chapters) {
            ids << c.id;
            for (const Scene &s : c.scenes)
                ids << s.id;
        }
        return ids[pick(int(ids.size()))];
    }

    std::optional<QString> maybeId(const Project &p)
    {
        return chance(20) ? std::nullopt : std::optional<QString>(anyId(p));
    }

private:
    std::mt19937 m_rng;
};


// Part dividers hold no scenes, every entry is a chapter or a divider, ids
// are unique and every scene's count matches its text.
inline ::testing::AssertionResult valid(const Project &p)
{
    // Chapters, dividers and scenes share one set, so a scene with the id of a chapter is a
    // duplicate too.
    QSet<QString> ids;
    for (const Chapter &c : p.chapters) {
        if (c.kind && *c.kind != QLatin1String("part"))
            return ::testing::AssertionFailure() << "entry of kind " << c.kind->toStdString();
        if (c.isPart() && !c.scenes.isEmpty())
            return ::testing::AssertionFailure() << "a part divider holds scenes";
        if (ids.contains(c.id))
            return ::testing::AssertionFailure() << "id twice: " << c.id.toStdString();
        ids.insert(c.id);
        for (const Scene &s : c.scenes) {
            if (ids.contains(s.id))
                return ::testing::AssertionFailure() << "id twice: " << s.id.toStdString();
            ids.insert(s.id);
            if (s.words != wordCount(s.text))
                return ::testing::AssertionFailure() << "stale count in " << s.id.toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace ink::test

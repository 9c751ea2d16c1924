/*
 * Converts coach results into things a novel can hold: outlines and plot structures become
 * chapters of empty scenes, and answers become note text. Both chaptersFrom() overloads copy
 * titles and synopses in source order and return new values; adding them to a project is left to
 * the caller.
 */
#include "coach/coach_plan.h"

#include <QTextBoundaryFinder>

namespace ink::CoachPlan {

namespace {

Chapter chapter(const QString &title)
{
    Chapter made;
    made.title = title;
    return made;
}

Scene idea(const QString &title, const QString &synopsis)
{
    Scene scene;
    scene.title = title;
    scene.synopsis = synopsis;
    return scene; // status "idea", no text, no words
}

// The first n user-perceived characters.
QString firstCharacters(const QString &text, qsizetype n)
{
    // A character takes at least one unit, so a text of n units or fewer fits without being
    // walked.
    if (text.size() <= n)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // Each step passes one whole character. With n = 2, an "e" plus a combining accent, then "xy",
    // has boundaries at 2 and 3, so three units are kept.
    for (qsizetype count = 0; count < n; ++count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

} // namespace

QList<Chapter> chaptersFrom(const QList<CoachPrompt::OutlineChapter> &outline)
{
    QList<Chapter> chapters;
    for (const CoachPrompt::OutlineChapter &source : outline) {
        Chapter made = chapter(source.title);
        for (const CoachPrompt::OutlineScene &scene : source.scenes)
            made.scenes.append(idea(scene.title, scene.synopsis));
        chapters.append(made);
    }
    return chapters;
}

QList<Chapter> chaptersFrom(const CoachData::Chapters &structure)
{
    QList<Chapter> chapters;
    for (const auto &source : structure) {
        Chapter made = chapter(source.title);
        for (const auto &beat : source.scenes)
            made.scenes.append(idea(beat.title, beat.synopsis));
        chapters.append(made);
    }
    return chapters;
}

QString addedToast(qsizetype chapters)
{
    return QStringLiteral("Added ") + fmt(chapters) + (chapters == 1 ? QStringLiteral(" chapter") : QStringLiteral(" chapters"))
           + QStringLiteral(" to your Plan");
}

QString answerNote(const std::optional<QString> &ask, const QString &answer)
{
    // A missing and an empty label both give no prefix. The limit counts the answer alone; label
    // and tag come on top.
    const QString prefix = ask && !ask->isEmpty() ? *ask + QStringLiteral(": ") : QString();
    return prefix + firstCharacters(answer, savedAnswerLimit) + QStringLiteral(" #coach");
}

} // namespace ink::CoachPlan

#pragma once

#include "coach/coach_data.h"
#include "coach/coach_prompt.h"
#include "model/chapter.h"

#include <QList>
#include <QString>

namespace ink {

// What the coach page adds to a novel: chapters of "idea" scenes from an
// outline or a plot structure, and an answer or a generated idea as a note.
namespace CoachPlan {

QList<Chapter> chaptersFrom(const QList<CoachPrompt::OutlineChapter> &outline);
QList<Chapter> chaptersFrom(const CoachData::Chapters &structure);

// "Added 2 chapters to your Plan".
QString addedToast(qsizetype chapters);

inline constexpr qsizetype savedAnswerLimit = 4000; // user-perceived characters

// The note an answer is saved as: the question's label, the start of the
// answer and the coach's tag.
QString answerNote(const std::optional<QString> &ask, const QString &answer);

} // namespace CoachPlan

} // namespace ink

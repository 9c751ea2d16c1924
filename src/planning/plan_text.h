#pragma once

#include "model/project.h"

#include <QString>
#include <optional>

namespace ink {

// The words the plan board and the scene card sheet show, kept apart from
// the widgets so that every rule of them can be checked without a screen.
namespace PlanText {

// "PART ONE" … "PART TWENTY", then digits ("PART 21").
QString partLabel(int number);
QString chapterLabel(int number);
// "3 chapters · 1,200 words" for the chapters a part owns.
QString partCounts(const Project &project, const QString &partId);
// "1 scene · 0 words".
QString chapterCounts(const Chapter &chapter);
qint64 chapterWords(const Chapter &chapter);
// The armed chapter delete: "Delete?" for a chapter without words.
QString chapterDeleteLabel(qint64 words);
// The armed scene delete of the card sheet.
QString sceneDeleteLabel(qint64 words);
// "12,345 words written"; no singular form.
QString wordsWritten(qint64 words);
// The status as a card's pill reads it: capitalised, "Idea" for any text
// that is none of the five.
QString statusLabel(const QString &status);

// The text a dragged card carries, and the scene id read back from a dropped
// text: only an exact, lower-case "kr-scene:" prefix counts.
QString scenePayload(const QString &sceneId);
std::optional<QString> sceneFromPayload(const QString &text);

// The toast after the sheet moved a card: the chapter's title, else
// "chapter " and its place in the whole list, dividers counted.
QString movedTo(const Project &project, const QString &chapterId);

} // namespace PlanText

} // namespace ink

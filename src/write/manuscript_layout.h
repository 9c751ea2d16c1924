#pragma once

#include "model/project.h"

#include <QString>
#include <optional>

namespace ink {

// The measures of the manuscript sheet for the area the writing screen gives
// it.
struct ManuscriptMetrics
{
    qreal pageWidth = 0;  // the sheet, margins included
    qreal margin = 0;     // left and right, inside the sheet
    qreal topInset = 0;   // above the first line, inside the sheet
    qreal bottomInset = 0;
    qreal outerGap = 0;   // above and below the sheet

    static ManuscriptMetrics of(qreal width, qreal height, bool typewriter);
    bool operator==(const ManuscriptMetrics &) const = default;
};

// The texts and sizes of the page's headers and titles.
namespace ManuscriptText {

// "PART ONE", "PART 21"; "PART ZERO" for an id that is no part.
QString partLine(const Project &project, const QString &partId);
// "CHAPTER 7": chapters count straight through the book.
QString chapterLine(const Project &project, const QString &chapterId);
// "Part Two · Chapter 5 · The Storm", shown upper-cased above a single scene.
QString sceneEyebrow(const Project &project, const Chapter &chapter);
// The exact width of a scene's title field between its dashed rules.
qreal sceneTitleWidth(const QString &title);
// The scene that Return in a part or chapter title leads to: the first scene
// of the first entry at or after it that has scenes.
std::optional<QString> sceneAfterTitle(const Project &project, const QString &entryId);

} // namespace ManuscriptText

} // namespace ink

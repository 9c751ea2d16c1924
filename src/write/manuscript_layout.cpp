/*
 * Reckons the sheet's measures from the size of the area, the header texts from the project, and
 * the way from a title to a scene. Nothing is stored, so callers ask again when the size or the
 * project changes.
 */
#include "write/manuscript_layout.h"

#include <algorithm>
#include <cmath>

#include "theme/graphemes.h"
#include "model/w_scope.h"
#include "model/write_kit.h"

namespace ink {

ManuscriptMetrics ManuscriptMetrics::of(qreal width, qreal height, bool typewriter)
{
    ManuscriptMetrics m;
    // An area 500 wide gives a sheet of 468 and margins of 32.76; one 200 wide meets both lower
    // bounds, 200 and 20.
    m.pageWidth = std::clamp(width - 32, 200.0, 644.0);
    m.margin = std::clamp(m.pageWidth * 0.07, 20.0, 72.0);
    m.topInset = typewriter ? height * 0.42 : 56;
    m.bottomInset = height * 0.4;
    m.outerGap = typewriter ? 0 : 28;
    return m;
}

namespace ManuscriptText {

QString partLine(const Project &project, const QString &partId)
{
    return QStringLiteral("PART ") + WriteKit::numWord(project.partNumber(partId).value_or(0)).toUpper();
}

QString chapterLine(const Project &project, const QString &chapterId)
{
    return QStringLiteral("CHAPTER %1").arg(project.chapterNumber(chapterId).value_or(0));
}

QString sceneEyebrow(const Project &project, const Chapter &chapter)
{
    QString text;
    // A chapter outside any part begins straight at its number.
    if (const auto part = project.partOf(chapter.id))
        text += QStringLiteral("Part ") + WriteKit::numWord(project.partNumber(part->id).value_or(0)) +
                QStringLiteral(" \u00B7 ");
    text += QStringLiteral("Chapter %1").arg(project.chapterNumber(chapter.id).value_or(0));
    if (!chapter.title.isEmpty())
        text += QStringLiteral(" \u00B7 ") + chapter.title;
    return text;
}

qreal sceneTitleWidth(const QString &title)
{
    // Graphemes, so that a letter with its accents counts once. Nine give ceil(12.6) + 2 = 15
    // units of 8.8, so 132; an empty title gets the least, 14 units or 123.2, and from 30
    // graphemes on the cap of 380 holds.
    const qsizetype c = graphemes(title).size();
    const qreal n = std::max(std::ceil(qreal(c) * 1.4) + 2, 14.0);
    return std::min(n * 8.8, 380.0);
}

std::optional<QString> sceneAfterTitle(const Project &project, const QString &entryId)
{
    const auto k = wChapterIndex(project, entryId);
    if (!k)
        return std::nullopt;
    // Starts at the entry itself, so a chapter with scenes leads to its own first one.
    for (qsizetype i = *k; i < project.chapters.size(); ++i)
        if (!project.chapters[i].scenes.isEmpty())
            return project.chapters[i].scenes.first().id;
    return std::nullopt;
}

} // namespace ManuscriptText

} // namespace ink

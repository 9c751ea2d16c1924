/*
 * Builds the caption and the sheet heading of a scene from its place in the project. Both look up
 * the scene's chapter and number it with the same helper, so the two agree. The caption is joined
 * piece by piece, and the place of the title in it is noted on the way.
 */
#include "typewriter/kr_info_line.h"

#include "typewriter/kr_catalog.h"

namespace ink {

namespace {

// The chapter's place among the chapters that are not part dividers; 1 when
// the scene is in none.
int chapterNumber(const Project &project, const std::optional<Chapter> &chapter)
{
    if (!chapter)
        return 1;
    return project.chapterNumber(chapter->id).value_or(1);
}

}  // namespace

KRInfoLine KRInfoLine::of(const Project &project, const Scene &scene)
{
    KRInfoLine line;
    line.text = QStringLiteral("Typing into ");
    const QString title = scene.title.isEmpty() ? QStringLiteral("Untitled scene") : scene.title;
    // Taken before the title is appended: "Typing into " is 12 long, so the title starts at 12.
    line.titleFrom = line.text.size();
    line.titleLength = title.size();
    line.text += title + QStringLiteral(" · ");
    const std::optional<Chapter> chapter = project.chapterOf(scene.id);
    if (chapter) {
        if (const std::optional<Chapter> part = project.partOf(chapter->id)) {
            if (const std::optional<int> number = project.partNumber(part->id)) {
                const QStringList &words = KRCatalog::numWords();
                // The number itself is the index into the words. From 21 on digits are used, and a
                // shorter list is not read past its end.
                const QString name = *number <= 20 && *number < words.size() ? words.at(*number)
                                                                                : QString::number(*number);
                line.text += QStringLiteral("Part ") + name + QStringLiteral(" · ");
            }
        }
    }
    line.text += QStringLiteral("Chapter %1").arg(chapterNumber(project, chapter));
    line.text += QStringLiteral(" · typewriter mode adds to the end of the scene. Switch to Editor to revise.");
    return line;
}

KRSheetHeading KRSheetHeading::of(const Project &project, const Scene &scene)
{
    const std::optional<Chapter> chapter = project.chapterOf(scene.id);
    QString head = QStringLiteral("CHAPTER %1").arg(chapterNumber(project, chapter));
    if (chapter && !chapter->title.isEmpty())
        head += QStringLiteral(" · ") + chapter->title.toUpper();
    // An untitled scene leaves this line empty, without the caption's placeholder.
    return {head, scene.title.toUpper()};
}

}  // namespace ink

/*
 * Composes the board's labels, counts, toasts and drag texts from plain values and project data,
 * without changing either. Word totals are summed afresh from the scenes at each call, so nothing
 * here can go stale. scenePayload and sceneFromPayload are a pair and share one prefix.
 */
#include "planning/plan_text.h"

#include "model/scene_status.h"
#include "model/write_kit.h"

namespace ink::PlanText {

namespace {

const QString prefix = QStringLiteral("kr-scene:");

QString counted(qint64 n, const QString &noun)
{
    // Only exactly 1 is singular: 0 gives "0 scenes", 1 gives "1 scene".
    return fmt(n) + QLatin1Char(' ') + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

QString partLabel(int number)
{
    return QStringLiteral("PART ") + WriteKit::numWord(number).toUpper();
}

QString chapterLabel(int number)
{
    return QStringLiteral("CHAPTER ") + QString::number(number);
}

QString partCounts(const Project &project, const QString &partId)
{
    const QList<Chapter> block = project.partBlock(partId);
    qint64 words = 0;
    for (const Chapter &chapter : block)
        words += chapterWords(chapter);
    // The block counts the divider itself, hence one less: a block of 4 entries is 3 chapters. An
    // empty block stays at 0 rather than -1.
    const qint64 chapters = block.isEmpty() ? 0 : block.size() - 1;
    return counted(chapters, QStringLiteral("chapter")) + QStringLiteral(" · ") + fmt(words)
           + QStringLiteral(" words");
}

QString chapterCounts(const Chapter &chapter)
{
    return counted(chapter.scenes.size(), QStringLiteral("scene")) + QStringLiteral(" · ")
           + fmt(chapterWords(chapter)) + QStringLiteral(" words");
}

qint64 chapterWords(const Chapter &chapter)
{
    qint64 words = 0;
    for (const Scene &scene : chapter.scenes)
        words += scene.words;
    return words;
}

QString chapterDeleteLabel(qint64 words)
{
    return words < 1 ? QStringLiteral("Delete?") : QStringLiteral("Delete %1 words?").arg(fmt(words));
}

QString sceneDeleteLabel(qint64 words)
{
    return words < 1 ? QStringLiteral("Click again to delete") : QStringLiteral("Delete %1 words?").arg(fmt(words));
}

QString wordsWritten(qint64 words)
{
    return fmt(words) + QStringLiteral(" words written");
}

QString statusLabel(const QString &status)
{
    // Only the first letter is raised; the rest of the raw value keeps its case.
    const QString raw = rawValue(sceneStatusFrom(status).value_or(SceneStatus::Idea));
    return raw.left(1).toUpper() + raw.mid(1);
}

QString scenePayload(const QString &sceneId)
{
    return prefix + sceneId;
}

std::optional<QString> sceneFromPayload(const QString &text)
{
    if (!text.startsWith(prefix, Qt::CaseSensitive))
        return std::nullopt;
    // Whatever follows the prefix is returned unchecked: "kr-scene:abc" gives "abc", and the bare
    // prefix gives an empty id, not nullopt.
    return text.mid(prefix.size());
}

QString movedTo(const Project &project, const QString &chapterId)
{
    for (qsizetype i = 0; i < project.chapters.size(); ++i) {
        const Chapter &entry = project.chapters[i];
        if (entry.id != chapterId)
            continue;
        // For an untitled chapter behind one divider and one chapter, i is 2 and the toast says
        // "chapter 3", though the board numbers it 2.
        const QString label = entry.title.isEmpty() ? QStringLiteral("chapter ") + QString::number(i + 1)
                                                    : entry.title;
        return QStringLiteral("Moved to ") + label;
    }
    return QStringLiteral("Moved to ");
}

} // namespace ink::PlanText

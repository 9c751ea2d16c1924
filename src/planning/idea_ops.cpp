/*
 * Changes a project's ideas in place and turns an idea into a scene. setText and togglePin reach
 * an idea through find, while remove filters the list itself. toScene strips the tags, takes the
 * title from sceneTitle and returns the number that toSceneToast puts into its message.
 */
#include "planning/idea_ops.h"

#include "theme/graphemes.h"
#include "theme/screen_text.h"
#include "model/write_kit.h"

namespace ink::IdeaOps {

namespace {

constexpr int titleGraphemes = 60;

// The pointer leads into project.ideas itself, so it must not be kept across an append or a
// removal.
Idea *find(Project &project, const QString &ideaId)
{
    for (Idea &idea : project.ideas) {
        if (idea.id == ideaId)
            return &idea;
    }
    return nullptr;
}

} // namespace

std::optional<QString> captured(const QString &draft)
{
    const QString text = draft.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

void add(Project &project, const QString &text)
{
    project.ideas.append(Idea(text));
}

void setText(Project &project, const QString &ideaId, const QString &text)
{
    if (Idea *idea = find(project, ideaId))
        idea->text = text;
}

void togglePin(Project &project, const QString &ideaId)
{
    if (Idea *idea = find(project, ideaId))
        idea->pinned = !idea->pinned.value_or(false);
}

void remove(Project &project, const QString &ideaId)
{
    project.ideas.removeIf([&ideaId](const Idea &idea) { return idea.id == ideaId; });
}

QString sceneTitle(const QString &cleanText)
{
    // Without a stop character the whole text is used. "Wait! Who?" gives "Wait".
    qsizetype end = cleanText.size();
    for (qsizetype i = 0; i < cleanText.size(); ++i) {
        const QChar c = cleanText[i];
        if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char('\n')) {
            end = i;
            break;
        }
    }
    const QStringList characters = graphemes(cleanText.left(end));
    return characters.mid(0, titleGraphemes).join(QString());
}

int toScene(Project &project, const QString &ideaText)
{
    if (project.chaptersOnly().isEmpty())
        project.chapters.append(Chapter());
    // The walk back has no lower bound of its own: it relies on an entry that is not a part, which
    // the check above provides for.
    qsizetype target = project.chapters.size() - 1;
    while (project.chapters[target].isPart())
        --target;
    const QString clean = ScreenText::stripTags(ideaText);
    Scene scene = WriteKit::blankScene();
    scene.title = sceneTitle(clean);
    scene.synopsis = clean;
    project.chapters[target].scenes.append(scene);
    // The target is the last chapter that is not a part, so the count is also its number.
    return int(project.chaptersOnly().size());
}

QString toSceneToast(int chapterNumber)
{
    return QStringLiteral("Added a scene card to Chapter %1 in Plan").arg(chapterNumber);
}

} // namespace ink::IdeaOps

/*
 * Turns a novel into the text sent to the model, and an outline reply back into chapters. prompt()
 * joins fixed instructions, the story digest and then either a question or the JSON task;
 * storyContext() writes the digest line by line and can add the end of the current scene. Long
 * texts are shortened by jsSlice() and jsSliceEnd(), which count UTF-16 units but cut between
 * characters. parseOutline() reads the same keys that outlineTask() shows the model, so the two
 * must change together. The project is only read.
 */
#include "coach/coach_prompt.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace ink::CoachPrompt {

namespace {

const QString &systemText()
{
    static const QString text = QStringLiteral(
        "You are a warm, practical novel-writing coach working inside a writing app. The author's story so far "
        "is below.\n"
        "Be specific to THIS story: use the characters' names and the outline. Offer options, not one answer, and "
        "keep the author in charge.\n"
        "Don't write their prose for them unless asked; a short example line is fine. Use short headings and "
        "bullet points, and stay under about 450 words unless asked for more.");
    return text;
}

// Key order matters to the model's copy of it, so this stays a literal rather
// than the output of a writer that sorts its keys.
const QString &outlineTask()
{
    static const QString text = QStringLiteral(
        "\n\nTASK: Create a complete chapter-by-chapter outline for this novel (10 to 24 chapters), keeping "
        "anything already planned. Reply with only JSON, no other text, in exactly this shape:\n"
        R"({"chapters":[{"title":"Chapter title","scenes":[{"title":"Scene title","synopsis":"One or two sentences: what happens and what changes."}]}]})");
    return text;
}

// Each header carries its own blank line, which lets prompt() join the parts without separators.
const QString storyHeader = QStringLiteral("\n\nSTORY:\n");
const QString questionHeader = QStringLiteral("\n\nTHE AUTHOR ASKS: ");

// Gives a line such as "- Ana (hero); want: peace; fear: water". The keys come in the fixed order
// of the loop, and those without a value are left out. The limit applies to the finished line, so
// an overlong entry loses its last traits first.
QString characterLine(const StoryCharacter &character)
{
    QString line = QStringLiteral("- ") + (character.name.isEmpty() ? QStringLiteral("Unnamed") : character.name)
                   + QStringLiteral(" (") + character.role + QLatin1Char(')');
    for (const char *key : {"want", "need", "flaw", "fear", "arc"}) {
        const QString value = character.info.value(QLatin1String(key));
        if (!value.isEmpty())
            line += QStringLiteral("; ") + QLatin1String(key) + QStringLiteral(": ") + value;
    }
    return jsSlice(line, 500);
}

// The pointer leads into project.characters and is good only while that list is unchanged.
const StoryCharacter *findCharacter(const Project &project, const QString &id)
{
    for (const StoryCharacter &character : project.characters) {
        if (character.id == id)
            return &character;
    }
    return nullptr;
}

// Unlike Relation::info, an unknown type is not "other" here: it reads
// "connected to" in lower case.
QString relationLabel(const QString &type)
{
    for (const Relation::Type &row : Relation::types()) {
        if (row.key == type)
            return row.aToB;
    }
    return QStringLiteral("connected to");
}

// A relation whose character is not in the project gives no line instead of half a sentence. The
// order is fixed as a, label, b, because the label is worded from a towards b.
std::optional<QString> relationLine(const Project &project, const Relation &relation)
{
    const StoryCharacter *a = findCharacter(project, relation.a);
    const StoryCharacter *b = findCharacter(project, relation.b);
    if (!a || !b)
        return std::nullopt;
    QString line = QStringLiteral("- ") + a->name + QLatin1Char(' ') + relationLabel(relation.type)
                   + QLatin1Char(' ') + b->name;
    if (!relation.note.isEmpty())
        line += QStringLiteral(" (") + relation.note + QLatin1Char(')');
    return line;
}

// Adds one line for a part, or a heading and a line per scene for a chapter. Numbers come from the
// project, which counts parts and chapters separately; 0 stands in when it has none for the entry.
void appendOutline(const Project &project, const Chapter &entry, QStringList &entries)
{
    if (entry.isPart()) {
        // The title is joined on after arg() has run, so a "%1" typed in it is not taken for a
        // placeholder.
        entries << QStringLiteral("PART %1: ").arg(project.partNumber(entry.id).value_or(0)) + entry.title;
        return;
    }
    QString heading = QStringLiteral("Chapter %1").arg(project.chapterNumber(entry.id).value_or(0));
    if (!entry.title.isEmpty())
        heading += QStringLiteral(": ") + entry.title;
    entries << heading;
    for (const Scene &scene : entry.scenes) {
        QString line = QStringLiteral("  - ") + (scene.title.isEmpty() ? QStringLiteral("Untitled scene") : scene.title);
        // Cutting each synopsis by itself keeps one long scene from using up the room of those
        // after it. A finished line reads "  - The ferry: Ana leaves. [idea, 0 words]".
        if (!scene.synopsis.isEmpty())
            line += QStringLiteral(": ") + jsSlice(scene.synopsis, 220);
        line += QStringLiteral(" [%1, %2 words]").arg(scene.status).arg(scene.words);
        entries << line;
    }
}

// None when there is no such scene or it has no text, so the prompt never carries an empty scene
// heading. The end of the text is kept rather than the start, because that is where the story
// stands now.
std::optional<QString> sceneBlock(const Project &project, const std::optional<QString> &sceneID)
{
    const std::optional<Scene> scene = project.scene(sceneID);
    if (!scene || scene->text.isEmpty())
        return std::nullopt;
    const QString title = scene->title.isEmpty() ? QStringLiteral("Untitled") : scene->title;
    return QStringLiteral("CURRENT SCENE \"") + title + QStringLiteral("\" (last part):\n")
           + jsSliceEnd(scene->text, 6000);
}

// The text of an outline value: strings as they are, nothing for null, the
// JSON form of anything else (a number gives its digits).
QString textOf(const JSONValue *value)
{
    if (!value || value->isNull())
        return {};
    if (const QString *text = value->string())
        return *text;
    return QString::fromUtf8(value->toJson());
}

} // namespace

const QList<Ask> &asks()
{
    // The ids are used as plain strings elsewhere: prompt() compares "outline", "next" and
    // "critique", and the guide panel sends "beginning", "middle", "ending" and "outline".
    // Renaming one here without those places would silently give an empty question.
    static const QList<Ask> table{
        {"premise", "Brainstorm premises",
         QStringLiteral("Brainstorm 5 distinct, exciting premises I could write, each as a one-sentence logline plus "
                        "one line on why it's compelling. Build on anything I already have.")},
        {"logline", "Sharpen my logline",
         QStringLiteral("Critique my logline and give me 3 stronger versions. Each should name the protagonist, the "
                        "inciting incident, the goal, and the stakes.")},
        {"beginning", "Help with the beginning",
         QStringLiteral("Help me with the beginning of this novel: give me 4 different opening-scene options, where "
                        "the inciting incident should land, and what the reader needs to learn in the first chapter.")},
        {"middle", "Fix a saggy middle",
         QStringLiteral("Look at my middle section and suggest how to keep it gripping: a midpoint twist, rising "
                        "complications, subplots that mirror the theme, and which scenes could be cut or combined.")},
        {"ending", "Suggest endings",
         QStringLiteral("Suggest 3 different endings that would pay off the setup (one happy, one bittersweet, one "
                        "surprising), and list the setups I'd need to plant earlier for each.")},
        {"next", "What happens next?",
         QStringLiteral("Based on my outline and the current scene, give me 5 options for what could happen next, "
                        "each with the conflict it creates.")},
        {"character", "Deepen my characters",
         QStringLiteral("Pick the two characters who need the most work and help me deepen them: contradictions, "
                        "secrets, what they want versus need, and a scene that would reveal it.")},
        {"critique", "Critique my current scene",
         QStringLiteral("Give me a kind but honest critique of the current scene: what works, what's unclear, "
                        "pacing, and three concrete suggestions.")},
        {"outline", "Outline the whole novel", std::nullopt},
    };
    return table;
}

QString labelOf(const QString &askId)
{
    for (const Ask &ask : asks()) {
        if (ask.id == askId)
            return ask.label;
    }
    return {};
}

QString storyContext(const Project &project, const std::optional<QString> &sceneID, bool includeScene)
{
    QStringList entries;
    // Title and length are given for every novel; the other fields appear only when filled, so the
    // model sees no empty labels.
    entries << QStringLiteral("TITLE: ") + (project.title.isEmpty() ? QStringLiteral("Untitled") : project.title);
    if (!project.genre.isEmpty())
        entries << QStringLiteral("GENRE: ") + project.genre;
    if (!project.logline.isEmpty())
        entries << QStringLiteral("LOGLINE: ") + project.logline;
    if (!project.synopsis.isEmpty())
        entries << QStringLiteral("SYNOPSIS: ") + project.synopsis;
    entries << QStringLiteral("LENGTH: %1 of %2 target words").arg(project.totalWords()).arg(project.target);
    if (!project.characters.isEmpty()) {
        entries << QStringLiteral("CHARACTERS:");
        for (const StoryCharacter &character : project.characters)
            entries << characterLine(character);
    }
    // Gathered apart from the entries because relations can drop out; the heading is written only
    // if a line remains.
    QStringList relations;
    for (const Relation &relation : project.relations) {
        if (const std::optional<QString> line = relationLine(project, relation))
            relations << *line;
    }
    if (!relations.isEmpty())
        entries << QStringLiteral("RELATIONSHIPS:") << relations;
    if (!project.chapters.isEmpty()) {
        entries << QStringLiteral("OUTLINE:");
        for (const Chapter &entry : project.chapters)
            appendOutline(project, entry, entries);
    }

    const QString head = entries.join(QLatin1Char('\n'));
    // The block is missing both when no scene is wanted and when the scene has no text. Either way
    // the digest may use the whole limit.
    const std::optional<QString> block = includeScene ? sceneBlock(project, sceneID) : std::nullopt;
    if (!block)
        return jsSlice(head, contextLimit);
    const QString whole = head + QLatin1Char('\n') + *block;
    // The 1 is the line break between digest and scene. A block of 6030 units leaves 24000 - 6030
    // - 1 = 17969 for the digest.
    const qsizetype headRoom = contextLimit - block->size() - 1;
    // A fitting text passes through jsSlice() unchanged. Negative room means the block alone
    // exceeds the limit, which takes a huge scene title as its text is capped; then the end of the
    // whole is cut.
    if (whole.size() <= contextLimit || headRoom < 0)
        return jsSlice(whole, contextLimit);
    // The scene is what "critique" and "next" are about: the digest before it
    // gives way instead.
    return jsSlice(head, headRoom) + QLatin1Char('\n') + *block;
}

QString prompt(const QString &ask, const std::optional<QString> &custom, const Project &project,
               const std::optional<QString> &sceneID)
{
    // Leaves before the question is looked up: the JSON task takes the place of the question
    // header, and the scene text is left out.
    if (ask == QLatin1String("outline"))
        return systemText() + storyHeader + storyContext(project, sceneID, false) + outlineTask();
    QString question;
    if (ask == QLatin1String("custom")) {
        // Missing custom text gives an empty question, as does an id without a row below; the
        // header is still written.
        question = custom.value_or(QString());
    } else {
        for (const Ask &row : asks()) {
            if (row.id == ask) {
                question = row.question.value_or(QString());
                break;
            }
        }
    }
    // These asks deal with the current scene, or, for a typed question, may do so. The others get
    // the digest without the scene's text.
    const bool includeScene = ask == QLatin1String("next") || ask == QLatin1String("critique")
                              || ask == QLatin1String("custom");
    return systemText() + storyHeader + storyContext(project, sceneID, includeScene) + questionHeader + question;
}

// Moves the cut back when it would fall inside a character. For "ab" followed by an emoji of two
// units, n = 3 lands between its halves, so the cut goes to 2 and "ab" is left. A first character
// longer than n gives an empty text.
QString jsSlice(const QString &text, qsizetype n)
{
    if (n >= text.size())
        return text;
    if (n <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(n);
    const qsizetype cut = finder.isAtBoundary() ? n : finder.toPreviousBoundary();
    return text.left(qMax<qsizetype>(cut, 0));
}

// The mirror of jsSlice(): the start moves forward, so the result may be shorter than n but not
// longer. An emoji of two units followed by "ab" with n = 3 would start at 1, inside the emoji;
// the next boundary is 2 and "ab" remains.
QString jsSliceEnd(const QString &text, qsizetype n)
{
    if (n >= text.size())
        return text;
    if (n <= 0)
        return {};
    const qsizetype from = text.size() - n;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(from);
    const qsizetype cut = finder.isAtBoundary() ? from : finder.toNextBoundary();
    return cut < 0 ? QString() : text.mid(cut);
}

std::optional<QList<OutlineChapter>> parseOutline(const QString &reply)
{
    // Taking the span from first to last brace drops any words or code fence the model put around
    // the JSON. Stray braces in those words widen the span, and the parse then fails and gives
    // none.
    const qsizetype open = reply.indexOf(QLatin1Char('{'));
    const qsizetype close = reply.lastIndexOf(QLatin1Char('}'));
    // Also covers a "}" that comes before the only "{", which would make the length below negative
    // or zero.
    if (open < 0 || close < 0 || close <= open)
        return std::nullopt;
    const std::optional<JSONValue> json = JSONValue::parse(reply.mid(open, close - open + 1).toUtf8());
    if (!json || !json->isObject())
        return std::nullopt;
    const JSONValue *chapters = json->member(QStringLiteral("chapters"));
    if (!chapters || !chapters->isArray())
        return std::nullopt;
    // An empty chapters array ends up as an empty list, which is different from none: the reply
    // was readable but held no chapters.
    QList<OutlineChapter> result;
    const JSONValue::Array &items = *chapters->array();
    // Chapters past the limit are dropped without failing the whole outline.
    for (qsizetype i = 0; i < qMin(items.size(), outlineChapterLimit); ++i) {
        // member() of anything but an object is nothing, as for an empty object.
        const JSONValue &item = items[i];
        // An entry without a title, or one that is no object, still becomes a chapter with an
        // empty title and takes its place in the count.
        OutlineChapter chapter{textOf(item.member(QStringLiteral("title"))), {}};
        const JSONValue *scenes = item.member(QStringLiteral("scenes"));
        // Missing or malformed scenes leave the chapter without any, rather than refusing the
        // reply.
        if (scenes && scenes->isArray()) {
            for (const JSONValue &scene : *scenes->array()) {
                chapter.scenes.append({textOf(scene.member(QStringLiteral("title"))),
                                       textOf(scene.member(QStringLiteral("synopsis")))});
            }
        }
        result.append(chapter);
    }
    return result;
}

} // namespace ink::CoachPrompt

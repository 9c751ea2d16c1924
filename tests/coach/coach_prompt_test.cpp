#include "coach/coach_prompt.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

using namespace ink;
using namespace ink::CoachPrompt;

namespace {

Project emptyProject()
{
    Project project;
    project.title.clear();
    return project;
}

Scene scene(const QString &id, const QString &title, const QString &synopsis, const QString &text = {},
            qint64 words = 0, const QString &status = QStringLiteral("idea"))
{
    Scene s;
    s.id = id;
    s.title = title;
    s.synopsis = synopsis;
    s.text = text;
    s.words = words;
    s.status = status;
    return s;
}

Chapter chapter(const QString &id, const QString &title, const QList<Scene> &scenes = {}, bool part = false)
{
    Chapter c;
    c.id = id;
    c.title = title;
    c.scenes = scenes;
    if (part)
        c.kind = QStringLiteral("part");
    return c;
}

StoryCharacter character(const QString &id, const QString &name, const QString &role,
                         const QMap<QString, QString> &info = {})
{
    StoryCharacter c;
    c.id = id;
    c.name = name;
    c.role = role;
    c.info = info;
    return c;
}

Relation relation(const QString &a, const QString &b, const QString &type, const QString &note = {})
{
    Relation r;
    r.a = a;
    r.b = b;
    r.type = type;
    r.note = note;
    return r;
}

} // namespace

TEST(CoachPrompt, AsksAreTheNineChipsInOrder)
{
    QStringList ids;
    for (const Ask &ask : asks())
        ids << ask.id;
    EXPECT_EQ(ids, QStringList({"premise", "logline", "beginning", "middle", "ending", "next", "character",
                                "critique", "outline"}));
    EXPECT_FALSE(asks().last().question.has_value());
    EXPECT_EQ(labelOf("middle"), "Fix a saggy middle");
    EXPECT_EQ(labelOf("custom"), "");
}

TEST(CoachPrompt, StoryContextOfAnEmptyProjectIsTwoLines)
{
    EXPECT_EQ(storyContext(emptyProject(), std::nullopt, true), "TITLE: Untitled\nLENGTH: 0 of 80000 target words");
}

TEST(CoachPrompt, StoryContextEntriesFallbacksAndLabels)
{
    Project project = emptyProject();
    project.title = "Salt";
    project.genre = "Mystery";
    project.logline = "A keeper hunts a ghost.";
    project.target = 1000;
    project.characters = {
        character("m", "", "Mentor", {{"fear", "water"}, {"want", ""}}),
        character("h", "Ada", "", {{"arc", "opens up"}, {"want", "home"}, {"other", "skipped"}}),
        character("x", "Bo", "Rival"),
    };
    project.relations = {
        relation("m", "h", "mentor", "since school"),
        relation("h", "x", "nonsense"),
        relation("h", "x", "other"),
        relation("gone", "h", "love"),
    };
    project.chapters = {
        chapter("p1", "", {}, true),
        chapter("c1", "Arrival", {scene("s1", "Dock", "She lands.", "one two", 2, "drafted")}),
        chapter("c2", "", {scene("s2", "", "")}),
    };
    const QString expected = "TITLE: Salt\n"
                             "GENRE: Mystery\n"
                             "LOGLINE: A keeper hunts a ghost.\n"
                             "LENGTH: 2 of 1000 target words\n"
                             "CHARACTERS:\n"
                             "- Unnamed (Mentor); fear: water\n"
                             "- Ada (); want: home; arc: opens up\n"
                             "- Bo (Rival)\n"
                             "RELATIONSHIPS:\n"
                             "-  Mentor to Ada (since school)\n"
                             "- Ada connected to Bo\n"
                             "- Ada Connected to Bo\n"
                             "OUTLINE:\n"
                             "PART 1: \n"
                             "Chapter 1: Arrival\n"
                             "  - Dock: She lands. [drafted, 2 words]\n"
                             "Chapter 2\n"
                             "  - Untitled scene [idea, 0 words]";
    EXPECT_EQ(storyContext(project, std::nullopt, false), expected);
}

TEST(CoachPrompt, RelationsWithAMissingCharacterLeaveNoHeading)
{
    Project project = emptyProject();
    project.characters = {character("a", "Ada", "Lead")};
    project.relations = {relation("a", "gone", "love")};
    EXPECT_FALSE(storyContext(project, std::nullopt, false).contains("RELATIONSHIPS:"));
}

TEST(CoachPrompt, CutsOfCharacterLinesAndSynopses)
{
    Project project = emptyProject();
    project.characters = {character("a", QString(600, 'n'), "Lead")};
    project.chapters = {chapter("c", "C", {scene("s", "S", QString(300, 'y'))})};
    const QStringList lines = storyContext(project, std::nullopt, false).split('\n');
    EXPECT_EQ(lines[3].size(), 500);
    EXPECT_EQ(lines[6], "  - S: " + QString(220, 'y') + " [idea, 0 words]");
}

TEST(CoachPrompt, CurrentSceneBlockOnlyWhenThereIsText)
{
    Project project = emptyProject();
    project.chapters = {chapter("c", "C", {scene("s", "", "", QString(7000, 'a') + "END", 1), scene("e", "E", "")})};
    const QString with = storyContext(project, QStringLiteral("s"), true);
    EXPECT_TRUE(with.endsWith("\nCURRENT SCENE \"Untitled\" (last part):\n" + QString(5997, 'a') + "END"));
    for (const std::optional<QString> &id : {std::optional<QString>(), std::optional<QString>("nope"),
                                              std::optional<QString>("e")})
        EXPECT_FALSE(storyContext(project, id, true).contains("CURRENT SCENE"));
    EXPECT_FALSE(storyContext(project, QStringLiteral("s"), false).contains("CURRENT SCENE"));
}

TEST(CoachPrompt, TheCurrentSceneSurvivesTheContextCut)
{
    Project project = emptyProject();
    project.synopsis = QString(30000, 's');
    project.chapters = {chapter("c", "C", {scene("s", "Now", "", "the scene text", 3)})};
    const QString context = storyContext(project, QStringLiteral("s"), true);
    EXPECT_EQ(context.size(), contextLimit);
    EXPECT_TRUE(context.endsWith("\nCURRENT SCENE \"Now\" (last part):\nthe scene text"));
    EXPECT_TRUE(context.startsWith("TITLE: Untitled\nSYNOPSIS: sss"));
    // Without the scene the digest is cut as it comes.
    EXPECT_EQ(storyContext(project, QStringLiteral("s"), false),
              jsSlice("TITLE: Untitled\nSYNOPSIS: " + project.synopsis, contextLimit));
}

TEST(CoachPrompt, PromptPerAsk)
{
    Project project = emptyProject();
    project.chapters = {chapter("c", "C", {scene("s", "Now", "", "scene words", 2)})};
    const QString scene = "CURRENT SCENE \"Now\"";
    struct Case {
        QString ask;
        std::optional<QString> custom;
        bool hasScene;
        QString ending;
    };
    const QList<Case> cases{
        {"next", std::nullopt, true, "THE AUTHOR ASKS: " + asks()[5].question.value()},
        {"critique", std::nullopt, true, "THE AUTHOR ASKS: " + asks()[7].question.value()},
        {"custom", QString("Why?"), true, "THE AUTHOR ASKS: Why?"},
        {"custom", std::nullopt, true, "THE AUTHOR ASKS: "},
        {"beginning", std::nullopt, false, "THE AUTHOR ASKS: " + asks()[2].question.value()},
        {"unknown", std::nullopt, false, "\n\nTHE AUTHOR ASKS: "},
        {"outline", std::nullopt, false,
         R"(in exactly this shape:
{"chapters":[{"title":"Chapter title","scenes":[{"title":"Scene title","synopsis":"One or two sentences: what happens and what changes."}]}]})"},
    };
    for (const Case &c : cases) {
        const QString text = prompt(c.ask, c.custom, project, QStringLiteral("s"));
        EXPECT_TRUE(text.startsWith("You are a warm, practical novel-writing coach")) << c.ask.toStdString();
        EXPECT_TRUE(text.contains("bullet points, and stay under about 450 words unless asked for more.\n\nSTORY:\n"
                                  "TITLE: Untitled\n"))
            << c.ask.toStdString();
        EXPECT_TRUE(text.endsWith(c.ending)) << c.ask.toStdString();
        EXPECT_EQ(text.contains(scene), c.hasScene) << c.ask.toStdString();
    }
    EXPECT_FALSE(prompt("outline", std::nullopt, project, QStringLiteral("s")).contains("THE AUTHOR ASKS"));
}

TEST(CoachPrompt, SlicesKeepWholeCharacters)
{
    const QString thumb = QString::fromUtf8("👍🏽");   // four units, one character
    const QString flag = QString::fromUtf8("🇫🇷");    // four units, one character
    const QString accent = QString::fromUtf8("e\u0301"); // two units, one character
    struct Case {
        QString text;
        qsizetype n;
        QString head;
        QString tail;
    };
    const QList<Case> cases{
        {thumb, 3, "", ""},
        {thumb, 4, thumb, thumb},
        {"ab" + thumb, 5, "ab", "b" + thumb},
        {thumb + "ab", 5, thumb + "a", "ab"},
        {"a" + accent + "b", 2, "a", "b"},
        {"a" + accent + "b", 3, "a" + accent, accent + "b"},
        {flag + flag, 6, flag, flag},
        {"abc", 3, "abc", "abc"},
        {"abc", 99, "abc", "abc"},
        {"abc", 0, "", ""},
        {"abc", -4, "", ""},
        {"", 5, "", ""},
        {QString(QChar(0xD83D)) + "x", 1, QString(QChar(0xD83D)), "x"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(jsSlice(c.text, c.n), c.head) << c.text.toStdString() << " " << c.n;
        EXPECT_EQ(jsSliceEnd(c.text, c.n), c.tail) << c.text.toStdString() << " " << c.n;
    }
}

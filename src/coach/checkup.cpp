/*
 * Looks over a project and builds a list of checks, each with a title, a tip and an action that
 * leads to the place to work on it, then names the act the word count has reached. run() adds the
 * logline and synopsis rows itself and calls the helpers in the order the rows appear; they all
 * append to the same list through add(). Some rows depend on what the project holds, so a result
 * has from five to nine of them. The project is only read.
 */
#include "coach/checkup.h"

#include <QSet>

namespace ink::Checkup {

namespace {

// The noun must take a plain "s": 1 and "scene" give "1 scene", 0 and "scene" give "0 scenes".
QString plural(qint64 n, const QString &noun)
{
    return fmt(n) + QLatin1Char(' ') + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

QString nameOr(const QString &name, const QString &fallback)
{
    return name.isEmpty() ? fallback : name;
}

// Picks one of the two titles by ok, while the tip, action and label are kept either way. The id
// is new on each call, so the same check has another id after the next run.
void add(QList<Item> &checks, bool ok, const QString &okTitle, const QString &otherTitle, const QString &tip,
         const Action &action, const QString &label)
{
    checks.append({QUuid::createUuid(), ok, ok ? okTitle : otherTitle, tip, action, label});
}

void addCharacterRows(const Project &project, QList<Item> &checks)
{
    const StoryCharacter *hero = nullptr;
    // The first character with the role is taken as the hero; later ones are not looked at. The
    // pointer refers into the project's own list and is used only within this function.
    for (const StoryCharacter &character : project.characters) {
        if (character.role == QLatin1String("Protagonist")) {
            hero = &character;
            break;
        }
    }
    // Stays empty without a hero. The title made from it below is then not used, since add() takes
    // the other one.
    const QString heroName = hero ? nameOr(hero->name, QStringLiteral("Your protagonist")) : QString();
    add(checks, hero, heroName + QStringLiteral(" is your protagonist"), QStringLiteral("No protagonist yet"),
        QStringLiteral("Set someone's role to Protagonist in Characters."), Action::goTo(AppView::chars),
        QStringLiteral("Open Characters"));
    // Without a hero there is nobody to look into, and the row above already says so.
    if (hero) {
        QStringList missing;
        for (const char *key : {"want", "need", "flaw", "arc"}) {
            // The keys are looked up as written and named in this order: an unnamed hero lacking
            // two of them could read "Your protagonist is missing: want, arc".
            if (hero->info.value(QLatin1String(key)).isEmpty())
                missing << QLatin1String(key);
        }
        add(checks, missing.isEmpty(), heroName + QStringLiteral("'s want, need, flaw and arc are set"),
            heroName + QStringLiteral(" is missing: ") + missing.join(QStringLiteral(", ")),
            QStringLiteral("The gap between what they want and what they need drives the story."),
            Action::character(hero->id), QStringLiteral("Fill it in"));
    }
    bool antagonist = false;
    for (const StoryCharacter &character : project.characters)
        antagonist = antagonist || character.role == QLatin1String("Antagonist");
    add(checks, antagonist, QStringLiteral("There's an antagonist"), QStringLiteral("No antagonist yet"),
        QStringLiteral("Someone, or something, must push back. It can be a person, a society, nature, or the "
                       "hero's own flaw."),
        Action::goTo(AppView::chars), QStringLiteral("Add one"));
}

void addPlanRows(const Project &project, QList<Item> &checks)
{
    const QList<Scene> scenes = project.allScenes();
    const QList<Chapter> chapters = project.chaptersOnly();
    const QString count = plural(chapters.size(), QStringLiteral("chapter")) + QStringLiteral(", ")
                          + plural(scenes.size(), QStringLiteral("scene")) + QStringLiteral(" planned");
    // Both minimums must be met: 3 chapters with 7 scenes do not pass. The title is the same count
    // either way, so only the ok flag tells the two cases apart.
    add(checks, chapters.size() >= 3 && scenes.size() >= 8, count, count,
        QStringLiteral("Most novels have 40 to 80 scenes. Even a rough list of 10 key scenes makes writing easier."),
        Action::goTo(AppView::plan), QStringLiteral("Open Plan"));
    // With no scenes at all, bare would be 0 and the row would claim that every scene has a
    // synopsis, so it is left out.
    if (!scenes.isEmpty()) {
        qint64 bare = 0;
        for (const Scene &scene : scenes)
            bare += scene.synopsis.isEmpty() ? 1 : 0;
        add(checks, bare == 0, QStringLiteral("Every scene has a synopsis"),
            plural(bare, QStringLiteral("scene")) + QStringLiteral(" without a synopsis"),
            QStringLiteral("A one-line synopsis per card makes gaps and repetition easy to spot."),
            Action::goTo(AppView::plan), QStringLiteral("Open Plan"));
    }
}

void addRelationRow(const Project &project, QList<Item> &checks)
{
    // A single character has nobody to be related to, so the row needs at least two.
    if (project.characters.size() < 2)
        return;
    // Both ends of a relation count, so it is enough for a character to stand on either side of
    // one.
    QSet<QString> related;
    for (const Relation &relation : project.relations)
        related << relation.a << relation.b;
    QStringList lonely;
    for (const StoryCharacter &character : project.characters) {
        if (!related.contains(character.id))
            lonely << nameOr(character.name, QStringLiteral("Unnamed"));
    }
    // Names the first three at most, while "has" or "have" goes by the full number of lonely
    // characters. With none, the text is built but add() does not use it.
    const QString title = lonely.mid(0, 3).join(QStringLiteral(", "))
                          + (lonely.size() == 1 ? QStringLiteral(" has") : QStringLiteral(" have"))
                          + QStringLiteral(" no relationships yet");
    add(checks, lonely.isEmpty(), QStringLiteral("Every character is connected"), title,
        QStringLiteral("Characters reveal themselves through each other. Map who loves, owes and resents whom."),
        Action::map(), QStringLiteral("Open the map"));
}

void addBalanceRow(const Project &project, QList<Item> &checks)
{
    const QList<Chapter> chapters = project.chaptersOnly();
    QList<qint64> words;
    qint64 written = 0;
    qint64 sum = 0;
    for (const Chapter &chapter : chapters) {
        qint64 total = 0;
        for (const Scene &scene : chapter.scenes)
            total += scene.words;
        // One total for each chapter, empty ones included, so that an index into words is also an
        // index into chapters.
        words << total;
        if (total > 0) {
            ++written;
            sum += total;
        }
    }
    // Fewer than three written chapters give no fair comparison. Returning here also keeps the
    // division below from dividing by zero.
    if (chapters.size() < 3 || written < 3)
        return;
    // Empty chapters are left out of the average. Chapters of 1000, 1000, 1000, 5000 and 0 words
    // give 8000 / 4 = 2000, so the limit is 4400 and the fourth is reported.
    const double average = double(sum) / double(written);
    qsizetype longest = -1;
    // Stops at the first chapter over the limit, and that one is named in the title. An average of
    // 500 words or less reports none, as drafts that short vary too much in proportion.
    for (qsizetype i = 0; i < chapters.size() && longest < 0; ++i) {
        if (average > 500 && double(words[i]) > 2.2 * average)
            longest = i;
    }
    const QString title = longest < 0 ? QString()
                                      : QStringLiteral("Chapter %1 is much longer than the rest")
                                            .arg(project.chapterNumber(chapters[longest].id).value_or(0));
    add(checks, longest < 0, QStringLiteral("Chapter lengths look balanced"), title,
        QStringLiteral("Consider splitting very long chapters. Readers love a place to pause, and a cliffhanger to "
                       "keep going."),
        Action::goTo(AppView::plan), QStringLiteral("Open Plan"));
}

// Takes the first stage whose upper bound lies above pct, so the table must stay in ascending
// order. A bound belongs to the next stage: 0.25 is not below 0.25 and falls to the 0.5 row, and
// 1.0 passes them all and gets the text for a goal reached.
Act actFor(double pct)
{
    struct Stage {
        double below;
        const char *title;
        const char *advice;
        const char *guide;
    };
    static const Stage stages[] = {
        {0.12, "The opening",
         "Hook the reader, show the ordinary world, and land the inciting incident by about 10–12%.", "beginnings"},
        {0.25, "Late Act One",
         "Your hero should be debating, then committing. The first plot point (~25%) locks them in.", "beginnings"},
        {0.5, "The first half of the middle",
         "Try-fail cycles and rising stakes. Build toward a midpoint that changes everything.", "middles"},
        {0.75, "The second half of the middle",
         "After the midpoint the hero acts. Tighten the noose toward the lowest point at ~75%.", "middles"},
        {1.0, "The ending", "Dark moment, decision, climax, payoff. Your hero must act.", "endings"},
    };
    for (const Stage &stage : stages) {
        if (pct < stage.below)
            return {QString::fromUtf8(stage.title), QString::fromUtf8(stage.advice), QString::fromUtf8(stage.guide)};
    }
    return {QStringLiteral("Past your word goal"),
            QStringLiteral("Finish the story it wants to be, then revise. Or raise your goal on the Desk."),
            QStringLiteral("endings")};
}

} // namespace

Result run(const Project &project)
{
    Result result;
    QList<Item> &checks = result.checks;
    add(checks, !project.logline.isEmpty(), QStringLiteral("You have a logline"), QStringLiteral("No logline yet"),
        QStringLiteral("One sentence: when [character] [inciting incident], they must [goal] or else [stakes]."),
        Action::goTo(AppView::desk), QStringLiteral("Write it"));
    add(checks, !project.synopsis.isEmpty(), QStringLiteral("You have a synopsis"), QStringLiteral("No synopsis yet"),
        QStringLiteral("A paragraph covering the whole story, ending included. It's your map."),
        Action::goTo(AppView::desk), QStringLiteral("Add one"));
    addCharacterRows(project, checks);
    addPlanRows(project, checks);
    addRelationRow(project, checks);
    addBalanceRow(project, checks);
    // A target of zero or less counts as 1, which keeps the division defined. With 20000 words
    // against 80000 the share is 0.25, which actFor() places in the first half of the middle.
    const qint64 goal = qMax<qint64>(project.target, 1);
    result.pct = double(project.totalWords()) / double(goal);
    result.act = actFor(result.pct);
    return result;
}

} // namespace ink::Checkup

/*
 * Holds the outlines a new novel can start from and turns a chosen one into a Project. The table
 * is built once on first use and then shared by reference, so lookups copy nothing. newProject
 * resolves the id through templateFor, which falls back to the first entry, and copies titles and
 * synopses into new chapters and scenes; the table itself is not changed by that.
 */
#include "model/examples.h"

namespace ink::Examples {

namespace {

using Outline = Template::ChapterOutline;

// A chapter whose scenes have titles only.
Outline titlesOnly(const QString &title, const QStringList &scenes)
{
    // Starts with an empty scene list; each title is then added with an empty synopsis, which
    // stands for none.
    Outline chapter{title, {}};
    for (const QString &scene : scenes)
        chapter.scenes.append({scene, QString()});
    return chapter;
}

// The position in this list matters: the first entry is the fallback for unknown ids, so "blank"
// has to stay in front. Ids are looked up by exact text, so renaming one sends a stored choice to
// that fallback. Chapters with synopses are written out as nested braces, and those with titles
// alone go through titlesOnly.
QList<Template> makeTemplates()
{
    return {
        {QStringLiteral("blank"), QStringLiteral("Blank novel"),
         {titlesOnly(QStringLiteral("Chapter One"), {QStringLiteral("Opening")})}},
        {QStringLiteral("three"),
         QStringLiteral("Three-act outline"),
         {
             {QStringLiteral("Act One: Setup"),
              {
                  {QStringLiteral("Opening image"),
                   QStringLiteral("Show the hero's ordinary world and what's missing from it.")},
                  {QStringLiteral("Inciting incident"), QStringLiteral("Something happens that the hero can't ignore.")},
                  {QStringLiteral("Debate"), QStringLiteral("The hero resists. What do they stand to lose?")},
                  {QStringLiteral("Break into Act Two"),
                   QStringLiteral("The hero makes a choice and crosses into the new situation.")},
              }},
             {QStringLiteral("Act Two: Confrontation"),
              {
                  {QStringLiteral("Fun and games"),
                   QStringLiteral("The promise of the premise. The new world, explored.")},
                  {QStringLiteral("Midpoint"), QStringLiteral("A false victory or false defeat. Stakes rise.")},
                  {QStringLiteral("Bad guys close in"), QStringLiteral("Pressure from outside, doubt from inside.")},
                  {QStringLiteral("All is lost"), QStringLiteral("The lowest point. Something or someone is lost.")},
              }},
             {QStringLiteral("Act Three: Resolution"),
              {
                  {QStringLiteral("Dark night of the soul"), QStringLiteral("The hero reckons with the lesson.")},
                  {QStringLiteral("Climax"), QStringLiteral("The final confrontation, won with what they've learned.")},
                  {QStringLiteral("Final image"), QStringLiteral("A mirror of the opening image, changed.")},
              }},
         }},
        {QStringLiteral("journey"),
         QStringLiteral("Hero's journey"),
         {
             titlesOnly(QStringLiteral("Departure"),
                        {QStringLiteral("The ordinary world"), QStringLiteral("The call to adventure"),
                         QStringLiteral("Refusal of the call"), QStringLiteral("Meeting the mentor"),
                         QStringLiteral("Crossing the threshold")}),
             titlesOnly(QStringLiteral("Initiation"),
                        {QStringLiteral("Tests, allies, enemies"), QStringLiteral("Approach to the inmost cave"),
                         QStringLiteral("The ordeal"), QStringLiteral("The reward")}),
             titlesOnly(QStringLiteral("Return"), {QStringLiteral("The road back"), QStringLiteral("Resurrection"),
                                                   QStringLiteral("Return with the elixir")}),
         }},
        {QStringLiteral("mystery"),
         QStringLiteral("Mystery"),
         {
             {QStringLiteral("The Crime"),
              {
                  {QStringLiteral("Before"), QStringLiteral("Establish the detective and the world.")},
                  {QStringLiteral("The discovery"), QStringLiteral("The body, the theft, the disappearance.")},
                  {QStringLiteral("Taking the case"), QStringLiteral("Why this detective? Why can't they walk away?")},
              }},
             titlesOnly(QStringLiteral("The Investigation"),
                        {QStringLiteral("First suspects"), QStringLiteral("The red herring"),
                         QStringLiteral("A second crime"), QStringLiteral("The clue everyone missed")}),
             {QStringLiteral("The Reveal"),
              {
                  {QStringLiteral("Confrontation"), QString()},
                  {QStringLiteral("Explanation"), QStringLiteral("Tie every clue back to its scene.")},
                  {QStringLiteral("Aftermath"), QString()},
              }},
         }},
    };
}

} // namespace

// Sums over the chapters, so the blank template gives 1, the three-act outline 4 + 4 + 3 = 11, the
// hero's journey 5 + 4 + 3 = 12 and the mystery 3 + 4 + 3 = 10.
qsizetype Template::sceneCount() const
{
    qsizetype count = 0;
    for (const ChapterOutline &chapter : chapters)
        count += chapter.scenes.size();
    return count;
}

const QList<Template> &templates()
{
    // A function-local static is built at the first call, and its initialisation is thread-safe in
    // C++. It lives until the program ends, so callers may keep references to its entries.
    static const QList<Template> table = makeTemplates();
    return table;
}

// Returns a reference into the shared table rather than a copy. A linear search is enough for four
// entries.
const Template &templateFor(const QString &id)
{
    for (const Template &entry : templates()) {
        if (entry.id == id)
            return entry;
    }
    // Needs a table with at least one entry, because front() on an empty list is undefined.
    return templates().front();
}

// Each call builds new Chapter and Scene objects, so two novels made from the same template do not
// share their identifiers.
Project newProject(const QString &title, const QString &templateId, const QString &author)
{
    Project project;
    // Only a title with no characters is replaced; one made of blanks is kept as it is.
    project.title = title.isEmpty() ? QStringLiteral("Untitled Novel") : title;
    project.author = author;
    // Looping over a member of the returned reference is valid here because the template belongs
    // to the static table, not to a temporary.
    for (const Template::ChapterOutline &outline : templateFor(templateId).chapters) {
        Chapter chapter;
        for (const Template::SceneOutline &sceneOutline : outline.scenes) {
            Scene scene;
            scene.title = sceneOutline.title;
            // The synopsis carries the template's advice. The scene's text is not set, so the
            // novel starts without words.
            scene.synopsis = sceneOutline.synopsis;
            chapter.scenes.append(scene);
        }
        chapter.title = outline.title;
        // The chapter is appended as a copy, so its title and scenes have to be complete by this
        // point.
        project.chapters.append(chapter);
    }
    return project;
}

} // namespace ink::Examples

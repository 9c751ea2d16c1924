/*
 * Builds a complete sample novel from fixed tables and returns it as a plain Project value. The
 * tables name cast members by position; makeCast turns them into characters, and the ids of those
 * characters are then used for the relations and for each scene's point of view. The cast
 * therefore has to be built once, before anything that refers to it. Ideas are dated back from the
 * current time, and the word log is laid on the calendar days before today.
 */
#include "model/examples.h"

#include "platform/clock.h"
#include "model/day_key.h"

#include <array>

namespace ink::Examples {

namespace {

constexpr qint64 hourMs = 60 * 60 * 1000;
// Used for the ages of ideas only; the word log counts in calendar days instead.
constexpr qint64 dayMs = 24 * hourMs;

// One member of the cast with the twelve profile fields in the order of
// StoryCharacter::fields(); an empty text is kept as an empty entry.
struct CastRow {
    const char *name;
    const char *role;
    // A row with fewer texts would still compile and leave null pointers at the end, so blanks are
    // spelled out to keep each later text at the position of its field.
    std::array<const char *, 12> info;
};

// The row order is tied to CastIndex. Add a member at the end of both, or relations and points of
// view will move to someone else.
const CastRow cast[] = {
    {"Maren Holt",
     "Protagonist",
     {"34", "Archivist at the Skerry Point lighthouse",
      "Ink on her cuffs, salt in her hair. Wears her late father's oilskin even indoors.",
      "Precise. Corrects other people's dates. Hums when she's frightened.",
      "To finish cataloguing the lighthouse ledgers and finally leave the island.",
      "To accept that some things can't be put in order, starting with her father's death.",
      "Trusts records over people.", "Being the one who could have warned them.",
      "From keeper of the past to someone willing to act on an uncertain future.",
      "Raised on the point. Left for university, came back for the funeral, never left again.",
      "Ida (younger sister): estranged. Tobias Fenn: father's old friend, now harbor master.", ""}},
    {"Tobias Fenn",
     "Antagonist",
     {"61", "Harbor master", "Big, careful hands. Reading glasses on a cord.",
      "Warm, slow, always one story away from the point.", "Keep the harbor open through the herring season.", "",
      "Has already read the ledgers.", "", "", "", "", "Is he protecting Maren or the town?"}},
    {"Ida Holt",
     "Deuteragonist",
     {"27", "Ferry pilot", "", "Swears in three languages.", "Her sister back.", "", "", "", "", "", "", ""}},
};
// Valid as an index into the table above and into the list makeCast returns, because that list
// keeps the table's order.
enum CastIndex { maren, tobias, ida };

// Holds cast positions, since ids do not exist until the characters are made; makeExample swaps
// them for ids.
struct RelationRow {
    CastIndex a;
    CastIndex b;
    const char *type;
    const char *note;
};

// A pair may appear more than once: Tobias and Maren are linked both as mentor and as secret, and
// each row becomes a relation of its own.
const RelationRow relationRows[] = {
    {ida, maren, "sibling", "They haven't really talked since the funeral."},
    {tobias, maren, "mentor", "Taught her to read tide tables when she was nine."},
    {tobias, maren, "secret", "He has already read the ledgers."},
};

struct IdeaRow {
    const char *text;
    qint64 age; // ms before now; the last idea keeps the moment it was made
    bool pinned;
};

// Listed from oldest to newest. The words marked with a hash sign are part of the text, which is
// passed to Idea whole.
const IdeaRow ideaRows[] = {
    {"What if the future ledger is written in her father's handwriting? #twist #maren", 3 * dayMs, true},
    {"Fog that rolls in against the wind. Locals call it 'the reader'. #setting", 2 * dayMs, false},
    {"Ida refuses to take the ferry out on the date in the ledger, and loses her job for it. #ida #subplot",
     dayMs, false},
    {"Opening image: a letter knife, a crate, a cold room. End image: the same knife, used to cut a mooring "
     "line. #structure",
     hourMs, false},
    {"Tobias keeps a second set of tide tables. Why? #tobias", 0, false},
};

// The one scene with written text. The other scene rows have an empty text and offer only a
// synopsis.
const char *const inventoryText =
    "The ledgers came up from the cellar in fourteen crates, and Maren Holt opened every one of them with the "
    "same brass letter knife her father had used to open bills.\n\n"
    "She worked the way he had taught her: date, vessel, cargo, weather, outcome. Most entries were dull in the "
    "comforting way of things that had already happened. The Agnes Lowe, coal, fair winds, arrived. The Sparrow, "
    "mail and two passengers, fog, arrived late.\n\n"
    "By the second week she had a rhythm. By the third she stopped noticing the cold.\n\n"
    "It was in the ninth crate, under a ledger swollen shut with damp, that she found a book with a cover she "
    "didn't recognize. The first entry was dated next Thursday.";

// The chapter title is repeated on each row and serves as the grouping key in makeChapters.
struct SceneRow {
    const char *chapter;
    const char *title;
    const char *status;
    CastIndex pov;
    const char *synopsis;
    const char *text;
};

// Rows of one chapter must stay next to each other. A row for "The Ledger" placed after "Fog
// Season" would start a second chapter with that title.
const SceneRow sceneRows[] = {
    {"The Ledger", "Inventory", "drafted", maren,
     "Maren unpacks the cellar ledgers and finds one dated next Thursday.", inventoryText},
    {"The Ledger", "The entry for Thursday", "outlined", maren,
     "She reads the entry: the Kestrel, ferry, fair weather, lost with all hands. Ida pilots the Kestrel.", ""},
    {"Fog Season", "The harbor master's visit", "idea", maren,
     "Tobias comes by with soup and too many questions about the crates.", ""},
    {"Fog Season", "Ida, after midnight", "idea", ida,
     "Ida's POV. She finds Maren asleep on the ledgers and reads the page herself.", ""},
};

// Words logged on each of the thirteen days before today, the oldest first.
constexpr std::array<qint64, 13> logWords{420, 0, 610, 380, 0, 0, 920, 540, 300, 0, 760, 1040, 480};

// Keeps the table's order, which CastIndex relies on. Call it once per novel and share the result,
// so that references and characters agree on their ids.
QList<StoryCharacter> makeCast()
{
    QList<StoryCharacter> characters;
    for (const CastRow &row : cast) {
        StoryCharacter character;
        character.name = QString::fromUtf8(row.name);
        character.role = QString::fromUtf8(row.role);
        const QList<StoryCharacter::Field> &fields = StoryCharacter::fields();
        // The same i indexes the field list and the row's twelve texts, so the field list must not
        // grow past twelve without the rows growing too.
        for (qsizetype i = 0; i < fields.size(); ++i)
            character.info.insert(fields[i].key, QString::fromUtf8(row.info[size_t(i)]));
        characters.append(character);
    }
    return characters;
}

// Takes the finished characters rather than making its own, because the scenes store their ids.
QList<Chapter> makeChapters(const QList<StoryCharacter> &characters)
{
    QList<Chapter> chapters;
    for (const SceneRow &row : sceneRows) {
        const QString chapterTitle = QString::fromUtf8(row.chapter);
        // Only the last chapter is compared, so a new one starts whenever the title changes from
        // one row to the next. The four rows give two chapters of two scenes.
        if (chapters.isEmpty() || chapters.last().title != chapterTitle) {
            Chapter chapter;
            chapter.title = chapterTitle;
            chapters.append(chapter);
        }
        Scene scene;
        scene.title = QString::fromUtf8(row.title);
        scene.status = QString::fromUtf8(row.status);
        scene.povId = characters[row.pov].id;
        scene.synopsis = QString::fromUtf8(row.synopsis);
        scene.text = QString::fromUtf8(row.text);
        // Counted from the text just set, so the stored number matches it; a scene without text
        // must not claim words.
        scene.words = wordCount(scene.text);
        chapters.last().scenes.append(scene);
    }
    return chapters;
}

} // namespace

Project makeExample()
{
    // This one list feeds the project, the relations and the chapters. A second call to makeCast
    // would yield characters that the first set of references does not mean.
    const QList<StoryCharacter> characters = makeCast();
    Project project;
    project.title = QStringLiteral("The Salt Archive");
    project.author = QStringLiteral("Your Name");
    project.genre = QStringLiteral("Literary mystery");
    project.logline = QStringLiteral("A lighthouse archivist discovers that the ledgers she catalogs record "
                                     "shipwrecks that haven't happened yet.");
    project.synopsis = QStringLiteral("When Maren Holt finds a ledger dated in the future, she has seven days to "
                                      "decide whether to trust the record or the people who wrote it.");
    project.target = 85000;
    project.characters = characters;
    project.example = true;

    for (const RelationRow &row : relationRows) {
        Relation relation;
        relation.a = characters[row.a].id;
        relation.b = characters[row.b].id;
        relation.type = QString::fromUtf8(row.type);
        relation.note = QString::fromUtf8(row.note);
        project.relations.append(relation);
    }

    // Read once, so the ages of all ideas are measured from the same moment.
    const qint64 now = Clock::nowMs();
    for (const IdeaRow &row : ideaRows) {
        Idea idea(QString::fromUtf8(row.text));
        // An age of 0 leaves the time the Idea got when it was constructed instead of overwriting
        // it.
        if (row.age != 0)
            idea.created = now - row.age;
        if (row.pinned)
            idea.pinned = true;
        project.ideas.append(idea);
    }

    project.chapters = makeChapters(characters);

    // Calendar days, not multiples of 24 hours: after a clock change the day
    // before today is still yesterday's date.
    const QDate today = Clock::now().date();
    // The size is cast to a signed type so that the offset can be negative: with thirteen entries,
    // i = 0 gives today minus 13 days and i = 12 gives yesterday. Today gets no entry.
    for (qsizetype i = 0; i < qsizetype(logWords.size()); ++i) {
        // A zero stands for a day without writing and is left out of the log instead of being
        // stored as 0.
        if (logWords[size_t(i)] != 0)
            project.log.insert(DayKey::key(today.addDays(i - qsizetype(logWords.size()))), logWords[size_t(i)]);
    }
    return project;
}

} // namespace ink::Examples

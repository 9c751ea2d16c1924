/*
 * Holds the coach's fixed writing material and mixes random ideas from it. Callers read guides(),
 * structures() and genLabels() as constant tables, built on the first call and then handed out by
 * reference. The kind in a generator label goes to generate(), which picks entries at random and
 * joins them into one string. Some word lists hold whole sentences, others fragments whose
 * capitals and punctuation must fit the way generate() joins them. Some structures borrow their
 * chapters from the new-novel templates through templateOf().
 */
#include "coach/coach_data.h"

#include "platform/random_source.h"

namespace ink::CoachData {

namespace {

// Uniform over the list; tests script the draws through RandomSource.
QString pick(const QStringList &list)
{
    // An empty list has no valid index, so at() could not be used on it. The lists below all have
    // entries; if one were ever emptied, the idea would have a gap at that place.
    if (list.isEmpty())
        return {};
    // The draw serves directly as an index, so it has to lie between 0 and size - 1: for the ten
    // entries of premiseWants, 0 to 9. Nothing remembers earlier draws, so the same entry can come
    // up twice in a row.
    return list.at(qsizetype(RandomSource::below(list.size())));
}

using Beat = Examples::Template::SceneOutline;

// The four premise lists are the slots of one sentence. This one supplies the subject, so entries
// begin with a capital and carry no end mark. With 15 entries here and 10 in each of the other
// three there are 15 x 10 x 10 x 10 = 15,000 premises. Slots are drawn independently, so a new
// entry has to read well beside every entry of the other lists.
const QStringList premiseWho{
    "A disgraced lighthouse keeper", "A retired assassin turned florist", "A teenage cartographer",
    "A widowed beekeeper", "A ghostwriter who never meets her clients", "A night-shift nurse",
    "An heir who doesn't want the money", "A translator of dead languages", "A chef who lost her sense of taste",
    "A con artist with a conscience", "A sea captain's runaway daughter", "A failed rock star",
    "A census taker in a town that isn't on any map", "A small-town sheriff with an identical twin",
    "A wedding photographer who sees how marriages end"};
// Entries open with a verb for a third-person singular subject ("must", "has to", "wants", "is"),
// since they follow the subject after one space. They end without a comma, because generate() puts
// ", " before the next slot.
const QStringList premiseWants{
    "must find a missing sister", "has to win back the family farm", "wants to be forgotten",
    "must deliver a letter before the war reaches the coast", "is trying to prove a famous painting is fake",
    "needs to pay off a debt to the wrong people", "wants one more summer with a dying friend",
    "must keep a promise made to a stranger", "is searching for the place in a recurring dream",
    "has to stop a wedding"};
// The word "but" is part of the entry, not added by generate(). Where an entry refers to the lead
// it says "they" or "their", because the subject drawn may be a man, a woman or neither.
const QStringList premiseBut{
    "but every lie they tell comes true", "but the only witness is their worst enemy",
    "but the town floods every seven years", "but someone is rewriting their diary", "but the map keeps changing",
    "but their memory resets each night", "but the one person who can help is the one they betrayed",
    "but they have only until the eclipse", "but the truth would ruin their mother",
    "but they've fallen for the wrong side"};
// The closing slot: entries carry the full stop of the whole premise, and generate() adds none. An
// entry without it would leave the sentence open.
const QStringList premiseWhere{
    "in 1920s Chicago.", "on a generation ship.", "in a snowbound boarding school.",
    "in a desert motel at the end of the world.", "on a remote Scottish island.",
    "in a city where it never stops raining.", "in a travelling circus.", "in post-war Vienna.",
    "in a near-future Lagos.", "in a sleepy Gulf Coast town."};
// From here through genHook the entries are complete texts that generate() returns unchanged, so
// each needs its own capital and end mark.
const QStringList genWhatif{
    "What if the villain is right?", "What if the mentor dies in chapter one instead of the middle?",
    "What if your protagonist gets what they want halfway through, and it's terrible?",
    "What if the narrator is lying to the reader?", "What if two characters swapped goals?",
    "What if the whole story happened in a single day?",
    "What if the biggest secret is revealed on page one, and the mystery is why?",
    "What if a minor character is the one telling the story?",
    "What if the setting itself is working against them?", "What if the love interest is also the antagonist?",
    "What if the hero has to protect the person who ruined their life?"};
// Entries speak of roles such as the ally or the mentor, not of named people, since generate() is
// given only a kind and knows nothing of the writer's story.
const QStringList genTwist{
    "The ally has been working for the other side all along, for a good reason.",
    "The thing they're searching for was in plain sight from chapter one.",
    "The victim staged their own disappearance.", "The protagonist caused the problem they're trying to solve.",
    "The 'monster' is protecting everyone from something worse.",
    "The prize is fake; the journey was the real test.", "The narrator is telling this from somewhere surprising.",
    "The mentor's advice was a deliberate lie.", "Someone believed dead is alive, and doesn't want to be found.",
    "Two rivals turn out to be siblings."};
const QStringList genWorse{
    "Take away their best tool or ally.", "Give the antagonist a win.", "Add a deadline.",
    "Make the obvious solution cost them something they love.", "Reveal a secret at the worst possible moment.",
    "Split the group up.", "Have the protagonist make a bad choice for a good reason.",
    "Bring back a consequence from an earlier scene.", "Turn the weather or the setting hostile.",
    "Make an ally want something different.", "Let someone overhear the wrong half of a conversation.",
    "Wound them, physically or emotionally."};
// The shortest list, with seven entries, so repeats show most here: on average one draw in seven
// equals the draw before it.
const QStringList genHook{
    "Start with a line of dialogue that makes no sense out of context.", "Open on one striking, specific image.",
    "Begin one second before something goes wrong.", "State a surprising rule of your world as plain fact.",
    "Open with the narrator admitting something.",
    "Begin in the middle of a task your character is very good at.", "Start with a list."};
// Fragments again: each completes "Your character", so it starts in lower case and has no full
// stop. "hums when they lie" comes out as "Your character hums when they lie."
const QStringList genQuirk{
    "collects keys to doors they've never seen", "hums when they lie", "counts steps everywhere they go",
    "can't sleep without the radio on", "writes letters they never send", "is superstitious about the number seven",
    "always sits facing the door", "talks to plants", "keeps every receipt", "laughs at the worst moments",
    "knows every bus timetable by heart", "won't eat anything green"};
// First and last names are drawn separately, which gives 24 x 18 = 432 full names. No check is
// made that a name is new to the writer.
const QStringList nameFirst{
    "Maren", "Theo", "Ivy", "Rafael", "Odette", "Silas", "June", "Caspian", "Nell", "Augustin", "Wren", "Idris",
    "Clementine", "Bastian", "Rosalind", "Ezra", "Margot", "Tobias", "Ottilie", "Felix", "Delphine", "Arlo",
    "Beatrix", "Lucan"};
const QStringList nameLast{
    "Ashgrove", "Vance", "Thorne", "Mercer", "Halloway", "Quill", "Fairweather", "Okafor", "Lindqvist",
    "Marchetti", "Delacroix", "Blackwood", "Castellanos", "Rook", "Penhaligon", "Abernathy", "Sato", "Whitlock"};

} // namespace

// The table is a function-local static: the first call builds it, concurrent first calls wait for
// that one build, and later calls return the same object. Callers may therefore keep the reference
// while the program runs.
const QList<Guide> &guides()
{
    // Nesting follows Guide: key, title, subtitle, then sections of a heading and its bullets. The
    // number of sections varies (four for beginnings, three for middles), so display code cannot
    // count on one. Neighbouring literals without a comma form one bullet, as "raises the " and
    // "stakes." do; a comma lost between two bullets would merge them without an error. Characters
    // such as "→" and "–" need this source kept in UTF-8, which is how QString decodes a plain
    // literal.
    static const QList<Guide> table{
        {"beginnings", "Beginnings", "The first 10–15% of the book",
         {
             {"What the opening has to do",
              {"Show your protagonist doing something, wanting something, on page one.",
               "Establish the ordinary world, and what's missing from it.",
               "Make the genre promise: a thriller should feel dangerous, a romance should crackle.",
               "Raise one clear question the reader needs answered.",
               "Land the inciting incident by about 10–12% of the book."}},
             {"Techniques that work",
              {"Start late: as close to the moment of change as you can.",
               "Open with a specific, strange detail rather than a general description.",
               "Put a small conflict on page one, even if the big one comes later.",
               "End chapter one on a question, not an answer.",
               "Let the voice do work: how your narrator sees things IS characterization."}},
             {"Common traps",
              {"Waking up, weather, or looking in a mirror.", "Backstory dumps before we care about anyone.",
               "Too many names in the first pages.", "A prologue that could be cut without losing anything."}},
             {"Ask yourself",
              {"Who wants what, and what's stopping them?", "Why does the story start today and not last week?",
               "What would make a stranger read page two?"}},
         }},
        {"middles", "Middles", "From about 25% to 75%",
         {
             {"What the middle has to do",
              {"Escalate. Each try should cost more than the last.",
               "Use try-fail cycles: the hero attempts, fails or half-succeeds, and adapts.",
               "Hit a midpoint around 50%: a false victory or false defeat that changes the goal or raises the "
               "stakes.",
               "Shift the hero from reacting to acting after the midpoint.",
               "Squeeze toward an 'all is lost' moment around 75%."}},
             {"Fixing a saggy middle",
              {"Every scene needs a goal, a conflict and an outcome that changes something. Cut scenes where "
               "nothing changes.",
               "Add a ticking clock or a deadline.", "Reveal a secret, or bring back a consequence from earlier.",
               "Give the antagonist a win.", "Merge two characters who do the same job.",
               "Use a subplot that mirrors or argues with your theme."}},
             {"Ask yourself",
              {"Is each chapter harder for the protagonist than the one before?",
               "What does the midpoint reveal or change?",
               "Where is the hero's lowest point, and does it feel earned?"}},
         }},
        {"endings", "Endings", "The last 25%",
         {
             {"What the ending has to do",
              {"A dark moment, then a decision: the hero chooses, armed with what they've learned.",
               "A climax where the protagonist acts. They aren't rescued.",
               "Answer the question you raised at the start.",
               "Pay off what you set up. If a gun appears in Act One, it goes off.",
               "A final image that mirrors the opening and shows the change."}},
             {"Kinds of ending",
              {"Happy: the hero wins what they want and what they need.",
               "Bittersweet: they win, but it costs them something real.",
               "Tragic: the flaw wins. Make it feel inevitable.",
               "Open: the central question is answered, a bigger one remains.",
               "Twist: recontextualizes the whole book, but must be fair to clues already given."}},
             {"Common traps",
              {"Coincidence or rescue solving the problem (deus ex machina).", "A passive hero in the climax.",
               "Rushing the climax and dragging the aftermath.", "Introducing new rules in the last chapters."}},
         }},
        {"plotting", "Plotting", "Building the whole shape",
         {
             {"A simple path to an outline",
              {"Write a one-sentence logline.", "Expand it into a paragraph: setup, three disasters, ending.",
               "Find four turning points: inciting incident (~10%), first plot point (~25%), midpoint (~50%), "
               "crisis (~75%).",
               "List the scenes that connect them, one index card each (that's the Plan view).",
               "Pick a structure below if you want a scaffold."}},
             {"Scene and sequel",
              {"Scene: goal → conflict → disaster.", "Sequel: reaction → dilemma → decision (which sets the next goal).",
               "Alternate them to control pace: scenes speed up, sequels breathe."}},
             {"Cause and effect",
              {"Connect beats with 'therefore' or 'but', never 'and then'.",
               "If you can swap two chapters without breaking anything, they aren't connected enough."}},
             {"Plotter or pantser?",
              {"Plotters: outline here, then write.",
               "Pantsers: write freely, then use the Plan view to see what you've got and find the shape.",
               "Most writers are a bit of both. Both are allowed."}},
         }},
    };
    return table;
}

// Combines chapters written out here with chapters taken from the new-novel templates. Because the
// table is built on the first call, the templates are not asked for during static initialization
// on this function's account, where the order between source files is not fixed.
const QList<Structure> &structures()
{
    // The last member of a row is a list of chapters, each a title with its beats, hence the deep
    // braces: "seven" is one chapter of seven beats, "romance" three chapters of 4, 3 and 2 beats.
    // "three", "journey" and "mystery" borrow theirs, so editing those templates changes these
    // rows too. A borrowed key that matches no template gives a structure without chapters and no
    // error, so the keys must follow a renamed template id.
    static const QList<Structure> table{
        {"three", "Three-act structure", "The classic: setup, confrontation, resolution.",
         templateOf(QStringLiteral("three"))},
        {"journey", "Hero's journey", "A mythic arc of departure, ordeal and return.",
         templateOf(QStringLiteral("journey"))},
        {"seven", "Seven-point structure", "Work backward from the ending; everything turns on the midpoint.",
         {{"Seven-point beats",
           {Beat{"Hook", "The starting state: the opposite of where the hero ends."},
            Beat{"Plot turn 1", "The call to action that sets the story moving."},
            Beat{"Pinch 1", "Pressure: the antagonist shows their strength."},
            Beat{"Midpoint", "The hero moves from reaction to action."},
            Beat{"Pinch 2", "Things fall apart; the hero is alone."},
            Beat{"Plot turn 2", "The final piece: the hero gets what they need to win."},
            Beat{"Resolution", "The climax and the new normal."}}}}},
        {"kishotenketsu", "Kishōtenketsu", "A four-part shape built on contrast and surprise instead of conflict.",
         {{"Four movements",
           {Beat{"Ki: introduction", "Characters and world, calmly."},
            Beat{"Shō: development", "Deepen what we know; no big reversals yet."},
            Beat{"Ten: twist", "Something unexpected that reframes everything."},
            Beat{"Ketsu: reconciliation", "Bring the parts together; the meaning lands."}}}}},
        {"romance", "Romance arc", "Two people, the walls between them, and the leap.",
         {{"Falling",
           {Beat{"Meet", "Show each lead's life and what's missing; they collide."},
            Beat{"No way", "Why they absolutely can't be together."},
            Beat{"Forced together", "Circumstance keeps them close."},
            Beat{"Falling", "Small moments; guards come down."}}},
          {"Breaking",
           {Beat{"Midpoint", "A real moment of intimacy or commitment."},
            Beat{"Doubt", "Old wounds and outside pressure return."},
            Beat{"Breakup", "The dark moment: the wall wins, for now."}}},
          {"Choosing",
           {Beat{"Grand gesture", "One of them risks everything."},
            Beat{"Happily ever after", "Show the new life together."}}}}},
        {"mystery", "Mystery", "A crime, a detective, and fair-play clues.", templateOf(QStringLiteral("mystery"))},
        {"freytag", "Freytag's pyramid", "Rise to the climax, then fall to the end.",
         {{"Rising",
           {Beat{"Exposition", "World and characters."}, Beat{"Inciting incident", "The spark."},
            Beat{"Rising action", "Complications build."}}},
          {"Falling",
           {Beat{"Climax", "The turning point."}, Beat{"Falling action", "Consequences unfold."},
            Beat{"Dénouement", "The new equilibrium."}}}}},
    };
    return table;
}

// The kinds here and the comparisons in generate() are kept in step by hand; at present all seven
// have a branch. A kind added only here would give a label whose idea is empty every time.
const QList<GeneratorLabel> &genLabels()
{
    static const QList<GeneratorLabel> table{
        {"premise", "Premise"},      {"whatif", "What if…"},         {"twist", "Twist"}, {"worse", "Make it worse"},
        {"hook", "Opening hook"},    {"quirk", "Character quirk"},   {"name", "Name"},
    };
    return table;
}

// Kinds are compared exactly and with case, so "Premise" finds no branch and gives an empty
// string. The word lists are built during static initialization, so a call from another file's
// static initializer could come before they exist.
QString generate(const QString &kind)
{
    // Only the joiners are added here. "A failed rock star", "has to stop a wedding", "but the map
    // keeps changing" and "in post-war Vienna." become "A failed rock star has to stop a wedding,
    // but the map keeps changing in post-war Vienna."
    if (kind == QLatin1String("premise"))
        return pick(premiseWho) + QLatin1Char(' ') + pick(premiseWants) + QStringLiteral(", ") + pick(premiseBut)
               + QLatin1Char(' ') + pick(premiseWhere);
    if (kind == QLatin1String("whatif"))
        return pick(genWhatif);
    if (kind == QLatin1String("twist"))
        return pick(genTwist);
    if (kind == QLatin1String("worse"))
        return pick(genWorse);
    if (kind == QLatin1String("hook"))
        return pick(genHook);
    if (kind == QLatin1String("quirk"))
        return QStringLiteral("Your character ") + pick(genQuirk) + QLatin1Char('.');
    if (kind == QLatin1String("name"))
        return pick(nameFirst) + QLatin1Char(' ') + pick(nameLast);
    return {};
}

// The result is a separate value, so a caller may edit it without changing the template. It also
// runs inside the first call of structures(), so it must not call structures() itself: that would
// re-enter a static still being built.
Chapters templateOf(const QString &key)
{
    for (const Examples::Template &row : Examples::templates()) {
        // Case matters in the comparison, and should two templates share an id, the earlier one
        // wins.
        if (row.id == key)
            return row.chapters;
    }
    return {};
}

} // namespace ink::CoachData

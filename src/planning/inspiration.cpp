/*
 * Supplies quotes and writing prompts for the running program. The quote's position and the
 * current prompt are kept in function-local statics, shared by all callers until the program ends
 * and written to no file here. A prompt is made by dropping the templates the project cannot fill,
 * picking one of the rest and putting names and an idea into its placeholders. Making a prompt
 * does not store it: a caller that wants it kept must pass it to setCurrentSpark.
 */
#include "planning/inspiration.h"

#include <QRegularExpression>

#include "model/project.h"
#include "theme/graphemes.h"

namespace ink {

namespace {

// An unset value means no quote has been picked yet, which keeps that state apart from position 0.
std::optional<int> &storedQuoteIndex()
{
    static std::optional<int> index;
    return index;
}

QString &storedSpark()
{
    static QString spark;
    return spark;
}

// The list must not be empty, as there would be no element to return. The result refers into the
// list and is good only as long as the list lives unchanged.
template <typename T>
const T &pick(const QList<T> &list, QRandomGenerator &random)
{
    return list[qsizetype(random.bounded(quint32(list.size())))];
}

// An idea as a prompt quotes it: without its tags, trimmed, at most 90
// characters as a reader counts them.
QString shortIdea(const QString &text)
{
    // A tag is "#" and a run of letters or digits of any script, "_" or "-". "#war A spy returns"
    // becomes "A spy returns".
    static const QRegularExpression tag(QStringLiteral("#[\\p{L}\\p{N}_-]+"));
    const QString plain = QString(text).remove(tag).trimmed();
    const QStringList characters = graphemes(plain);
    // A longer text is cut between characters as graphemes splits them, so that an accent is not
    // parted from its letter. Nothing marks the cut.
    return characters.size() <= 90 ? plain : characters.mid(0, 90).join(QString());
}

} // namespace

const QList<Inspiration::Quote> &Inspiration::quotes()
{
    // Built at the first call and then shared. quoteIndex gives positions in this list, so a new
    // order changes which quote a position means.
    static const QList<Quote> quotes = {
        {QStringLiteral("If there's a book that you want to read, but it hasn't been written yet, then you must "
                        "write it."),
         QStringLiteral("Toni Morrison")},
        {QStringLiteral("You can't wait for inspiration. You have to go after it with a club."),
         QStringLiteral("Jack London")},
        {QStringLiteral("There is no greater agony than bearing an untold story inside you."),
         QStringLiteral("Maya Angelou")},
        {QStringLiteral("I have rewritten\u2014often several times\u2014every word I have ever published. My "
                        "pencils outlast their erasers."),
         QStringLiteral("Vladimir Nabokov")},
        {QStringLiteral("The scariest moment is always just before you start."), QStringLiteral("Stephen King")},
        {QStringLiteral("Start writing, no matter what. The water does not flow until the faucet is turned on."),
         QStringLiteral("Louis L'Amour")},
        {QStringLiteral("A writer is someone for whom writing is more difficult than it is for other people."),
         QStringLiteral("Thomas Mann")},
        {QStringLiteral("We write to taste life twice, in the moment and in retrospect."),
         QStringLiteral("Ana\u00efs Nin")},
        {QStringLiteral("Words are, of course, the most powerful drug used by mankind."),
         QStringLiteral("Rudyard Kipling")},
        {QStringLiteral("Either write things worth reading, or do things worth the writing."),
         QStringLiteral("Benjamin Franklin")},
        {QStringLiteral("All you have to do is write one true sentence. Write the truest sentence that you know."),
         QStringLiteral("Ernest Hemingway")},
        {QStringLiteral("A word after a word after a word is power."), QStringLiteral("Margaret Atwood")},
        {QStringLiteral("Ideas are like rabbits. You get a couple and learn how to handle them, and pretty soon you "
                        "have a dozen."),
         QStringLiteral("John Steinbeck")},
        {QStringLiteral("The art of writing is the art of applying the seat of the pants to the seat of the chair."),
         QStringLiteral("Mary Heaton Vorse")},
        {QStringLiteral("It is perfectly okay to write garbage\u2014as long as you edit brilliantly."),
         QStringLiteral("C. J. Cherryh")},
        {QStringLiteral("First forget inspiration. Habit is more dependable."), QStringLiteral("Octavia E. Butler")},
        {QStringLiteral("The road to hell is paved with adverbs."), QStringLiteral("Stephen King")},
        {QStringLiteral("You must stay drunk on writing so reality cannot destroy you."),
         QStringLiteral("Ray Bradbury")},
    };
    return quotes;
}

const QStringList &Inspiration::sparks()
{
    // {char}, {char2} and {idea} are filled in by spark, which replaces each of them once, so a
    // template may hold each only once. Some templates must stay free of placeholders: they are
    // all that an empty project can use.
    static const QStringList sparks = {
        QStringLiteral("Write the next scene from {char2}'s point of view."),
        QStringLiteral("What does {char} want right now that they won't say out loud? Make them almost say it."),
        QStringLiteral("Give {char} a small win, then take something away."),
        QStringLiteral("Start a scene in the middle of an argument."),
        QStringLiteral("Describe a room only through what {char} notices first."),
        QStringLiteral("Write 100 words where nobody says what they mean."),
        QStringLiteral("Someone arrives who shouldn't be there."),
        QStringLiteral("Add weather that makes everything harder."),
        QStringLiteral("End the scene one beat earlier than feels comfortable."),
        QStringLiteral("Take an idea from your notebook and write it as a scene: \u201C{idea}\u201D"),
        QStringLiteral("Let {char} lie to someone they love."),
        QStringLiteral("Ten-minute sprint. No deleting. Go."),
        QStringLiteral("Put {char} and {char2} in a small space and lock the door."),
        QStringLiteral("Write the moment just before everything changes."),
    };
    return sparks;
}

int Inspiration::quoteIndex()
{
    // Picked at random at the first request and then kept, so that later calls give the same quote
    // until setQuoteIndex changes it.
    std::optional<int> &index = storedQuoteIndex();
    if (!index)
        index = int(QRandomGenerator::global()->bounded(quint32(quotes().size())));
    return *index;
}

void Inspiration::setQuoteIndex(int index)
{
    // The value is stored unchecked, so the caller must keep it between 0 and the number of quotes
    // less one.
    storedQuoteIndex() = index;
}

QString Inspiration::currentSpark()
{
    return storedSpark();
}

void Inspiration::setCurrentSpark(const QString &spark)
{
    storedSpark() = spark;
}

QString Inspiration::spark(const Project *project)
{
    return spark(project, *QRandomGenerator::global());
}

// The caller supplies the generator, so a seeded one gives the same prompt again for the same
// project. A null project counts as one without characters or ideas.
QString Inspiration::spark(const Project *project, QRandomGenerator &random)
{
    QList<StoryCharacter> named;
    QList<Idea> ideas;
    if (project) {
        for (const StoryCharacter &character : project->characters) {
            // A character without a name would leave a gap in the sentence.
            if (!character.name.isEmpty())
                named.append(character);
        }
        ideas = project->ideas;
    }
    QStringList eligible;
    for (const QString &candidate : sparks()) {
        // "{char" also matches "{char2}", so without a named character both kinds are dropped.
        // With exactly one, the second test still drops those that need two people, such as the
        // small space with the locked door.
        if ((candidate.contains(QLatin1String("{char")) && named.isEmpty())
            || (candidate.contains(QLatin1String("{char2")) && named.size() < 2)
            || (candidate.contains(QLatin1String("{idea")) && ideas.isEmpty()))
            continue;
        eligible.append(candidate);
    }
    // Never picks from an empty list, because the templates without placeholders pass all three
    // tests.
    QString text = pick(eligible, random);
    std::optional<StoryCharacter> first;
    if (!named.isEmpty())
        first = pick(named, random);
    QList<StoryCharacter> others;
    // Compared by id and not by name, so two characters who share a name can still appear
    // together.
    for (const StoryCharacter &character : named) {
        if (first && character.id != first->id)
            others.append(character);
    }
    const QString firstName = first ? first->name : QString();
    // With nobody else to choose, the first name stands in for the second.
    const QString secondName = others.isEmpty() ? firstName : pick(others, random).name;
    // Replaces the first match only and does nothing when the template lacks the placeholder.
    const auto replaceFirst = [&text](const QString &placeholder, const QString &value) {
        const qsizetype at = text.indexOf(placeholder);
        if (at >= 0)
            text.replace(at, placeholder.size(), value);
    };
    replaceFirst(QStringLiteral("{char2}"), secondName);
    replaceFirst(QStringLiteral("{char}"), firstName);
    // The idea goes in last, so that a "{char}" written in the notebook is quoted as it stands and
    // not replaced by a name.
    replaceFirst(QStringLiteral("{idea}"), ideas.isEmpty() ? QString() : shortIdea(pick(ideas, random).text));
    return text;
}

} // namespace ink

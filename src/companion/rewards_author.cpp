/*
 * Turns the words of an author pet into levels, finished books, readers and career tiers, and
 * writes the celebrations for them. authorTick reads the progress g and takes one of two paths:
 * below a full book it only updates the level, otherwise it settles all the finished books at
 * once. The tier before and after that settlement decides whether career or book builds the
 * celebration. Both builders print totals from AuthorState, so the new totals have to be stored
 * before they are called.
 */
#include "companion/rewards.h"

#include "companion/companion.h"
#include "companion/pet_bus.h"
#include "model/saturating.h"
#include "model/text_helpers.h"
#include "platform/random_source.h"

namespace ink {

namespace {

constexpr qint64 levelWords = 500;
constexpr qint64 levelLineMs = 4200;

QList<Person> newPeople(int count)
{
    QList<Person> people;
    for (int i = 0; i < count; ++i)
        people.append(Companion::newPerson());
    return people;
}

} // namespace

bool Rewards::authorTick(Pet &pet, bool silent, QList<Celebration> &batch)
{
    if (pet.kind != QLatin1String("author"))
        return false;
    // This has to come before pet.author is dereferenced below. Its answer starts off changed, so
    // a state it had to alter is reported even when the level stays the same.
    bool changed = Companion::ensureAuthor(pet);
    const qint64 g = Companion::authorProgress(pet).g;
    AuthorState &author = *pet.author;
    if (g < Companion::bookWords) {
        // Whole steps only: 1250 words into a book is level 2, and 1499 still is.
        const qint64 level = g / levelWords;
        if (level != author.level) {
            // A level that fell is stored as well, but only a rise is spoken, so climbing back to
            // the same level is announced again.
            const bool up = level > author.level;
            author.level = level;
            changed = true;
            if (up && !silent) {
                const QStringList &lines = Companion::authorLevelLines();
                QString line = lines.at(RandomSource::below(lines.size()));
                // The {n} in a line becomes the number of words still missing from the book.
                line.replace(QLatin1String("{n}"), fmt(Companion::bookWords - g));
                PetBus::shared().speak(line, levelLineMs);
            }
        }
        return changed;
    }
    // Usually one book, but a long paste can finish several at once.
    const qint64 finished = g / Companion::bookWords;
    // Taken before the new books are added: it sets the readers each of them earns, and it is
    // compared with the new tier below. Books finished together therefore all earn the old tier's
    // rate, even if one of them reaches the next tier.
    const qint64 tier = Companion::tierOf(author.books);
    const qint64 perBook = Companion::aTiers().at(tier).readersPerBook;
    // An author without a reader count starts from 0, and both steps stop at the limit instead of
    // overflowing.
    author.readers = saturatingAdd(author.readers.value_or(0), saturatingMul(finished, perBook));
    author.books = saturatingAdd(author.books, finished);
    // Only whole books move the start, so words beyond the last full book stay counted towards the
    // next one.
    author.start = saturatingAdd(author.start, saturatingMul(finished, Companion::bookWords));
    // The level restarts with the new book. If the words left over already reach a level, the next
    // check finds it.
    author.level = 0;
    if (!silent) {
        const qint64 newTier = Companion::tierOf(author.books);
        // One celebration for the whole batch, however many books it held. A new tier takes the
        // place of the book's own celebration.
        batch.append(newTier > tier ? career(newTier, author) : book(std::nullopt, author));
    }
    return true;
}

Celebration Rewards::book(const std::optional<QString> &title, const AuthorState &author)
{
    const qint64 b = author.books;
    const QString count = QString::number(b);
    const QString shelf = b == 1 ? QStringLiteral("Your first book is on the shelf.")
                                 : QStringLiteral("There are ") + count + QStringLiteral(" books on the shelf now.");
    return Celebration{.id = QUuid::createUuid(),
                       .kind = QStringLiteral("book"),
                       .title = title.value_or(QStringLiteral("The pages became a book!")),
                       .message = QStringLiteral("A reader just picked up book number ") + count
                                  + QStringLiteral(". ") + shelf
                                  + QStringLiteral(" A fresh stack of pages starts now."),
                       .detail = {},
                       .eyebrow = QStringLiteral("Book number ") + count,
                       .stage = std::nullopt,
                       .tier = Companion::tierOf(b),
                       .books = b,
                       .button = QStringLiteral("Write the next one"),
                       .confetti = 220,
                       .people = newPeople(1)};
}

Celebration Rewards::career(qint64 tier, const AuthorState &author)
{
    // The early tiers borrow the book celebration with a title of their own, so their kind is
    // "book", not "career".
    if (tier < 3)
        return book(tier == 1 ? QStringLiteral("Your debut novel is out!") : QStringLiteral("You're a published novelist!"),
                    author);
    const QString readers = fmt(author.readers.value_or(0));
    const QString books = QString::number(author.books);
    QString title;
    QString message;
    QList<Person> people;
    switch (tier) {
    case 3:
        title = QStringLiteral("You signed a book deal!");
        message = QStringLiteral("Book number ") + books
                  + QStringLiteral(" landed you a contract. A publisher believes in you, and your office got an "
                                   "upgrade.");
        people.append(Companion::newPerson(QStringLiteral("boy")));
        break;
    case 4:
        title = QStringLiteral("You're on a book tour!");
        message = QStringLiteral("Readers are lining up for signed copies of your books. ") + readers
                  + QStringLiteral(" readers so far.");
        people = newPeople(4);
        break;
    case 5:
        title = QStringLiteral("You're a bestselling author!");
        message = QStringLiteral("Number one. ") + readers
                  + QStringLiteral(" readers have picked up your books, and the office has a trophy now.");
        people = newPeople(4);
        break;
    // Tier 6 and anything above it end here. The twenty books are fixed text, not author.books, so
    // the wording depends on the threshold used by Companion::tierOf.
    default:
        title = QStringLiteral("You're a literary legend!");
        message = QStringLiteral("Twenty books and ") + readers
                  + QStringLiteral(" readers. A standing ovation, a medal, and the grandest study in town.");
        people = newPeople(4);
        break;
    }
    return Celebration{.id = QUuid::createUuid(),
                       .kind = QStringLiteral("career"),
                       .title = title,
                       .message = message,
                       .detail = {},
                       .eyebrow = QStringLiteral("Career milestone"),
                       .stage = std::nullopt,
                       .tier = tier,
                       .books = author.books,
                       .button = QStringLiteral("Back to writing"),
                       .confetti = 260,
                       .people = people};
}

} // namespace ink

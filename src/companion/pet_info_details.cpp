/*
 * Turns the saved pet state into the growth facts the companion card shows. `of` chooses one
 * builder by kind, and each builder takes stage and progress from Companion's tables, then
 * composes the sentence. That sentence is kept as runs, so a stage name can be emphasised without
 * searching the text, and `lifeText` joins the runs in order. No state is kept between calls, so a
 * result is a snapshot of the settings passed in.
 */
#include "companion/pet_info_details.h"

#include "companion/companion.h"
#include "model/saturating.h"
#include "model/text_helpers.h"

namespace ink {

namespace {

using Runs = QList<LifeRun>;

LifeRun plain(const QString &text)
{
    return {text, false};
}

LifeRun strong(const QString &text)
{
    return {text, true};
}

// Exactly 1 keeps the singular, so zero reads "0 tricks". The letter goes on the end of the whole
// phrase, which turns "finished book" into "finished books".
QString plural(qint64 n, const QString &word)
{
    return n == 1 ? word : word + QLatin1Char('s');
}

// Thresholds are counted from the companion's own start; adding that start turns them into overall
// word totals. Thresholds of 0 and 100 with a start of 5000 become 5000 and 5100. The sum
// saturates because a huge stored start would otherwise overflow a signed integer.
template <std::size_t N>
QList<qint64> offset(const std::array<qint64, N> &thresholds, qint64 start)
{
    QList<qint64> out;
    for (qint64 at : thresholds)
        out.append(saturatingAdd(at, start));
    return out;
}

PetInfoDetails cat(const Pet &pet)
{
    const Companion::CatProgress p = Companion::catProgress(pet);
    // The default name covers both a missing cat state and a name that was left empty.
    const QString name = pet.cat && !pet.cat->name.isEmpty() ? pet.cat->name : QStringLiteral("Mittens");
    PetInfoDetails d;
    d.stage = p.stage;
    d.names = Companion::catNames();
    d.prog = p.frac;
    d.at = offset(Companion::catAt, pet.cat ? pet.cat->start : 0);
    // Below stage 3, `p.left` is the distance to the next stage and `stage + 1` picks that stage's
    // name. From stage 3 on there is no next name to look up, and the same field counts down to
    // the next trick instead.
    if (p.stage < 3) {
        d.life = {plain(fmt(p.left) + QStringLiteral(" more words until ") + name + QStringLiteral(" becomes a ")),
                  strong(d.names.at(p.stage + 1).toLower()), plain(QStringLiteral("."))};
        return d;
    }
    const qint64 tricks = pet.cat ? pet.cat->tricks : 0;
    d.life = {plain(name + QStringLiteral(" is grown and will stay this age forever. Every ")
                    + fmt(Companion::trickWords) + QStringLiteral(" words brings a new trick: ") + fmt(p.left)
                    + QStringLiteral(" to go. ") + fmt(tricks) + QLatin1Char(' ') + plural(tricks, QStringLiteral("trick"))
                    + QStringLiteral(" so far."))};
    return d;
}

PetInfoDetails human(const Pet &pet)
{
    PetInfoDetails d;
    // Without a saved human there is no start or generation to tell of. Names and unshifted
    // thresholds are still filled in for the list of stages, while stage and progress stay 0 and
    // the sentence stays empty.
    if (!pet.human) {
        d.names = Companion::hNames();
        d.at = offset(Companion::hAt, 0);
        return d;
    }
    const HumanState &h = *pet.human;
    d.names = Companion::hSame(h) ? Companion::hNamesHeart() : Companion::hNames();
    const auto [g, st] = Companion::humanStage(pet);
    const qint64 last = qint64(Companion::hAt.size()) - 1;
    const qint64 from = Companion::hAt[std::size_t(st)];
    // The last stage has no following threshold, so the birth mark ends its span. The test also
    // keeps `st + 1` inside the table.
    const qint64 nextAt = st < last ? Companion::hAt[std::size_t(st) + 1] : Companion::birthAt;
    d.stage = st;
    // Both ends of the span are counted from the human's start, as `g` is. With `from` 100 and
    // `nextAt` 300, a `g` of 150 gives 0.25.
    d.prog = double(saturatingSub(g, from)) / double(nextAt - from);
    d.at = offset(Companion::hAt, h.start);
    QString head = QStringLiteral("Generation ") + QString::number(h.gen) + QStringLiteral(". ");
    if (st >= 1)
        head += Companion::humanTitle(h, st) + QLatin1Char(' ');
    if (st < last) {
        // The sentence names an overall total, so the start is added back: a start of 2000 and a
        // threshold of 500 read as 2,500 words or so, in whatever form `fmt` gives.
        d.life = {plain(head + QStringLiteral("Next: ")), strong(d.names.at(st + 1)),
                  plain(QStringLiteral(" at ") + fmt(saturatingAdd(h.start, nextAt)) + QStringLiteral(" words."))};
    } else {
        d.life = {plain(head + QStringLiteral("A baby arrives at ") + fmt(saturatingAdd(h.start, Companion::birthAt))
                        + QStringLiteral(" words."))};
    }
    return d;
}

// The book being written is one past the finished ones, so a missing author state, with 0 books,
// speaks of Book 1. The text is a single plain run because it names no stage.
PetInfoDetails author(const Pet &pet)
{
    const Companion::AuthorProgress p = Companion::authorProgress(pet);
    const qint64 books = pet.author ? pet.author->books : 0;
    PetInfoDetails d;
    d.stage = p.st;
    d.names = Companion::aNames();
    d.prog = p.frac;
    d.at = offset(Companion::aAt, pet.author ? pet.author->start : 0);
    QString text = QStringLiteral("Book ") + QString::number(saturatingAdd(books, 1)) + QStringLiteral(": ")
                   + fmt(p.g) + QStringLiteral(" of ") + fmt(Companion::bookWords)
                   + QStringLiteral(" words. Pages pile up on the desk every 500 words. ");
    if (books < 1)
        text += QStringLiteral("No finished books on the shelf yet.");
    else
        text += fmt(books) + QLatin1Char(' ') + plural(books, QStringLiteral("finished book"))
                + QStringLiteral(" on the shelf.");
    d.life = {plain(text)};
    return d;
}

// These kinds have no start of their own: each kind's words are counted separately from 0, so the
// thresholds need no shift. A kind with no entry yet counts as 0.
PetInfoDetails legacy(const Pet &pet)
{
    const qint64 xp = pet.xpBy.value(pet.kind);
    PetInfoDetails d;
    d.names = Companion::stageNamesOf(pet.kind);
    d.at = offset(Companion::stageAt, 0);
    // The top threshold is dealt with first because the code below reads the threshold and the
    // name after the current stage.
    if (xp >= Companion::stageAt.back()) {
        d.stage = 5;
        d.prog = 1;
        d.life = {plain(fmt(xp) + QStringLiteral(" words eaten. Fully grown and legendary."))};
        return d;
    }
    d.stage = Companion::stageOf(xp, Companion::stageAt);
    const qint64 from = Companion::stageAt[std::size_t(d.stage)];
    const qint64 to = Companion::stageAt[std::size_t(d.stage) + 1];
    d.prog = double(saturatingSub(xp, from)) / double(to - from);
    d.life = {plain(fmt(xp) + QStringLiteral(" of ") + fmt(to) + QStringLiteral(" words to become a ")),
              strong(d.names.at(d.stage + 1)), plain(QStringLiteral("."))};
    return d;
}

} // namespace

QString PetInfoDetails::lifeText() const
{
    QString text;
    for (const LifeRun &run : life)
        text += run.text;
    return text;
}

// The comparison is exact and case-sensitive; a kind that matches none of the three falls through
// to `legacy`.
PetInfoDetails PetInfoDetails::of(const Settings &settings)
{
    const Pet &pet = settings.pet;
    if (pet.kind == QLatin1String("cat"))
        return cat(pet);
    if (pet.kind == QLatin1String("human"))
        return human(pet);
    if (pet.kind == QLatin1String("author"))
        return author(pet);
    return legacy(pet);
}

} // namespace ink

/*
 * Builds the rows of chips and swatches that edit a person's look. Every choice is a pair of
 * functions handed to choices_: one tells whether the choice is the current one, the other writes
 * it into the person. The constructor only sets up these pairs, and refresh runs through choices_
 * later.
 */
#include "companion/person_look_rows.h"

#include <QVBoxLayout>

#include "companion/companion.h"
#include "companion/pet_look_row.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {
// The face drawing looks up the same key, so the two must stay equal.
const QString beardKey = QStringLiteral("beard");
} // namespace

bool PersonLookRows::glassesOn(const Person &person)
{
    return person.glasses.value_or(true);
}

bool PersonLookRows::beardOn(const Person &person)
{
    // A missing entry and one that is not a bool both count as no beard.
    const auto found = person.extra.constFind(beardKey);
    if (found == person.extra.constEnd())
        return false;
    const bool *value = found->boolValue();
    return value && *value;
}

PersonLookRows::PersonLookRows(ScrBinding<Person> person, bool author, QWidget *parent)
    : QWidget(parent), choices_(std::move(person))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    QList<QWidget *> genders;
    // The callbacks outlive this loop, so each captures its own copy of the id and not the loop's
    // reference.
    for (const Companion::Choice &g : Companion::genders())
        genders.append(choices_.chip(g.label, [id = g.id](const Person &p) { return p.sex == id; },
                                     [id = g.id](Person &p) { p.sex = id; }));
    // The column is installed on this widget, so adding a row also makes this widget its parent
    // and owner.
    column->addWidget(new PetLookRow(tr("Gender"), genders));

    // The member pointer lets one function serve both skin and hair. Colours are compared as text,
    // so a stored colour lights its swatch only when written exactly as in the list.
    const auto colorRow = [this](const QString &label, const QStringList &colors, QString Person::*field,
                                 const QString &spoken) {
        QList<QWidget *> dots;
        for (const QString &color : colors)
            dots.append(choices_.swatch(colorFromHex(color), spoken,
                                        [color, field](const Person &p) { return p.*field == color; },
                                        [color, field](Person &p) { p.*field = color; }));
        return new PetLookRow(label, dots);
    };
    column->addWidget(colorRow(tr("Skin"), Companion::skins(), &Person::skin, QStringLiteral("skin")));
    column->addWidget(colorRow(tr("Hair"), author ? Companion::aHairs() : Companion::hairs(), &Person::hair,
                               QStringLiteral("hair")));

    QList<QWidget *> styles;
    for (const Companion::Choice &s : author ? Companion::aStyles() : Companion::hStyles())
        styles.append(choices_.chip(s.label, [id = s.id](const Person &p) { return p.style == id; },
                                    [id = s.id](Person &p) { p.style = id; }));
    column->addWidget(new PetLookRow(tr("Style"), styles));

    // For other people a stored beard or glasses setting stays as it is, since no row here writes
    // it.
    if (!author)
        return;
    // Each switch stores the opposite of what it showed, so an unset field
    // (shown as glasses on) becomes an explicit choice.
    QWidget *glasses = choices_.chip(tr("Glasses"), &PersonLookRows::glassesOn,
                                     [](Person &p) { p.glasses = !glassesOn(p); });
    // With no beard stored, the first press writes true.
    QWidget *beard = choices_.chip(tr("Beard"), &PersonLookRows::beardOn,
                                   [](Person &p) { p.extra.insert(beardKey, JSONValue(!beardOn(p))); });
    column->addWidget(new PetLookRow(tr("Extras"), {glasses, beard}));
}

} // namespace ink

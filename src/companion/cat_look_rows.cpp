/*
 * Builds a row of coat chips and a row of eye swatches from the companion's catalogues. Each
 * choice pairs a test, which tells whether it is the current one, with an edit that changes only
 * its own field.
 */
#include "companion/cat_look_rows.h"

#include <QVBoxLayout>

#include "companion/companion.h"
#include "companion/pet_look_row.h"
#include "theme/color_from_hex.h"

namespace ink {

CatLookRows::CatLookRows(ScrBinding<CatState> cat, QWidget *parent) : QWidget(parent), choices_(std::move(cat))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QList<QWidget *> coats;
    // The lambdas keep their own copy of the id, because they are called after the loop variable
    // is gone.
    for (const Companion::Coat &coat : Companion::catCoats())
        coats.append(choices_.chip(coat.label, [id = coat.id](const CatState &c) { return c.coat == id; },
                                   [id = coat.id](CatState &c) { c.coat = id; }));
    column->addWidget(new PetLookRow(tr("Coat"), coats));
    QList<QWidget *> eyes;
    for (const Companion::Choice &eye : Companion::catEyes())
        eyes.append(choices_.swatch(colorFromHex(eye.id), eye.label + tr(" eyes"),
                                    [color = eye.id](const CatState &c) { return c.eyes == color; },
                                    [color = eye.id](CatState &c) { c.eyes = color; }));
    column->addWidget(new PetLookRow(tr("Eyes"), eyes));
}

} // namespace ink

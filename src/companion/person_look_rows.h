#pragma once

#include <QWidget>

#include "companion/look_choices.h"
#include "model/person.h"

namespace ink {

// The look editor of a drawn person: gender, skin, hair colour and style, and
// for the author companion glasses and a beard. It writes only through the
// binding, whose owner decides where the person goes.
class PersonLookRows : public QWidget
{
    Q_OBJECT
public:
    PersonLookRows(ScrBinding<Person> person, bool author, QWidget *parent = nullptr);

    // Lights the choices of the bound person as it is now.
    void refresh() { choices_.refresh(); }

    // Glasses are on unless the look says otherwise.
    static bool glassesOn(const Person &person);
    static bool beardOn(const Person &person);

private:
    LookChoices<Person> choices_;
};

} // namespace ink

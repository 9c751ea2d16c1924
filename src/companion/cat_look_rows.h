#pragma once

#include <QWidget>

#include "companion/look_choices.h"
#include "model/cat_state.h"

namespace ink {

// The look editor of the cat: its coat and its eye colour, written through
// the binding.
class CatLookRows : public QWidget
{
    Q_OBJECT
public:
    explicit CatLookRows(ScrBinding<CatState> cat, QWidget *parent = nullptr);

    void refresh() { choices_.refresh(); }

private:
    LookChoices<CatState> choices_;
};

} // namespace ink

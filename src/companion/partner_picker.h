#pragma once

#include <QWidget>

#include "companion/look_choices.h"

namespace ink {

class Store;

// Whom the human companion falls for, as four chips; every tap goes to the
// rewards rules, which store it and find a partner of that sex. Empty without
// a human state.
class PartnerPicker : public QWidget
{
    Q_OBJECT
public:
    explicit PartnerPicker(Store &store, QWidget *parent = nullptr);

    void refresh();

private:
    Store &store_;
    LookChoices<QString> choices_;
    QWidget *chips_;
};

} // namespace ink

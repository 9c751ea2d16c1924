#pragma once

#include <QWidget>
#include <functional>

#include "companion/look_choices.h"

namespace ink {

class PetLookRow;

// The choice of whom the human companion falls for. A click only calls
// `choose`; which chip is lit follows `selected`, read again on refresh.
class PartnerRows : public QWidget
{
    Q_OBJECT
public:
    PartnerRows(const QString &label, std::function<QString()> selected, std::function<void(const QString &)> choose,
                QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void refresh() { choices_.refresh(); }

    // The options (sex id, chip text), in order.
    static const QList<std::pair<QString, QString>> &options();
    // One chip per option, lit when the bound value is its id; a click writes the id.
    static QList<QWidget *> chips(LookChoices<QString> &choices);

private:
    LookChoices<QString> choices_;
    PetLookRow *row_;
};

} // namespace ink

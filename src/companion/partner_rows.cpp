/*
 * Turns a fixed table of ids and texts into chips that write the id when clicked. The chips are
 * made by a static function, so another widget can place them in its own layout around its own
 * LookChoices.
 */
#include "companion/partner_rows.h"

#include <QLabel>
#include <QVBoxLayout>

#include "companion/pet_look_row.h"

namespace ink {

const QList<std::pair<QString, QString>> &PartnerRows::options()
{
    // Built on the first call and kept, so the texts stay in the language in use then; the ids are
    // not translated, as they are what is stored.
    static const QList<std::pair<QString, QString>> table{
        {QStringLiteral("girl"), QObject::tr("A woman")},
        {QStringLiteral("boy"), QObject::tr("A man")},
        {QStringLiteral("nb"), QObject::tr("Non-binary")},
        {QStringLiteral("other"), QObject::tr("Other")},
    };
    return table;
}

QList<QWidget *> PartnerRows::chips(LookChoices<QString> &choices)
{
    QList<QWidget *> out;
    for (const auto &[id, text] : options())
        out.append(choices.chip(text, [id = id](const QString &chosen) { return chosen == id; },
                                [id = id](QString &chosen) { chosen = id; }));
    return out;
}

PartnerRows::PartnerRows(const QString &label, std::function<QString()> selected,
                         std::function<void(const QString &)> choose, QWidget *parent)
    : QWidget(parent)
    , choices_(ScrBinding<QString>{std::move(selected), std::move(choose)})
{
    // The chips register their tests in choices_, which refresh later goes through, so it has to
    // be constructed before this line.
    row_ = new PetLookRow(label, chips(choices_));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row_);
}

void PartnerRows::setLabel(const QString &label)
{
    row_->caption()->setText(label);
}

} // namespace ink

#include "companion/partner_rows.h"

#include <QLabel>
#include <QVBoxLayout>

#include "companion/pet_look_row.h"

namespace ink {

const QList<std::pair<QString, QString>> &PartnerRows::options()
{
    static const QList<std::pair<QString, QString>> table{
        {QStringLiteral("girl"), QObject::tr("A woman")},
        {QStringLiteral("boy"), QObject::tr("A man")},
        {QStringLiteral("nb"), QObject::tr("Non-binary")},
        {QStringLiteral("other"), QObject::tr("Other")},
    };
    return table;
}

PartnerRows::PartnerRows(const QString &label, std::function<QString()> selected,
                         std::function<void(const QString &)> choose, QWidget *parent)
    : QWidget(parent)
    , choices_(ScrBinding<QString>{std::move(selected), std::move(choose)})
{
    QList<QWidget *> chips;
    for (const auto &[id, text] : options())
        chips.append(choices_.chip(text, [id = id](const QString &chosen) { return chosen == id; },
                                   [id = id](QString &chosen) { chosen = id; }));
    row_ = new PetLookRow(label, chips);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row_);
}

void PartnerRows::setLabel(const QString &label)
{
    row_->caption()->setText(label);
}

} // namespace ink

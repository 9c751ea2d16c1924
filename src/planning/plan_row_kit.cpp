/*
 * Makes the offset labels of the board's rows and turns button clicks into store edits, each one a
 * ScrPlanOps call on the entry's id.
 */
#include "planning/plan_row_kit.h"

#include <QAbstractButton>
#include <QLabel>

#include "planning/scr_plan_ops.h"
#include "store/store.h"

namespace ink::PlanRowKit {

QLabel *label(const QFont &font, int top, qreal tracking)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    QFont f = font;
    if (tracking != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    label->setFont(f);
    label->setContentsMargins(0, top, 0, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void wireMoves(Store &store, QAbstractButton *up, QAbstractButton *down, std::function<QString()> entryId)
{
    // The store is held by reference and must outlive both buttons; `entryId` is copied into each
    // connection, so whatever it captures must stay valid as long.
    const auto moveBy = [&store, entryId](int by) {
        const QString id = entryId();
        store.edit([&](Project &project) { ScrPlanOps::move(project, id, by); });
    };
    QObject::connect(up, &QAbstractButton::clicked, up, [moveBy] { moveBy(-1); });
    QObject::connect(down, &QAbstractButton::clicked, down, [moveBy] { moveBy(1); });
}

void remove(Store &store, const QString &entryId, const QString &toast)
{
    store.edit([&entryId](Project &project) { ScrPlanOps::removeEntry(project, entryId); });
    // The toast follows the edit, so it speaks of a removal already made.
    store.say(toast);
}

} // namespace ink::PlanRowKit

#pragma once

#include <QFont>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;

namespace ink {

class Store;

// What a part row and a chapter section share on the plan board.
namespace PlanRowKit {

// A plain label set `top` below the row's top edge, as the labels and counts
// sit lower than the title beside them.
QLabel *label(const QFont &font, int top, qreal tracking = 0);

// Moves the row's entry (its id read at the click) up or down one step.
void wireMoves(Store &store, QAbstractButton *up, QAbstractButton *down, std::function<QString()> entryId);

// Removes every entry with the id, then tells the writer.
void remove(Store &store, const QString &entryId, const QString &toast);

} // namespace PlanRowKit

} // namespace ink

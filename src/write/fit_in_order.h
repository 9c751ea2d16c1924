#pragma once

#include <QList>

class QBoxLayout;
class QWidget;

namespace ink {

// Shows `items` of the bar laid out by `row` in their order as far as they
// fit whole in its width, after `lead` points already taken by the controls
// before them (each with its spacing); when not all of them fit, the
// overflow button `more` is shown and keeps its own room at the end.
// Returns the last item shown (null when none is).
QWidget *fitInOrder(const QBoxLayout &row, int lead, const QList<QWidget *> &items, QWidget *more);

} // namespace ink

#pragma once

class QLayout;
class QWidget;

namespace ink {

// Takes `widget` out of `layout` (when given) and out of sight at once, and
// deletes it in a later turn of the event loop. A widget a change takes away
// may be what asked for that change, still running when the change arrives:
// its own button, an item of a menu it owns, a drop on it, or, for a page, any
// of those on a card it holds. Deleted there and then, a menu would be freed
// under its own key or click, which Qt goes on writing to once the item is
// done.
void retireWidget(QWidget *widget, QLayout *layout = nullptr);

} // namespace ink

#pragma once

#include <QWidget>
#include <initializer_list>

namespace ink {

// Puts sibling widgets on top of the others in this order, the last topmost;
// null ones are skipped. Widgets already standing so are left alone: raising a
// widget that is not the topmost one repaints it whole, so raising a stack of
// layers in turn on every refresh would repaint all of them each time.
void raiseInOrder(std::initializer_list<QWidget *> layers);

} // namespace ink

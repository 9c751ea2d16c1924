#pragma once

#include <functional>

class QWidget;

namespace ink {

// Fades `widget` in from nothing over `ms` with an ease-out, calling `along`
// (when given) with the progress from 0 to 1 at every frame, so a caller can
// move the widget with it. Once in, the widget draws without the fade again.
void fadeIn(QWidget *widget, int ms, std::function<void(double)> along = {});

} // namespace ink

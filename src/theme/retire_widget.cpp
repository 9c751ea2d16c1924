/*
 * Detaches and hides a widget, then leaves its deletion to the event loop; null is ignored.
 */
#include "theme/retire_widget.h"

#include <QLayout>
#include <QWidget>

namespace ink {

void retireWidget(QWidget *widget, QLayout *layout)
{
    if (!widget)
        return;
    if (layout)
        layout->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

} // namespace ink

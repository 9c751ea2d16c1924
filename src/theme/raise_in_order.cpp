/*
 * Compares the wanted order with the end of the parent's child list and raises the widgets only if
 * they differ.
 */
#include "theme/raise_in_order.h"

#include <QList>
#include <algorithm>

namespace ink {

void raiseInOrder(std::initializer_list<QWidget *> layers)
{
    QList<QObject *> wanted;
    for (QWidget *layer : layers)
        if (layer)
            wanted.append(layer);
    if (wanted.isEmpty() || !wanted.first()->parent())
        return;
    const QObjectList &siblings = wanted.first()->parent()->children();
    // raise() moves a widget to the end of this list, so the topmost stands last: among A, B, C,
    // D, a request for C, D is already met.
    if (siblings.size() >= wanted.size() && std::equal(wanted.begin(), wanted.end(), siblings.end() - wanted.size()))
        return;
    for (QObject *layer : std::as_const(wanted))
        static_cast<QWidget *>(layer)->raise();
}

} // namespace ink

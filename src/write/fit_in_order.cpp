/*
 * Measures a bar's items by their size hints, then shows the leading ones that fit.
 */
#include "write/fit_in_order.h"

#include <QBoxLayout>
#include <QWidget>

namespace ink {

QWidget *fitInOrder(const QBoxLayout &row, int lead, const QList<QWidget *> &items, QWidget *more)
{
    const QMargins margins = row.contentsMargins();
    const int room = row.parentWidget()->width() - margins.left() - margins.right();
    const int spacing = row.spacing();
    // lead already ends with a spacing and the loop adds one before each item, so one comes off:
    // lead 40, spacing 8 and an item of 30 make 70.
    int all = lead - spacing;
    for (const QWidget *item : items)
        all += spacing + item->sizeHint().width();
    const bool overflows = all > room;
    const int limit = overflows ? room - spacing - more->sizeHint().width() : room;
    int used = lead - spacing;
    bool fits = true;
    QWidget *last = nullptr;
    for (QWidget *item : items) {
        used += spacing + item->sizeHint().width();
        // Once false it stays false, so a narrow item never appears after a hidden wide one.
        fits = fits && used <= limit;
        item->setHidden(!fits);
        if (fits)
            last = item;
    }
    more->setVisible(overflows);
    return last;
}

} // namespace ink

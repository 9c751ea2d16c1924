#pragma once

#include "theme/tall_column.h"

namespace ink {

// A column of many widgets, held in columns of a few dozen each (the
// column's own widgets, its bundles). Qt paints what lies under a change by
// walking every child of each widget on the way down, and a change in one
// child by walking every child stacked after it: on a page of thousands of
// scenes each key paid for all of them. In bundles, it walks the bundles and
// the widgets of one.
//
// A widget moved to another bundle is hidden on the way, and a widget hidden
// with the keyboard gives it to the next one: a widget stays in its bundle
// wherever the order lets it, a widget new to the column joins the bundle
// above it while that has room, and the widget that holds the keyboard keeps
// its bundle whatever the order.
class BundledColumn : public TallColumn
{
    Q_OBJECT
public:
    // Widgets a bundle takes in before new ones start another.
    static constexpr qsizetype bundleSize = 32;

    explicit BundledColumn(QWidget *parent = nullptr);

    // The widgets, top to bottom, made children of the bundles and shown with
    // them. A widget left out stays where it was, the caller's, as in a column.
    void setBundledWidgets(const QList<QWidget *> &widgets);
    QList<QWidget *> bundledWidgets() const;

private:
    // The column's own widgets are its bundles.
    using TallColumn::replaceWidget;
    using TallColumn::setWidgets;
};

} // namespace ink

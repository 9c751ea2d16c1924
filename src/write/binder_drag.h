#pragma once

#include "store/manuscript_ops.h"
#include "write/binder_rows.h"

#include <QString>
#include <optional>

namespace ink {

// The binder's own record of a drag between its rows. The drag carries a
// plain-text payload only so the platform has something to move; the binder
// follows the drag through this state, so text dragged in from elsewhere is
// never taken for a row.
class BinderDrag
{
public:
    static constexpr qreal rowHeight = 27; // the halves split at 13.5 whatever a row's drawn height
    static QString payload(const QString &id);

    // May the dragged id land on this row of the project.
    static bool canDrop(const Project &project, const QString &dragged, const BinderRow &row);

    std::optional<QString> dragging() const { return dragging_; }
    std::optional<QString> dropTarget() const { return dropTarget_; }
    WDrop dropPos() const { return dropPos_; }

    void start(const QString &id) { dragging_ = id; }
    // The pointer at `y` inside the row (from its top).
    void update(const Project &project, const BinderRow &row, qreal y);
    void exit(const BinderRow &row);
    // The drop on a row: what to hand the Store, if anything. Ends the drag
    // either way.
    struct Drop {
        QString dragged;
        QString target;
        WDrop position;
    };
    std::optional<Drop> perform(const Project &project, const BinderRow &row);
    // A drag that ended anywhere else (outside the binder, or cancelled).
    void end();

private:
    std::optional<QString> dragging_;
    std::optional<QString> dropTarget_;
    WDrop dropPos_ = WDrop::Above;
};

} // namespace ink

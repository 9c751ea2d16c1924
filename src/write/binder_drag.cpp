/*
 * Keeps the state of one row drag and decides where it may land. update sets or clears the drop
 * target as the pointer moves, and perform accepts only the row that update last marked. Both ask
 * canDrop, so the mark and the drop follow one rule.
 */
#include "write/binder_drag.h"

#include "model/w_scope.h"

namespace ink {

QString BinderDrag::payload(const QString &id)
{
    return QStringLiteral("kr-binder:") + id;
}

bool BinderDrag::canDrop(const Project &project, const QString &dragged, const BinderRow &row)
{
    using K = BinderRow::Kind;
    if (dragged == row.id)
        return false;
    if (project.scene(dragged))
        return row.kind == K::scene || row.kind == K::chapter;
    const auto index = wChapterIndex(project, dragged);
    if (!index || project.chapters[*index].isPart())
        return false;
    return row.kind == K::chapter || row.kind == K::part;
}

void BinderDrag::update(const Project &project, const BinderRow &row, qreal y)
{
    if (!dragging_ || !canDrop(project, *dragging_, row)) {
        dropTarget_.reset();
        return;
    }
    dropTarget_ = row.id;
    // A scene over a chapter goes inside it at any height. Otherwise the row splits at 13.5: y 13
    // gives Above, y 14 gives Below.
    if (project.scene(*dragging_) && row.kind == BinderRow::Kind::chapter)
        dropPos_ = WDrop::Into;
    else
        dropPos_ = y < rowHeight * 0.5 ? WDrop::Above : WDrop::Below;
}

void BinderDrag::exit(const BinderRow &row)
{
    if (dropTarget_ == row.id)
        dropTarget_.reset();
}

std::optional<BinderDrag::Drop> BinderDrag::perform(const Project &project, const BinderRow &row)
{
    std::optional<Drop> drop;
    if (dragging_ && canDrop(project, *dragging_, row) && dropTarget_ == row.id)
        drop = Drop{*dragging_, row.id, dropPos_};
    end();
    return drop;
}

void BinderDrag::end()
{
    dragging_.reset();
    dropTarget_.reset();
}

} // namespace ink

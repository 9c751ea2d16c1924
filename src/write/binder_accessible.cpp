/*
 * Presents the binder list to assistive technology as a tree of rows, with a button inside each
 * row that can fold. Each part holds only the list and a row id and looks the row up afresh
 * whenever it is asked. The list's interface makes the parts and keeps them, and rows and chevrons
 * reach each other by going back through it, so one id keeps giving the same object. A press is
 * passed on to the binder or its Store.
 */
#include "write/binder_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "store/store.h"
#include "theme/accessible_parts.h"
#include "write/binder_list.h"
#include "write/write_binder.h"

namespace ink {
namespace {

using K = BinderRow::Kind;

// A part or chapter without children has nothing to fold, so its row reports neither a child nor
// an expandable state.
bool hasChevron(const BinderRow &row)
{
    return (row.kind == K::part || row.kind == K::chapter) && row.hasChildren;
}

class BinderListAccessible;

// What a row and its chevron share: they stand for a row by id, so they
// outlive a redraw and turn invalid once the row is gone.
class RowPartAccessible : public QAccessibleInterface
{
public:
    RowPartAccessible(BinderList *list, const QString &id) : list_(list), id_(id) {}

    // list_ turns null when the list is destroyed, so a part still held by a client answers as
    // invalid instead of reaching into a dead widget.
    bool isValid() const override { return list_ && row(); }
    QObject *object() const override { return nullptr; }
    // No QObject stands behind a row or chevron, so the window has to be found through the list.
    QWindow *window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    std::optional<BinderRow> row() const { return list_ ? list_->binder().row(id_) : std::nullopt; }
    QRect global(const QRect &local) const
    {
        // Only the corner is mapped, as the size stays the same. A null rectangle stays null, or a
        // row without a place would seem to sit at the list's corner.
        return list_ && !local.isNull() ? QRect(list_->mapToGlobal(local.topLeft()), local.size()) : QRect();
    }
    // An id missing from the map counts as open.
    bool collapsed() const { return list_ && list_->binder().uiState().collapsed.value(id_, false); }

    QPointer<BinderList> list_;
    QString id_;
};

class ChevronAccessible : public RowPartAccessible, public PressAction
{
public:
    using RowPartAccessible::RowPartAccessible;

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name && t != QAccessible::Description)
            return {};
        // Named for what a press will do, not for the present state.
        return collapsed() ? QStringLiteral("Expand") : QStringLiteral("Collapse");
    }
    QRect rect() const override { return list_ ? global(list_->chevronRect(id_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid();
        return s;
    }
    // Qt asks here for optional interfaces; without this answer the chevron would offer no press.
    void *interface_cast(QAccessible::InterfaceType type) override { return actionCast(type); }

protected:
    void press() override
    {
        // Checked at the moment of the press, since the row may have gone after the client took
        // hold of this part.
        if (isValid())
            list_->binder().store().writeToggleCollapse(id_);
    }
};

class RowAccessible : public RowPartAccessible, public PressAction
{
public:
    using RowPartAccessible::RowPartAccessible;

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Both the point and the chevron's rectangle are in screen coordinates. Elsewhere on the
        // row the answer is null, which the list's childAt turns into the row itself.
        QAccessibleInterface *chevron = child(0);
        return chevron && chevron->rect().contains(x, y) ? chevron : nullptr;
    }
    int childCount() const override
    {
        const auto r = row();
        return r && hasChevron(*r) ? 1 : 0;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Comparing pointers works because child(0) returns the kept object. The null test
        // matters: on a row without a chevron child(0) is null too, and a null child would match
        // it.
        return child && child == this->child(0) ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        const auto r = row();
        if (!r)
            return {};
        if (t == QAccessible::Name)
            return binderRowText(*r);
        if (t == QAccessible::Description)
            return binderTooltip(*r);
        return {};
    }
    QRect rect() const override { return list_ ? global(list_->highlightRect(id_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto r = row();
        s.invisible = !r;
        s.selectable = true;
        s.focusable = true;
        // The row in focusId stays selected when the keyboard goes elsewhere, but is focused only
        // while the list has it.
        const bool current = list_ && list_->binder().uiState().focusId == id_;
        s.selected = current;
        s.focused = current && list_->hasFocus();
        if (r && hasChevron(*r)) {
            s.expandable = true;
            s.collapsed = collapsed();
            s.expanded = !s.collapsed;
        }
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override { return actionCast(type); }

protected:
    void press() override
    {
        if (const auto r = row())
            list_->binder().pick(*r);
    }
};

// The list itself: its rows first, then its real child widgets (the rename
// field). Row and chevron interfaces are made once per id and kept, as the
// accessibility cache expects.
class BinderListAccessible : public QAccessibleWidget
{
public:
    explicit BinderListAccessible(BinderList *list) : QAccessibleWidget(list, QAccessible::Tree) {}

    int childCount() const override { return int(rows().size()) + QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<BinderRow> &all = rows();
        if (index < 0)
            return nullptr;
        if (index < all.size())
            return rowPart<RowAccessible>(all[index].id, QString());
        // Past the rows the index is shifted for the widgets: with 5 rows, index 6 is widget child
        // 1.
        return QAccessibleWidget::child(index - int(all.size()));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QList<BinderRow> &all = rows();
        QStringList ids;
        ids.reserve(all.size());
        for (const BinderRow &row : all)
            ids.append(row.id);
        // The ids, in row order, are the keys the rows are kept under, so the position found is
        // the child index.
        if (const qsizetype row = parts_.indexIn(ids, child); row >= 0)
            return int(row);
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        // -1 is passed on as it is; with the row count added, "not found" would look like a real
        // index.
        return widgetIndex < 0 ? -1 : int(all.size()) + widgetIndex;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates, while rowAt takes the list's own.
        const auto r = list()->rowAt(list()->mapFromGlobal(QPoint(x, y)));
        if (!r)
            return QAccessibleWidget::childAt(x, y);
        QAccessibleInterface *item = rowPart<RowAccessible>(r->id, QString());
        // Where the two overlap, the chevron wins over its row.
        QAccessibleInterface *inner = item->childAt(x, y);
        return inner ? inner : item;
    }

    template <typename Part>
    QAccessibleInterface *rowPart(const QString &id, const QString &suffix) const
    {
        // The suffix keeps a row and its chevron apart under one id, as "ab" and "ab#chevron".
        return parts_.get(id + suffix, [this, &id] { return new Part(list(), id); });
    }

private:
    BinderList *list() const { return static_cast<BinderList *>(widget()); }
    const QList<BinderRow> &rows() const { return list()->binder().rows(); }

    // Mutable because parts are made on demand inside const queries.
    mutable AccessibleParts parts_;
};

BinderListAccessible *listInterface(BinderList *list)
{
    // The cast relies on the factory below, which makes this type for a BinderList, so it must be
    // installed before a list is first queried.
    return list ? static_cast<BinderListAccessible *>(QAccessible::queryAccessibleInterface(list)) : nullptr;
}

QAccessibleInterface *ChevronAccessible::parent() const
{
    BinderListAccessible *owner = listInterface(list_);
    return owner ? owner->rowPart<RowAccessible>(id_, QString()) : nullptr;
}

QAccessibleInterface *RowAccessible::parent() const
{
    return listInterface(list_);
}

QAccessibleInterface *RowAccessible::child(int index) const
{
    BinderListAccessible *owner = listInterface(list_);
    // The count is taken afresh, so a row that has lost its children no longer hands out a
    // chevron.
    if (index != 0 || !owner || childCount() == 0)
        return nullptr;
    return owner->rowPart<ChevronAccessible>(id_, QStringLiteral("#chevron"));
}

} // namespace

void installBinderAccessibility()
{
    // Matched by class name, so the string has to follow if the class or its namespace is renamed.
    installAccessibleFactory(QStringLiteral("ink::BinderList"), [](QObject *object) -> QAccessibleInterface * {
        return new BinderListAccessible(static_cast<BinderList *>(object));
    });
}

} // namespace ink

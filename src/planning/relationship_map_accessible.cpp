/*
 * Presents the painted people to assistive technology as child buttons of the canvas. The canvas
 * interface makes node interfaces on demand, and each node keeps only an id and a guarded pointer
 * to the canvas. Names, rectangles and focus are asked of the canvas and its store at each call,
 * so a node holds no copy that could go stale. Child indexes follow nodeIds(), which the canvas
 * also uses to number its focus events.
 */
#include "planning/relationship_map_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "planning/relationship_map.h"
#include "store/store.h"
#include "theme/accessible_parts.h"

namespace ink {
namespace {

// Fetches the canvas's registered interface, so a node's parent is the same object that handed the
// node out.
QAccessibleInterface *mapInterface(RelationshipCanvas *canvas)
{
    return canvas ? QAccessible::queryAccessibleInterface(canvas) : nullptr;
}

// One person on the map, by character id: it outlives a redraw and turns
// invalid once the person is gone.
class NodeAccessible : public QAccessibleInterface, public PressAction
{
public:
    NodeAccessible(RelationshipCanvas *canvas, const QString &id) : canvas_(canvas), id_(id) {}

    // Depends on the canvas still existing and on the id still being in the cast. QPointer turns
    // null when the canvas is destroyed, which is why the methods here test it first.
    bool isValid() const override { return canvas_ && canvas_->nodeIds().contains(id_); }
    // A person has no QObject of their own. Callers have to reach the node through its parent and
    // child index.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return mapInterface(canvas_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !canvas_)
            return {};
        const Project *project = canvas_->store().currentProject();
        const std::optional<StoryCharacter> character = project ? project->character(id_) : std::nullopt;
        return character ? RelationshipCanvas::nodeLabel(*character) : QString();
    }
    QRect rect() const override
    {
        if (!canvas_)
            return {};
        const QRect local = canvas_->nodeRect(id_);
        // Only the corner is mapped to the screen, as the move from widget to screen leaves the
        // size unchanged. A null rectangle stays null and does not become a spot at the canvas's
        // corner.
        return local.isNull() ? QRect() : QRect(canvas_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid();
        s.focusable = true;
        // An empty current node never equals an id, so nobody is reported as focused while the map
        // lacks the keyboard focus.
        s.focused = canvas_ && canvas_->currentNode() == id_;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override { return actionCast(type); }

protected:
    void press() override
    {
        // The person may have been removed since the screen reader fetched this button, and the
        // press then does nothing.
        if (isValid())
            canvas_->open(id_);
    }

private:
    QPointer<RelationshipCanvas> canvas_;
    QString id_;
};

// The canvas: a group holding one button per person, in stored order. The
// node interfaces are made once per id and kept, as the accessibility cache
// expects.
class CanvasAccessible : public QAccessibleWidget
{
public:
    explicit CanvasAccessible(RelationshipCanvas *canvas) : QAccessibleWidget(canvas, QAccessible::Grouping) {}

    int childCount() const override { return int(canvas()->nodeIds().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QStringList ids = canvas()->nodeIds();
        return index >= 0 && index < ids.size() ? node(ids[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(nodes_.indexIn(canvas()->nodeIds(), child));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Screen coordinates become widget coordinates and go through the pointer's own hit test,
        // so overlapping nodes give the person a click would reach.
        const std::optional<QString> id = canvas()->nodeAt(canvas()->mapFromGlobal(QPoint(x, y)));
        return id ? node(*id) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const std::optional<QString> id = canvas()->currentNode();
        return id ? node(*id) : nullptr;
    }

private:
    RelationshipCanvas *canvas() const { return static_cast<RelationshipCanvas *>(widget()); }
    QAccessibleInterface *node(const QString &id) const
    {
        return nodes_.get(id, [this, &id] { return new NodeAccessible(canvas(), id); });
    }

    // Mutable because the const lookups above create a node the first time it is asked for.
    mutable AccessibleParts nodes_;
};

} // namespace

void installRelationshipMapAccessibility()
{
    // The name must match the class name in the Qt meta-object, namespace included. The cast below
    // relies on that match.
    installAccessibleFactory(QStringLiteral("ink::RelationshipCanvas"), [](QObject *object) -> QAccessibleInterface * {
        return new CanvasAccessible(static_cast<RelationshipCanvas *>(object));
    });
}

} // namespace ink

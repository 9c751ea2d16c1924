/*
 * Works out where people stand and how their relations are drawn, and turns pointer movement into
 * new places, with no painting of its own. positions() comes first, and its result feeds both
 * edges() and Drag::change(). During a drag only the live places change; the project is written
 * once, in Drag::end(). Lengths are in logical canvas units, except the pointer points given to
 * change(), which are in view pixels.
 */
#include "planning/relationship_map_model.h"

#include <QLineF>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

#include "planning/cast_actions.h"
#include "store/store.h"

namespace ink::RelationshipMapModel {

namespace {

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

} // namespace

Positions positions(const Project &project, const Positions &live)
{
    Positions out;
    const qsizetype n = project.characters.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString &id = project.characters[i].id;
        const auto saved = project.mapPos.constFind(id);
        if (saved != project.mapPos.cend()) {
            out.insert(id, QPointF(saved->x, saved->y));
            continue;
        }
        // People without a saved place share an ellipse, clockwise from the top. Of four, index 0
        // stands at (500, 110) and index 1 at (760, 320). Saved people count in n too, so their
        // slots stay empty.
        const double angle = 2 * std::numbers::pi * double(i) / double(n) - std::numbers::pi / 2;
        out.insert(id, QPointF(500 + 260 * std::cos(angle), 320 + 210 * std::sin(angle)));
    }
    // Runs last, so a live place wins over a saved or computed one.
    for (auto it = live.cbegin(); it != live.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

double bendOffset(int k)
{
    static constexpr double offsets[] = {0, 90, -90, 170, -170, 240};
    // The first relation of a pair is straight and later ones alternate sides. From the seventh
    // on, k = 6 gives 270 and the bends keep growing on one side.
    return k < 6 ? offsets[k] : k * 45.0;
}

double labelPlace(int k)
{
    static constexpr double places[] = {0.5, 0.34, 0.66, 0.25, 0.75};
    return k < 5 ? places[k] : 0.5;
}

QString labelText(const Relation::Type &type)
{
    if (type.aToB != type.bToA)
        return type.aToB;
    static const QRegularExpression tail(QStringLiteral(" (of|with|to)$"));
    // Only a type that reads the same both ways loses its ending, so "friend of" would show as
    // "friend".
    return QString(type.aToB).remove(tail);
}

QList<Edge> edges(const Project &project, const Positions &positions)
{
    QList<Edge> out;
    QHash<QString, int> pairCount;
    for (const Relation &relation : project.relations) {
        const auto pa = positions.constFind(relation.a);
        const auto pb = positions.constFind(relation.b);
        if (pa == positions.cend() || pb == positions.cend())
            continue;
        // The smaller id comes first, so relations from a to b and from b to a share one count.
        const QString pair = relation.a < relation.b ? relation.a + u',' + relation.b : relation.b + u',' + relation.a;
        const int k = pairCount.value(pair);
        pairCount.insert(pair, k + 1);

        const Relation::Type &type = relation.info();
        Edge edge;
        edge.relationId = relation.id;
        edge.group = type.group;
        edge.from = *pa;
        edge.to = *pb;
        // Measured from the smaller id whichever way the relation runs. Otherwise 90 one way and
        // -90 the other way would bend onto the same curve.
        const QPointF d = relation.a < relation.b ? edge.to - edge.from : edge.from - edge.to;
        // At least 1, so two people on the same spot do not cause a division by zero.
        const double dl = std::max(length(d), 1.0);
        // For ends at (200, 300) and (600, 300) in id order with k = 1, the control point is (400,
        // 390).
        edge.control = (edge.from + edge.to) / 2 + bendOffset(k) * QPointF(-d.y() / dl, d.x() / dl);
        if (type.aToB != type.bToA) {
            // A quadratic curve arrives along the line from its control point, so the arrowhead
            // points that way. Its tip stops 50 units short of the centre, clear of the disc's
            // radius of 38.
            const QPointF toward = edge.to - edge.control;
            const QPointF u = toward / std::max(length(toward), 1.0);
            const QPointF tip = edge.to - 50 * u;
            const QPointF base = tip - 21 * u;
            edge.arrowhead = QPolygonF({tip, QPointF(base.x() - 10.5 * u.y(), base.y() + 10.5 * u.x()),
                                        QPointF(base.x() + 10.5 * u.y(), base.y() - 10.5 * u.x())});
        }
        edge.label = labelText(type);
        const double t = labelPlace(k);
        edge.labelCenter = (1 - t) * (1 - t) * edge.from + 2 * t * (1 - t) * edge.control + t * t * edge.to;
        edge.pillSize = QSizeF(7.2 * edge.label.size() + 16, 22);
        out.append(edge);
    }
    return out;
}

void Drag::change(const QString &id, QPointF start, QPointF location, double scale, const Positions &positions)
{
    if (grabbed != id) {
        const auto place = positions.constFind(id);
        if (place == positions.cend())
            return;
        grabbed = id;
        moved = false;
        // Remembers where in the node the pointer took hold, so the node does not jump to centre
        // itself under it. At scale 0.5, a press at (260, 160) on a node at (500, 300) gives (20,
        // 20).
        grabOffset = QSizeF(start.x() / scale - place->x(), start.y() / scale - place->y());
    }
    // Once set, this stays set until the drag ends, so returning to the start still counts as a
    // move.
    if (QLineF(start, location).length() > dragThreshold)
        moved = true;
    if (!moved)
        return;
    const double x = std::clamp(location.x() / scale - grabOffset.width(), 50.0, 950.0);
    const double y = std::clamp(location.y() / scale - grabOffset.height(), 50.0, 590.0);
    live.insert(id, QPointF(x, y));
}

void Drag::end(Store &store, const Project &project)
{
    if (grabbed && !moved) {
        CastActions::openProfile(store, *grabbed);
    } else if (grabbed) {
        const QString id = *grabbed;
        // Worked out while live still holds the dropped place, which is how that place reaches the
        // project.
        const Positions worked = positions(project, live);
        // Only the people this drawing worked a place out for: one added to
        // the cast meanwhile keeps its ellipse place until the next drag.
        store.edit([&](Project &p) {
            for (const StoryCharacter &character : p.characters) {
                // People with a saved place keep it. The others have their ellipse place saved
                // now, so a later change in the cast's size does not shift them.
                if (p.mapPos.contains(character.id) && character.id != id)
                    continue;
                const auto place = worked.constFind(character.id);
                if (place != worked.cend())
                    p.mapPos.insert(character.id, MapPoint{place->x(), place->y()});
            }
        });
        live.remove(id);
    }
    grabbed.reset();
    moved = false;
}

} // namespace ink::RelationshipMapModel

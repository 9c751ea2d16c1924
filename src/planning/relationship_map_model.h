#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "model/project.h"

namespace ink {

class Store;

// The relationship map without its drawing: where each person stands on the
// 1000 by 640 logical canvas, how each relation's line bends and where its
// label and arrowhead go, and what a drag on a node does.
namespace RelationshipMapModel {

inline constexpr double canvasWidth = 1000;
inline constexpr double canvasHeight = 640;
inline constexpr double dragThreshold = 4; // view pixels a press may move and stay a click

using Positions = QHash<QString, QPointF>;

// Saved places, else a place on the ellipse around the centre by the
// character's index; then the places of `live` over them.
Positions positions(const Project &project, const Positions &live = {});

// The k-th relation of a pair of people (counted from 0): how far its control
// point stands off the straight line, and where along the curve its label sits.
double bendOffset(int k);
double labelPlace(int k);
// The label of a relation type: its a-to-b text, without a final " of",
// " with" or " to" when the type reads the same both ways.
QString labelText(const Relation::Type &type);

// One drawn relation, in logical units.
struct Edge {
    QString relationId;
    QString group;
    QPointF from;
    QPointF to;
    QPointF control;
    std::optional<QPolygonF> arrowhead; // one-way relations only
    QString label;
    QPointF labelCenter;
    QSizeF pillSize;
};
// The relations whose two people both have a place, in stored order.
QList<Edge> edges(const Project &project, const Positions &positions);

// The view state of a gesture on the nodes.
struct Drag {
    Positions live;
    std::optional<QString> grabbed;
    QSizeF grabOffset;
    bool moved = false;

    // A change of the gesture on a node: `start` and `location` in view
    // pixels, `scale` view pixels per logical unit.
    void change(const QString &id, QPointF start, QPointF location, double scale, const Positions &positions);
    // The gesture ended: a click opens the person's profile, a drag saves the
    // places of the dragged person and of everyone without a saved place.
    void end(Store &store, const Project &project);
};

} // namespace RelationshipMapModel

} // namespace ink

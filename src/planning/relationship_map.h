#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

#include "planning/relationship_map_model.h"

namespace ink {

class Store;

// The cast drawn on the 1000 by 640 logical canvas, scaled to the width it is
// given: the relations as curved, labelled lines under round nodes that can
// be dragged. A click on a node opens that person's profile. Everything is
// painted on this one widget; photos are decoded once per character.
//
// The keyboard walks the people too: Tab and the arrow keys move from one
// node to the next (Tab leaves the map after the last), Return or Space opens
// the profile. Screen readers get each node as a button of its own.
class RelationshipCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit RelationshipCanvas(Store &store, QWidget *parent = nullptr);
    double scale() const { return width() / RelationshipMapModel::canvasWidth; }
    const RelationshipMapModel::Drag &drag() const { return drag_; }
    Store &store() const { return store_; }
    // The person whose node answers the pointer at a point in view pixels.
    std::optional<QString> nodeAt(QPointF point) const;

    // The people drawn, in stored order, and the pointer area of one of them
    // in view pixels (empty when that person is not drawn).
    QStringList nodeIds() const;
    QRect nodeRect(const QString &id) const;
    // "Name, Role", as a screen reader announces the node.
    static QString nodeLabel(const StoryCharacter &character);
    // What a click on a node does: that person's profile opens.
    void open(const QString &id);
    // The node the keyboard stands on, when the map has the focus.
    std::optional<QString> currentNode() const;
    // Draws the novel as it is now; screen readers hear when people came or went.
    void refresh();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Moves the keyboard's node by `step` places; false at either end.
    bool stepCurrent(int step);
    void setCurrent(const QString &id);
    void paintFocus(QPainter &painter, const RelationshipMapModel::Positions &positions);
    Project project() const;
    // A node's disc with its picture (the photo or the initials), and its
    // shadow while lifted: made once per character, photo and look.
    const QImage &disc(const StoryCharacter &character, bool dragged, qreal devicePixelRatio);
    void paintNode(QPainter &painter, const StoryCharacter &character, QPointF at, bool dragged);
    void paintEdge(QPainter &painter, const RelationshipMapModel::Edge &edge);
    // What the two cached layers show; they are drawn again when it changes.
    QString layerKey(const Project &project, const RelationshipMapModel::Positions &positions,
                     const std::optional<QString> &moving) const;
    QImage newLayer() const;
    void preparePainter(QPainter &painter) const;

    Store &store_;
    RelationshipMapModel::Drag drag_;
    std::optional<QPointF> pressAt_;
    QString current_;
    QStringList announcedIds_; // the people screen readers were last told of
    bool ringShown_ = false; // the keyboard moved to the map, not the pointer
    struct Disc {
        QString key;
        QImage image;
    };
    QHash<QString, Disc> discs_;
    QFont labelFont_;
    QFont nameFont_;
    QFont roleFont_;
    QString layersKey_;
    QImage edgeLayer_; // the lines of the people not being dragged
    QImage nodeLayer_; // those people
};

// The map's card: the canvas and the legend of relation groups under it.
class RelationshipMap : public QWidget
{
    Q_OBJECT
public:
    explicit RelationshipMap(Store &store, QWidget *parent = nullptr);
    RelationshipCanvas *canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RelationshipCanvas *canvas_;
};

} // namespace ink

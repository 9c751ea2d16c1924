/*
 * Paints the cast and its relations on one widget and lets people be dragged or opened by mouse
 * and keyboard. The model's positions() lays the drag's live places over the saved ones, and hit
 * testing, accessibility rectangles and painting share it, so they agree on where a person stands.
 * Places and sizes are in logical canvas units, events in view pixels, and scale() joins the two.
 * Pointer events feed drag_, which tells a click from a move at release. paintEvent redraws its
 * two cached layers only when layerKey changes. A card around the canvas adds the legend and a
 * hint.
 */
#include "planning/relationship_map.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "planning/cast_actions.h"
#include "planning/relationship_map_accessible.h"
#include "store/store.h"
#include "theme/avatar.h"
#include "theme/font_family.h"
#include "theme/image_data.h"
#include "theme/keyboard_focus.h"
#include "theme/scr_flow.h"
#include "theme/scr_paint.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

namespace ink {

namespace Model = RelationshipMapModel;

namespace {

// The disc is 8 units wider than its picture, which leaves 4 units on each side: 2 for the outline
// and 2 of bare paper inside it.
constexpr qreal discSide = 76;
constexpr qreal pictureSide = 68;

// The pointer area of a node around its position, in logical units.
QRectF nodeArea(QPointF at)
{
    // The area is not centred on the position: it reaches 38 units up, the disc's radius, and 80
    // down to take in the name and role. A node at (500, 110) answers from x 400 to 600 and from y
    // 72 to 190.
    return QRectF(at.x() - 100, at.y() - 38, 200, 118);
}

// The curve as a line of short segments: stroking a polyline costs a
// fraction of stroking the curve itself.
QPolygonF curvePoints(const RelationshipMapModel::Edge &edge)
{
    constexpr int segments = 24;
    QPolygonF points;
    points.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        // Both ends are included, so 24 segments need 25 points. The weights at t = 0 and t = 1
        // leave exactly edge.from and edge.to, so the line starts and ends on the node centres.
        const double t = double(i) / segments;
        points.append((1 - t) * (1 - t) * edge.from + 2 * t * (1 - t) * edge.control + t * t * edge.to);
    }
    return points;
}

QString nameOrUnnamed(const StoryCharacter &character)
{
    return character.name.isEmpty() ? QStringLiteral("Unnamed") : character.name;
}

// A swatch and a label of the legend.
QWidget *legendItem(const QString &group, const QString &label)
{
    auto *item = new QWidget;
    auto *row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto *swatch = new QWidget;
    swatch->setFixedSize(12, 4);
    // The object name carries the group key to the paint filter below, which has no other link to
    // the group.
    swatch->setObjectName(group);
    // Paints the swatch from outside, which saves a widget subclass. The colour is looked up at
    // each paint, so a repaint after a theme change shows the new one. Returning true for a paint
    // event keeps the widget's own painting from running.
    struct Swatch : QObject {
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::Paint)
                return false;
            auto *widget = static_cast<QWidget *>(watched);
            QPainter p(widget);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(ThemeContext::current().groupColor(widget->objectName()));
            p.drawRoundedRect(QRectF(widget->rect()), 2, 2);
            return true;
        }
    };
    // The filter is a child of the swatch it watches, so both are destroyed together.
    swatch->installEventFilter(new Swatch(swatch));
    row->addWidget(swatch, 0, Qt::AlignVCenter);
    auto *text = new QLabel(label);
    text->setFont(systemFont(12));
    row->addWidget(text);
    return item;
}

} // namespace

RelationshipCanvas::RelationshipCanvas(Store &store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    installRelationshipMapAccessibility();
    setAccessibleName(QStringLiteral("Relationship map"));
    setFocusPolicy(Qt::StrongFocus);
    setProperty("drawsOwnFocus", true); // the ring goes round the person, not the map
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMouseTracking(false);
    labelFont_ = systemFont(12, QFont::DemiBold);
    nameFont_ = systemFont(14, QFont::Bold);
    roleFont_ = systemFont(11, QFont::Medium);
    // The discs have theme colours painted into them. The two layers need no clearing here,
    // because their key names the theme and its dark or light look.
    ScrPaint::followTheme(this, [this] { discs_.clear(); });
}

int RelationshipCanvas::heightForWidth(int width) const
{
    // Keeps the canvas's proportions: a width of 500 gives a height of 320. One factor from
    // scale() then serves both axes.
    return int(std::lround(width * Model::canvasHeight / Model::canvasWidth));
}

QSize RelationshipCanvas::sizeHint() const
{
    return QSize(int(Model::canvasWidth), int(Model::canvasHeight));
}

Project RelationshipCanvas::project() const
{
    const Project *current = store_.currentProject();
    // Returns the project by value, and an empty one when none is open, so callers work through an
    // empty cast instead of testing for null.
    return current ? *current : Project();
}

std::optional<QString> RelationshipCanvas::nodeAt(QPointF point) const
{
    const Project p = project();
    // The live places are included, so a person in mid-drag is found where they are drawn and not
    // where they were last saved.
    const Model::Positions positions = Model::positions(p, drag_.live);
    const QPointF logical = point / scale();
    // The last drawn node lies on top.
    for (qsizetype i = p.characters.size() - 1; i >= 0; --i) {
        const auto at = positions.constFind(p.characters[i].id);
        if (at != positions.cend() && nodeArea(*at).contains(logical))
            return p.characters[i].id;
    }
    return std::nullopt;
}

QStringList RelationshipCanvas::nodeIds() const
{
    QStringList ids;
    if (const Project *p = store_.currentProject()) {
        ids.reserve(p->characters.size());
        for (const StoryCharacter &c : p->characters)
            ids.append(c.id);
    }
    return ids;
}

QRect RelationshipCanvas::nodeRect(const QString &id) const
{
    const Model::Positions positions = Model::positions(project(), drag_.live);
    const auto at = positions.constFind(id);
    if (at == positions.cend())
        return {};
    const QRectF area = nodeArea(*at);
    // Rounds outwards to whole pixels, so the rectangle never cuts into the node's area.
    return QRectF(area.topLeft() * scale(), area.size() * scale()).toAlignedRect();
}

QString RelationshipCanvas::nodeLabel(const StoryCharacter &character)
{
    // A character read from elsewhere may have no role: no dangling comma.
    const QString name = nameOrUnnamed(character);
    return character.role.isEmpty() ? name : name + QStringLiteral(", ") + character.role;
}

void RelationshipCanvas::open(const QString &id)
{
    // The id may come from a caller that kept it for a while, so it is checked against the present
    // cast before a profile is opened.
    if (nodeIds().contains(id))
        CastActions::openProfile(store_, id);
}

std::optional<QString> RelationshipCanvas::currentNode() const
{
    if (!hasFocus())
        return std::nullopt;
    const QStringList ids = nodeIds();
    if (ids.isEmpty())
        return std::nullopt;
    // current_ may be empty or name someone who has since left the cast. The first person stands
    // in for it, so a focused map with people on it has a current node whatever current_ holds.
    return ids.contains(current_) ? current_ : ids.first();
}

void RelationshipCanvas::refresh()
{
    update();
    const QStringList ids = nodeIds();
    // The comparison covers order as well as membership, since screen readers address people by
    // index. A change of name, role or place repaints the map but sends no reorder event.
    if (ids == announcedIds_)
        return;
    announcedIds_ = ids;
    if (QAccessible::isActive()) {
        QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
    }
}

void RelationshipCanvas::setCurrent(const QString &id)
{
    if (current_ == id)
        return;
    current_ = id;
    update();
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number is the place in nodeIds(), the same order in which the canvas's
        // accessible interface numbers its children. The two must stay in step, or a screen reader
        // would announce the wrong person.
        event.setChild(int(nodeIds().indexOf(id)));
        QAccessible::updateAccessibility(&event);
    }
}

bool RelationshipCanvas::stepCurrent(int step)
{
    // Set before the early returns, so even a step that goes nowhere marks the keyboard as the one
    // in use.
    ringShown_ = true;
    const QStringList ids = nodeIds();
    const std::optional<QString> now = currentNode();
    if (!now)
        return false;
    // There is no wrapping round. With three people, a step of 1 from index 2 gives 3 and returns
    // false, which is what lets Tab move on to the next widget.
    const qsizetype next = ids.indexOf(*now) + step;
    if (next < 0 || next >= ids.size())
        return false;
    setCurrent(ids[next]);
    return true;
}

void RelationshipCanvas::focusInEvent(QFocusEvent *event)
{
    // Tab comes in on the first person, Shift+Tab on the last.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        ringShown_ = true;
        const QStringList ids = nodeIds();
        // Written straight to current_ without setCurrent(), because the announcement is made once
        // further down, after the base class has handled the event.
        if (!ids.isEmpty())
            current_ = event->reason() == Qt::TabFocusReason ? ids.first() : ids.last();
    }
    QWidget::focusInEvent(event);
    if (const std::optional<QString> now = currentNode()) {
        // setCurrent() does nothing when the id is unchanged. Clearing current_ first makes it
        // send the accessibility focus event even when focus returns to the person it left.
        current_.clear();
        setCurrent(*now);
    }
    update();
}

void RelationshipCanvas::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool RelationshipCanvas::focusNextPrevChild(bool next)
{
    // Tab is used up while there is a further person in that direction. At either end, or with an
    // empty cast, the base class moves the focus out of the map.
    if (hasFocus() && stepCurrent(next ? 1 : -1))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void RelationshipCanvas::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        // The result is ignored and the key counts as handled, so an arrow at either end stays on
        // the same person and is not passed to a parent widget.
        stepCurrent(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        stepCurrent(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With nobody on the map there is nothing to open, and the key goes on to the base class.
        if (const std::optional<QString> now = currentNode()) {
            open(*now);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void RelationshipCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const std::optional<QString> id = nodeAt(event->position());
    if (!id)
        return;
    current_ = *id;
    ringShown_ = false;
    pressAt_ = event->position();
    // Start and location are the same point here, so the travelled distance is 0. The call only
    // grabs the node and records where in it the pointer took hold.
    drag_.change(*id, *pressAt_, event->position(), scale(), Model::positions(project(), drag_.live));
    update();
}

void RelationshipCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressAt_ || !drag_.grabbed)
        return;
    // The distance is measured from the press and not from the last move event, so a slow drag of
    // many tiny steps still passes the threshold.
    drag_.change(*drag_.grabbed, *pressAt_, event->position(), scale(), Model::positions(project(), drag_.live));
    update();
}

void RelationshipCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressAt_)
        return;
    // Cleared before the drag ends, so a move event that arrives while end() opens a profile or
    // edits the store is ignored.
    pressAt_.reset();
    drag_.end(store_, project());
    update();
}

namespace {

// Room around a node's disc in its cached image, for the lifted shadow.
constexpr qreal discRoom = 14;

// Identifies a photo text cheaply: an unchanged photo keeps its shared data.
QString photoKey(const std::optional<QString> &photo)
{
    // The address and length of the shared text stand in for its content, which spares comparing a
    // whole encoded image at each paint.
    return photo ? QString::number(quintptr(photo->constData()), 36) + u':' + QString::number(photo->size())
                 : QString();
}

} // namespace

// Holds one image per character id, so a lifted disc replaces the resting one and is replaced in
// turn after the drop. The returned reference points into discs_ and must be used before the next
// call, since inserting another character can move the entries.
const QImage &RelationshipCanvas::disc(const StoryCharacter &character, bool dragged, qreal ratio)
{
    const Theme &t = ThemeContext::current();
    const QString key = photoKey(character.photo) + u'|' + character.id + character.name + u'|' + t.id
        + (t.dark ? u'd' : u'l') + (dragged ? u'+' : u'-') + QString::number(ratio);
    Disc &cached = discs_[character.id];
    if (cached.key == key && !cached.image.isNull())
        return cached.image;
    cached.key = key;
    const qreal side = discSide + 2 * discRoom;
    // Side is 76 + 2 * 14 = 104 units. At a ratio of 1.5 that makes 156 pixels, and a fraction is
    // rounded up so that the edge is not cut off.
    QImage image(QSize(int(std::ceil(side * ratio)), int(std::ceil(side * ratio))), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF discRect(discRoom, discRoom, discSide, discSide);
        // The shadow's ellipse lies 4 units lower than the disc and is drawn first, so the disc
        // covers it except around the edge.
        if (dragged) {
            QPainterPath round;
            round.addEllipse(discRect.translated(0, 4));
            p.drawImage(QPointF(0, 0), SoftShadow::render(QSize(int(side), int(side)), round, 8,
                                                          QColor::fromRgbF(0, 0, 0, 0.25f)));
        }
        p.setPen(QPen(dragged ? t.accent : t.line, 2));
        p.setBrush(t.paper);
        // The pen is 2 units wide and centred on its path. Drawing the path 1 unit inside the disc
        // keeps the outline within the 76 units.
        p.drawEllipse(discRect.adjusted(1, 1, -1, -1));

        const QRectF picture(side / 2 - pictureSide / 2, side / 2 - pictureSide / 2, pictureSide, pictureSide);
        QPainterPath circle;
        circle.addEllipse(picture);
        p.setClipPath(circle);
        const std::optional<QImage> photo =
            character.photo ? imageFromDataURL(*character.photo, int(std::ceil(pictureSide * ratio))) : std::nullopt;
        if (photo) {
            // The shorter side fills the picture and the longer one runs over, to be cut by the
            // round clip. A photo twice as wide as high becomes 136 by 68 and loses 34 units at
            // the left and at the right.
            const QSizeF filled = QSizeF(photo->size()).scaled(picture.size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF(picture.center() - QPointF(filled.width() / 2, filled.height() / 2), filled), *photo);
        } else {
            p.fillRect(picture, Avatar::colorFor(character));
            p.setPen(Qt::white);
            p.setFont(systemFont(22, QFont::Bold));
            p.drawText(picture, Qt::AlignCenter, initials(character.name));
        }
    }
    cached.image = image;
    return cached.image;
}

void RelationshipCanvas::paintNode(QPainter &p, const StoryCharacter &character, QPointF at, bool dragged)
{
    const Theme &t = ThemeContext::current();
    // A painter does not draw into an image at a pixel ratio below 1: a map
    // narrower than its logical canvas takes the disc at full size, scaled
    // down into its place.
    const qreal ratio = std::max(p.worldTransform().m11() * devicePixelRatioF(), qreal(1));
    const qreal half = discSide / 2 + discRoom;
    // Into its exact place in logical units, whatever the image's rounded size.
    p.drawImage(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half), disc(character, dragged, ratio));

    p.setPen(t.ink);
    p.setFont(nameFont_);
    const QFontMetricsF nameMetrics(nameFont_);
    const qreal nameTop = at.y() + discSide / 2 + 6;
    // The 600 units only give the text a centre line and room to spread. A long name is neither
    // wrapped nor shortened, and may reach past the node's pointer area.
    p.drawText(QRectF(at.x() - 300, nameTop, 600, nameMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               nameOrUnnamed(character));
    p.setPen(t.muted);
    p.setFont(roleFont_);
    p.drawText(QRectF(at.x() - 300, nameTop + nameMetrics.height(), 600, 20), Qt::AlignHCenter | Qt::AlignTop,
               character.role);
}

void RelationshipCanvas::paintEdge(QPainter &painter, const RelationshipMapModel::Edge &edge)
{
    const Theme &t = ThemeContext::current();
    const QColor color = t.groupColor(edge.group);
    QColor line = color;
    line.setAlphaF(0.85f);
    // The line is slightly transparent and drawn in separate pieces. Flat caps end each piece at
    // its point, where round or square ones would overlap and show as darker spots.
    painter.setPen(QPen(line, 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Piece by piece: the painter hands a long stroke to worker threads,
    // which costs far more than the drawing itself.
    const QPolygonF points = curvePoints(edge);
    for (qsizetype i = 1; i < points.size(); ++i)
        painter.drawLine(points[i - 1], points[i]);
    if (edge.arrowhead) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(*edge.arrowhead);
    }
    // The corner radius of 11 is half the pill's height of 22, so its ends are half circles around
    // labelCenter's height.
    const QRectF pill(edge.labelCenter.x() - edge.pillSize.width() / 2, edge.labelCenter.y() - 11,
                      edge.pillSize.width(), edge.pillSize.height());
    painter.setPen(QPen(color, 1.5));
    painter.setBrush(t.paper);
    painter.drawRoundedRect(pill, 11, 11);
    painter.setPen(t.ink);
    painter.setFont(labelFont_);
    painter.drawText(pill, Qt::AlignCenter, edge.label);
}

// Lists what the layers are painted from: theme, size, pixel ratio, people and relations. Anything
// new that paintNode or paintEdge comes to draw must be added here, or the layers would go on
// showing the old state.
QString RelationshipCanvas::layerKey(const Project &p, const Model::Positions &positions,
                                     const std::optional<QString> &moving) const
{
    const Theme &t = ThemeContext::current();
    QString key = t.id + (t.dark ? u'd' : u'l') + QString::number(width()) + u'x' + QString::number(height())
        + u'@' + QString::number(devicePixelRatioF()) + u'|' + moving.value_or(QString()) + u'|';
    for (const StoryCharacter &c : p.characters) {
        // The dragged person's place is left out of the key. It changes with each move, and
        // including it would redraw both layers at each step though that person is in neither.
        const QPointF at = c.id == moving ? QPointF() : positions.value(c.id);
        key += c.id + u'\t' + c.name + u'\t' + c.role + u'\t' + photoKey(c.photo) + u'\t'
            + QString::number(at.x()) + u',' + QString::number(at.y()) + u'\n';
    }
    for (const Relation &r : p.relations)
        key += r.id + u'\t' + r.a + u'\t' + r.b + u'\t' + r.type + u'\n';
    return key;
}

QImage RelationshipCanvas::newLayer() const
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels and marked with the ratio, so drawing the layer at (0, 0) covers the
    // widget at full sharpness.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    return layer;
}

void RelationshipCanvas::preparePainter(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale(), scale());
}

// The people and relations that stay put are drawn once into two layers
// (lines under people) and reused; only a dragged person and its lines are
// drawn afresh at every step.
void RelationshipCanvas::paintEvent(QPaintEvent *)
{
    const Project p = project();
    const Model::Positions positions = Model::positions(p, drag_.live);
    // A node that is pressed but not yet moved stays in the layers, so a plain click does not
    // cause them to be redrawn.
    const std::optional<QString> moving = drag_.moved ? drag_.grabbed : std::nullopt;
    const QList<Model::Edge> edges = Model::edges(p, positions);
    const auto touchesMoving = [&](const Model::Edge &edge) {
        for (const Relation &r : p.relations) {
            if (r.id == edge.relationId)
                return r.a == moving || r.b == moving;
        }
        return false;
    };

    const QString key = layerKey(p, positions, moving);
    if (key != layersKey_) {
        layersKey_ = key;
        edgeLayer_ = newLayer();
        nodeLayer_ = newLayer();
        QPainter lines(&edgeLayer_);
        preparePainter(lines);
        for (const Model::Edge &edge : edges) {
            if (!moving || !touchesMoving(edge))
                paintEdge(lines, edge);
        }
        QPainter people(&nodeLayer_);
        preparePainter(people);
        for (const StoryCharacter &character : p.characters) {
            if (character.id != moving)
                paintNode(people, character, positions.value(character.id), false);
        }
    }

    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), edgeLayer_);
    if (moving) {
        preparePainter(painter);
        for (const Model::Edge &edge : edges) {
            if (touchesMoving(edge))
                paintEdge(painter, edge);
        }
        // The layers are already in view pixels. Without this reset the next one would be scaled a
        // second time.
        painter.resetTransform();
    }
    // Drawn after the dragged person's lines, so these too pass under the people who stay put. The
    // dragged person follows and lies above everyone.
    painter.drawImage(QPointF(0, 0), nodeLayer_);
    if (moving) {
        preparePainter(painter);
        if (const std::optional<StoryCharacter> character = p.character(moving))
            paintNode(painter, *character, positions.value(*moving), true);
        painter.resetTransform();
    }
    paintFocus(painter, positions);
}

// The node the keyboard stands on wears a ring around its disc.
void RelationshipCanvas::paintFocus(QPainter &painter, const Model::Positions &positions)
{
    const std::optional<QString> now = currentNode();
    if (!ringShown_ || !now || !positions.contains(*now))
        return;
    const QPointF centre = positions.value(*now) * scale();
    // Painted in view pixels, so the ring keeps its thickness on a small map. At a scale of 0.5
    // the radius is 20.5 plus the ring's width, which leaves a gap around the disc.
    const qreal radius = (discSide / 2 + 3) * scale() + KeyboardFocus::ringWidth;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeContext::current().accent, KeyboardFocus::ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

RelationshipMap::RelationshipMap(Store &store, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    // Created without a parent; adding it to the layout makes the card its owner.
    canvas_ = new RelationshipCanvas(store);
    column->addWidget(canvas_);
    auto *legend = new QWidget;
    auto *flow = new ScrFlow(14, 6, legend);
    flow->setContentsMargins(6, 0, 6, 4);
    for (const Relation::Group &group : Relation::groups())
        flow->addWidget(legendItem(group.key, group.label));
    auto *hint = new QLabel(QStringLiteral("Drag people to arrange them. Click someone to open their profile."));
    hint->setFont(systemFont(12));
    flow->addWidget(hint);
    column->addWidget(legend);
    ScrPaint::followTheme(this, [this] {
        // The labels are searched for at each call, through all levels below the card, so the
        // legend's texts and the hint are coloured alike.
        for (QLabel *label : findChildren<QLabel *>())
            ScrPaint::setTextColor(label, ThemeContext::current().muted);
    });
}

void RelationshipMap::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(p, QRectF(rect()), 16, t.panel, t.line);
}

} // namespace ink

#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <initializer_list>
#include <span>

class QPainter;

namespace ink {

// How a companion outline is stroked. The miter limit is measured the way the
// drawings state it (from the outer tip to the inner corner, in line widths);
// dashes are in design units.
struct PetStroke {
    double width = 1;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    double miterLimit = 10;
    QList<double> dashes;
    double dashPhase = 0;

    static PetStroke line(double width, Qt::PenCapStyle cap = Qt::FlatCap, Qt::PenJoinStyle join = Qt::MiterJoin)
    {
        PetStroke style;
        style.width = width;
        style.cap = cap;
        style.join = join;
        return style;
    }
};

// A text style of the drawings: the system font when `family` is empty.
struct PetFont {
    QString family;
    double size = 12;
    QFont::Weight weight = QFont::Normal;
};

// Where the pen's shapes end up: a painter, or a recorder in tests. Colours
// arrive with the pen's opacity already folded into their alpha.
class PetSink
{
public:
    virtual ~PetSink() = default;
    virtual void fill(const QPainterPath &path, const QTransform &transform, const QColor &color) = 0;
    virtual void stroke(const QPainterPath &path, const QTransform &transform, const QColor &color,
                        const PetStroke &style) = 0;
    // `font` is already at its drawing size and `transform` maps its units.
    virtual void text(const QString &text, const QFont &font, const QPointF &baseline,
                      const QTransform &transform, const QColor &color) = 0;
};

// The sink that paints, antialiased, with the painter's own transform as the base.
class PetPainterSink final : public PetSink
{
public:
    explicit PetPainterSink(QPainter &painter);
    void fill(const QPainterPath &path, const QTransform &transform, const QColor &color) override;
    void stroke(const QPainterPath &path, const QTransform &transform, const QColor &color,
                const PetStroke &style) override;
    void text(const QString &text, const QFont &font, const QPointF &baseline, const QTransform &transform,
              const QColor &color) override;

private:
    QPainter &painter_;
    QTransform base_;
};

// The drawings' pen: a transform and an opacity over a sink. It is a value: a
// copy scopes its own transform and opacity, and every copy draws into the same
// sink in call order.
class PetPen
{
public:
    explicit PetPen(PetSink &sink) : sink_(&sink) {}

    void translateBy(double x, double y) { transform_.translate(x, y); }
    void scaleBy(double x, double y) { transform_.scale(x, y); }
    void rotate(double degrees) { transform_.rotate(degrees); }
    void rotateAbout(double degrees, double px, double py);
    void scaleAbout(double x, double y, double px, double py);
    double opacity() const { return opacity_; }
    void setOpacity(double opacity) { opacity_ = opacity; }
    void fadeBy(double factor) { opacity_ *= factor; }
    const QTransform &transform() const { return transform_; }

    void fill(const QPainterPath &path, const QColor &color) const;
    void stroke(const QPainterPath &path, const QColor &color, const PetStroke &style) const;
    // The same with SVG path data read through the shared cache.
    void fill(const QString &pathData, const QColor &color) const;
    void stroke(const QString &pathData, const QColor &color, const PetStroke &style) const;
    // The closed polygon through the points; nothing for an empty list.
    void polygon(const QList<QPointF> &points, const QColor &color) const;
    // The text with its first baseline on `y`, starting at `x` or centred on it.
    void text(const QString &text, const PetFont &font, const QColor &color, double x, double y,
              bool centred = false) const;
    static double textWidth(const QString &text, const PetFont &font);

    static QPainterPath ellipse(double x, double y, double w, double h);
    static QPainterPath circle(double cx, double cy, double r);
    static QPainterPath rect(double x, double y, double w, double h);
    // Circular corners, the radius kept within half of either side.
    static QPainterPath roundedRect(double x, double y, double w, double h, double r);

private:
    PetSink *sink_;
    QTransform transform_;
    double opacity_ = 1;
};

// A colour from hue (degrees, any finite value), saturation and lightness (percent).
QColor petHSL(double h, double s, double l, double opacity = 1);

// The colour with its alpha multiplied by `factor`.
QColor petFaded(QColor color, double factor);

// A number as the path templates write it: plain decimal, C locale.
QString petNum(double value);

namespace PetAnim {
struct Key {
    double t, v;
};
// The table's value at `t`, linear or smoothstep between keys.
double kf(double t, std::span<const Key> table, bool eased);
inline double kf(double t, std::initializer_list<Key> table, bool eased)
{
    return kf(t, std::span<const Key>(table.begin(), table.size()), eased);
}
// An eased ping-pong from 0 to 1 and back, one swing per period, after `delay`.
double alt(double t, double period, double delay = 0);
// frac(x) = x - floor(x)
double frac(double x);
// Where `t` seconds stand in a cycle of `period` seconds, from 0 up to 1,
// reckoned in whole milliseconds: frames a whole number of periods apart stand
// at the same place exactly, and are the same picture.
double cycle(double t, double period);
// A breath over a cycle of `period` seconds: 0 at its ends and 1 halfway,
// eased like a cosine. The way down passes exactly the heights of the way up.
double breath(double t, double period);
} // namespace PetAnim

} // namespace ink

#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace ink {

// A blurred shadow drawn beneath a widget, outside its bounds, without taking
// any room in a layout: a sibling stacked just under the widget that follows its
// place, size and visibility. The shadow has the widget's rounded-rectangle shape.
class SoftShadow : public QWidget
{
    Q_OBJECT
public:
    explicit SoftShadow(QWidget *target);

    void setColor(const QColor &color);
    void setBlurRadius(qreal radius);
    void setOffset(const QPointF &offset);
    void setCornerRadius(qreal radius);
    // The transform the widget draws itself with: turned about its centre and scaled.
    void setRotation(qreal degrees);
    void setScale(qreal scale);
    void setOpacity(qreal opacity);

    // The blurred `shape` on a transparent canvas, tinted with `color`, for
    // views that draw a shadow themselves.
    static QImage render(const QSize &canvas, const QPainterPath &shape, qreal blurRadius, const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int margin() const;
    // The shadow on a canvas of `canvas` pixels, of a target of `box`.
    QImage renderAt(const QSize &canvas, const QSizeF &box) const;
    // How far in from each side of an upright shadow its rows and columns
    // start to repeat.
    int patchEdge() const;
    void follow();
    void invalidate();

    QPointer<QWidget> target_;
    QColor color_ = QColor(0, 0, 0, 60);
    qreal blurRadius_ = 8;
    QPointF offset_;
    qreal cornerRadius_ = 0;
    qreal rotation_ = 0;
    qreal scale_ = 1;
    qreal opacity_ = 1;
    QImage cache_; // the whole shadow, or for an upright one its corners and one middle row and column
    // A small upright shadow's pieces stretched out to its size, and what
    // they were drawn from.
    static constexpr int keptWholePixels = 400 * 400;
    struct Stretched {
        qint64 cache = 0; // the pieces' key
        qreal ratio = 0;
        int hints = 0;
        bool operator==(const Stretched &) const = default;
    };
    QImage stretched_;
    Stretched stretchedFrom_;
};

} // namespace ink

#pragma once

#include "write/w_kept_picture.h"

#include <QAbstractButton>
#include <functional>

namespace ink {

// A plain button of the counter dock, drawn by its owner in points and shown
// at the dock's scale: no chrome of its own, the whole frame clickable, its
// help text the tooltip and the accessible name.
class WDockButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Draws the face in a frame of `size` points; the painter is scaled.
    using Draw = std::function<void(QPainter &painter, const QSizeF &size)>;

    WDockButton(const QSizeF &points, Draw draw, QWidget *parent = nullptr);

    void setHelp(const QString &help);
    void setDraw(Draw draw);
    void setPoints(const QSizeF &points);
    QSizeF points() const { return points_; }
    void setScale(qreal scale);
    qreal scale() const { return scale_; }

    QSize sizeHint() const override;

    // A round button face: `symbol` centred on a panel-coloured circle with a
    // hairline, as the tuck and minimise buttons are drawn.
    static Draw roundFace(const QString &symbol, qreal symbolSize, QFont::Weight weight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF points_;
    Draw draw_;
    qreal scale_ = 1;
    // Counts the faces drawn: a new one for each new drawing, look, size or
    // scale, so that a paint names what it shows by the count alone.
    quint64 face_ = 0;
    WKeptPicture picture_;
};

} // namespace ink

/*
 * Paints a face supplied by the owner through a kept picture, so that an ordinary repaint copies
 * pixels instead of calling the owner's drawing again. The face count is the picture's only key: a
 * new drawing, frame, scale or look raises it, and the next paint then draws afresh. Any new state
 * that alters the face must raise the count too, or the old picture stays on screen.
 */
#include "write/w_dock_button.h"

#include "platform/symbol_icon.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <cmath>

namespace ink {

WDockButton::WDockButton(const QSizeF &points, Draw draw, QWidget *parent)
    : QAbstractButton(parent), points_(points), draw_(std::move(draw))
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(sizeHint());
    // Faces take their colours from the look.
    ScrPaint::followTheme(this, [this] { ++face_; });
}

void WDockButton::setHelp(const QString &help)
{
    setToolTip(help);
    setAccessibleName(help);
}

void WDockButton::setDraw(Draw draw)
{
    draw_ = std::move(draw);
    ++face_;
    update();
}

// The widget keeps its present size here: updateGeometry() only tells a layout that the size hint
// is new.
void WDockButton::setPoints(const QSizeF &points)
{
    if (points == points_)
        return;
    points_ = points;
    ++face_;
    updateGeometry();
    update();
}

void WDockButton::setScale(qreal scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    ++face_;
    updateGeometry();
    update();
}

QSize WDockButton::sizeHint() const
{
    // Rounded up so the scaled face is never cut: 26 points at a scale of 1.25 give 32.5, hence
    // 33.
    return QSize(int(std::ceil(points_.width() * scale_)), int(std::ceil(points_.height() * scale_)));
}

WDockButton::Draw WDockButton::roundFace(const QString &symbol, qreal symbolSize, QFont::Weight weight)
{
    return [symbol, symbolSize, weight](QPainter &p, const QSizeF &size) {
        const Theme &t = ThemeContext::current();
        // Half a point inside the frame, so the 1-point pen, centred on the edge, stays within it.
        const QRectF circle = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.line, 1));
        p.setBrush(t.panel);
        p.drawEllipse(circle);
        const qreal side = SymbolIcon::sideForFontSize(symbolSize);
        SymbolIcon::paint(p, QRectF(circle.center().x() - side / 2, circle.center().y() - side / 2, side, side),
                          symbol, t.muted, weight);
    };
}

void WDockButton::paintEvent(QPaintEvent *)
{
    if (!draw_)
        return;
    // Repainted with whatever moves beneath the dock: the face is kept.
    QPainter painter(this);
    picture_.draw(painter, size(), QString::number(face_), {},
                  [this](QPainter &p) {
                      p.scale(scale_, scale_);
                      draw_(p, points_);
                  });
}

} // namespace ink

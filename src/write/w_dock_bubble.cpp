#include "write/w_dock_bubble.h"

#include "theme/font_family.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ink {

namespace {

constexpr qreal padX = 13, padY = 9, radius = 16, smallRadius = 4;

QFont bubbleFont()
{
    return systemFont(13);
}

QRectF textBounds(const QString &text)
{
    return QFontMetricsF(bubbleFont())
        .boundingRect(QRectF(0, 0, WDockBubble::maxTextWidth, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text);
}

} // namespace

WDockBubble::WDockBubble(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dockBubble"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void WDockBubble::set(const QString &text, bool right, qreal scale)
{
    if (text == text_ && right == right_ && scale == scale_)
        return;
    text_ = text;
    right_ = right;
    scale_ = scale;
    setAccessibleName(text);
    resize(sizeHint());
    update();
}

QSizeF WDockBubble::bubbleSize() const
{
    const QRectF bounds = textBounds(text_);
    return {std::ceil(std::min(bounds.width(), maxTextWidth)) + 2 * padX, std::ceil(bounds.height()) + 2 * padY};
}

QPainterPath WDockBubble::shape() const
{
    const QRectF r(QPointF(0, 0), bubbleSize());
    // Corners clockwise from the top-left; the small one at the bottom on the dock's side.
    const qreal bottomRight = right_ ? smallRadius : radius;
    const qreal bottomLeft = right_ ? radius : smallRadius;
    QPainterPath path;
    path.moveTo(r.left() + radius, r.top());
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottomRight);
    path.arcTo(QRectF(r.right() - 2 * bottomRight, r.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0,
               -90);
    path.lineTo(r.left() + bottomLeft, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.closeSubpath();
    return path;
}

QSize WDockBubble::sizeHint() const
{
    const QSizeF bubble = bubbleSize();
    return QSize(int(std::ceil((bubble.width() + 2 * shadowRoom) * scale_)),
                 int(std::ceil((bubble.height() + 2 * shadowRoom) * scale_)));
}

void WDockBubble::paintEvent(QPaintEvent *)
{
    if (text_.isEmpty())
        return;
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale_, scale_);
    const QPainterPath outline = shape().translated(shadowRoom, shadowRoom);
    const QSizeF canvas(bubbleSize().width() + 2 * shadowRoom, bubbleSize().height() + 2 * shadowRoom);
    p.drawImage(QPointF(0, 4), SoftShadow::render(canvas.toSize(), outline, 9, QColor::fromRgbF(0, 0, 0, 0.1f)));
    p.fillPath(outline, t.paper);
    p.strokePath(outline, QPen(t.line, 1));
    p.setPen(t.ink);
    p.setFont(bubbleFont());
    const QRectF box = outline.boundingRect().adjusted(padX, padY, -padX, -padY);
    p.drawText(box.adjusted(0, 0, 1, 1), Qt::AlignLeft | Qt::TextWordWrap, text_);
}

} // namespace ink

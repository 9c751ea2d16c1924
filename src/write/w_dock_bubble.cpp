/*
 * Draws a text bubble that grows and fades in from its bottom corner on the dock's side. set()
 * stores the text, side and scale and resizes the widget; the sizes come from textLayout(), which
 * wraps the text again only for a new text or font. showEvent() starts the entrance spring, and
 * each of its steps repaints through paintEvent(), whose key decides whether paintBubble() has to
 * draw again.
 */
#include "write/w_dock_bubble.h"

#include "platform/system_appearance.h"
#include "theme/font_family.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"
#include "theme/spring.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr qreal padX = 13, padY = 9, radius = 16, smallRadius = 4;

QFont bubbleFont()
{
    return systemFont(13);
}

constexpr qreal lineGap = 2;

// The text wrapped at the bubble's widest, its lines 2 points further apart
// than the font's own spacing; the layout's bounds give the text's size.
void layOut(QTextLayout &layout)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setFont(bubbleFont());
    const qreal spacing = QFontMetricsF(bubbleFont()).lineSpacing() + lineGap;
    layout.beginLayout();
    qreal y = 0;
    // Each line needs its width before the next createLine(), which goes on where this one ended.
    // With a spacing of 18 the lines stand at 0, 18 and 36.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(WDockBubble::maxTextWidth);
        line.setPosition(QPointF(0, y));
        y += spacing;
    }
    layout.endLayout();
}

QSizeF textSize(const QTextLayout &layout)
{
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    const int lines = layout.lineCount();
    const qreal height = lines == 0 ? 0 : layout.lineAt(lines - 1).rect().bottom();
    return {width, height};
}

} // namespace

WDockBubble::WDockBubble(QWidget *parent) : QWidget(parent), enter_(new SpringValue(0.3, 0.6, this))
{
    enter_->jump(1);
    connect(enter_, &SpringValue::changed, this, qOverload<>(&QWidget::update));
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
    // The outline depends on right_ too, while textLayout() notices only a new text or font, so
    // the shadow is dropped here.
    shadow_ = QImage();
    resize(sizeHint());
    update();
}

const QTextLayout &WDockBubble::textLayout() const
{
    const QFont font = bubbleFont();
    // The font is compared as well, because another system font gives the same text another size,
    // and with it another shadow.
    if (layout_.text() != text_ || layoutFont_ != font) {
        layout_.setText(text_);
        layOut(layout_);
        layoutFont_ = font;
        shadow_ = QImage();
    }
    return layout_;
}

QSizeF WDockBubble::bubbleSize() const
{
    const QSizeF text = textSize(textLayout());
    // A text of 100.3 by 34 points gives 101 + 26 by 34 + 18, that is 127 by 52. WordWrap does not
    // break inside a long word, so the width is capped.
    return {std::ceil(std::min(text.width(), maxTextWidth)) + 2 * padX, std::ceil(text.height()) + 2 * padY};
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
    // Qt measures angles anticlockwise from the right, so a sweep of -90 turns clockwise: here
    // from the top at 90 to the right at 0.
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

double WDockBubble::entered() const
{
    return enter_->value();
}

bool WDockBubble::entering() const
{
    return enter_->moving();
}

void WDockBubble::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (SystemAppearance::shared().reduceMotion()) {
        enter_->jump(1);
        return;
    }
    // The spring may still rest at 1 from the constructor or the last entrance, so it goes back to
    // 0 first.
    enter_->jump(0);
    enter_->setTarget(1);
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
    // Whatever paintBubble() reads has to be in this key, or a change to it would leave the kept
    // picture standing.
    QStringList look{text_, bubbleFont().key(), QString::number(right_), QString::number(scale_),
                     QString::number(enter_->value())};
    for (const QColor &color : {t.paper, t.line, t.ink})
        look << QString::number(color.rgba());
    QPainter p(this);
    picture_.draw(p, size(), look.join(QLatin1Char(' ')), {}, [this](QPainter &q) { paintBubble(q); });
}

void WDockBubble::paintBubble(QPainter &p) const
{
    const Theme &t = ThemeContext::current();
    p.scale(scale_, scale_);
    const double entered = enter_->value();
    // Only the opacity is clamped. A spring value past 1 still shows in the size: 1.1 gives 0.6 +
    // 0.44 = 1.04.
    p.setOpacity(std::clamp(entered, 0.0, 1.0));
    const QPointF anchor(shadowRoom + (right_ ? bubbleSize().width() : 0), shadowRoom + bubbleSize().height());
    const qreal grow = 0.6 + 0.4 * entered;
    // Moving the anchor to the origin, scaling and moving back keeps that corner fixed while the
    // bubble grows.
    p.translate(anchor);
    p.scale(grow, grow);
    p.translate(-anchor);
    const QPainterPath outline = shape().translated(shadowRoom, shadowRoom);
    const QTextLayout &text = textLayout();
    if (shadow_.isNull()) {
        const QSizeF canvas(bubbleSize().width() + 2 * shadowRoom, bubbleSize().height() + 2 * shadowRoom);
        shadow_ = SoftShadow::render(canvas.toSize(), outline, 9, QColor::fromRgbF(0, 0, 0, 0.1f));
    }
    p.drawImage(QPointF(0, 4), shadow_);
    p.fillPath(outline, t.paper);
    p.strokePath(outline, QPen(t.line, 1));
    p.setPen(t.ink);
    text.draw(&p, outline.boundingRect().topLeft() + QPointF(padX, padY));
}

} // namespace ink

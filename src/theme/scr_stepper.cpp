/*
 * Shows a bound whole number as an optional label with a pair of arrows at the right end, and
 * steps it by mouse or keyboard. The number is read from the binding whenever it is needed, so no
 * copy can go stale. Both kinds of input go through one stepping method, which holds the result
 * within the range and then asks for a new layout and a repaint. Size hint, painting and hit test
 * share the same padding and arrow measures, so they must change together.
 */
#include "theme/scr_stepper.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/paper_card.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int arrowsWidth = 15;
constexpr int arrowsHeight = 22;
constexpr int labelGap = 8;

QFont labelFont()
{
    return systemFont(14);
}

// Draws an open arrowhead about the centre of the given half. As y grows downwards, a negative dy
// puts the tip 1.8 above the centre and the two ends 1.8 below it.
void paintChevron(QPainter &p, const QRectF &half, bool up, const QColor &color)
{
    const QPointF c = half.center();
    QPainterPath path;
    const qreal dx = 3, dy = up ? -1.8 : 1.8;
    path.moveTo(c.x() - dx, c.y() - dy);
    path.lineTo(c.x(), c.y() + dy);
    path.lineTo(c.x() + dx, c.y() - dy);
    QPen pen(color, 1.4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.strokePath(path, pen);
}
} // namespace

ScrStepper::ScrStepper(ScrBinding<qint64> value, qint64 minimum, qint64 maximum, qint64 step, QWidget *parent)
    : QWidget(parent), value_(std::move(value)), minimum_(minimum), maximum_(maximum), step_(step)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ScrPaint::followTheme(this);
}

void ScrStepper::setLabel(std::function<QString(qint64)> label)
{
    label_ = std::move(label);
    refresh();
}

void ScrStepper::setBoxed(bool boxed)
{
    boxed_ = boxed;
    refresh();
}

QString ScrStepper::labelText() const
{
    // Calling an empty std::function throws, hence the test.
    return label_ ? label_(value_.get()) : QString();
}

bool ScrStepper::canStepUp() const
{
    return value_.get() < maximum_;
}

bool ScrStepper::canStepDown() const
{
    return value_.get() > minimum_;
}

// Only the sign of the direction counts. A value beyond one limit can still move towards the
// range.
void ScrStepper::stepBy(int direction)
{
    const bool can = direction > 0 ? canStepUp() : canStepDown();
    if (direction == 0 || !can)
        return;
    // A value shown from outside the range steps back into it.
    const qint64 next = value_.get() + (direction > 0 ? step_ : -step_);
    // With a range of 1 to 10 and a step of 5, going up from 8 gives 13, held to 10; going down
    // from 50 gives 45, also held to 10. The minimum must not exceed the maximum, which std::clamp
    // requires.
    value_.set(std::clamp<qint64>(next, minimum_, maximum_));
    refresh();
}

void ScrStepper::refresh()
{
    // The label's width can change with the value, so a repaint alone could leave the text without
    // room.
    updateGeometry();
    update();
}

QMargins ScrStepper::padding() const
{
    return boxed_ ? QMargins(10, 4, 10, 4) : QMargins();
}

QSize ScrStepper::sizeHint() const
{
    const QMargins pad = padding();
    const QString text = labelText();
    // A boxed stepper with a label 40 wide asks for 15 + 40 + 8 + 20 = 83; without text the gap
    // goes too.
    int width = arrowsWidth;
    if (!text.isEmpty())
        width += QFontMetrics(labelFont()).horizontalAdvance(text) + labelGap;
    const int height = std::max(arrowsHeight, QFontMetrics(labelFont()).height());
    return QSize(width + pad.left() + pad.right(), height + pad.top() + pad.bottom());
}

// Right-aligned inside the padding and centred in the height that is left: boxed at 100 by 30, the
// arrows start at x = 75, y = 4.
QRect ScrStepper::arrowsRect() const
{
    const QMargins pad = padding();
    const int inner = height() - pad.top() - pad.bottom();
    return QRect(width() - pad.right() - arrowsWidth, pad.top() + (inner - arrowsHeight) / 2,
                 arrowsWidth, arrowsHeight);
}

void ScrStepper::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (boxed_)
        paintPaperCard(p, rect(), 7, t);

    const QString text = labelText();
    if (!text.isEmpty()) {
        p.setFont(labelFont());
        p.setPen(t.ink);
        const QMargins pad = padding();
        p.drawText(QRect(pad.left(), 0, arrowsRect().left() - labelGap - pad.left(), height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    const QRectF arrows = arrowsRect();
    paintPaperCard(p, arrows, 5, t);
    const QRectF upper(arrows.left(), arrows.top(), arrows.width(), arrows.height() / 2);
    const QRectF lower(arrows.left(), upper.bottom(), arrows.width(), arrows.height() / 2);
    p.fillRect(QRectF(arrows.left() + 3, upper.bottom() - 0.5, arrows.width() - 6, 1), t.line);
    paintChevron(p, upper, true, canStepUp() ? t.ink : withOpacity(t.muted, 0.5));
    paintChevron(p, lower, false, canStepDown() ? t.ink : withOpacity(t.muted, 0.5));
}

void ScrStepper::mousePressEvent(QMouseEvent *event)
{
    const QRect arrows = arrowsRect();
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !arrows.contains(pos))
        return;
    stepBy(pos.y() < arrows.center().y() ? 1 : -1);
}

// Up and Down are consumed even at a limit, where the step does nothing; other keys go to the base
// class.
void ScrStepper::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        stepBy(1);
    else if (event->key() == Qt::Key_Down)
        stepBy(-1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace ink

/*
 * Draws a row of labelled segments and writes the picked one's value through a binding. The
 * selection is not stored here: painting and the arrow keys compare the options with what the
 * binding holds at that moment. Size hint, hit test, dividers and painting all derive from one
 * geometry method, worked out afresh on each call. Clicks and arrow keys end in the same picking
 * step, which refuses disabled options.
 */
#include "theme/scr_segmented.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int padX = 10;
constexpr int divider = 1;
constexpr qreal radius = 7;
constexpr qreal disabledOpacity = 0.4;

QFont labelFont()
{
    return systemFont(12.5, QFont::Medium);
}
} // namespace

ScrSegmented::ScrSegmented(QList<Option> options, ScrBinding<QString> selection, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), selection_(std::move(selection))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setProperty("focusRingRadius", radius);
    ScrPaint::followTheme(this);
}

void ScrSegmented::setOptions(QList<Option> options)
{
    options_ = std::move(options);
    // The size policy is fixed, so the hint is the size: new labels need a new layout pass as well
    // as a repaint.
    updateGeometry();
    update();
}

void ScrSegmented::setVerticalPadding(int padding)
{
    padY_ = padding;
    updateGeometry();
    update();
}

QString ScrSegmented::helpAt(const QPoint &pos) const
{
    const int index = segmentAt(pos);
    if (index < 0)
        return {};
    const Option &option = options_[index];
    return option.help.isEmpty() ? option.label : option.help;
}

// An index out of range gives false. Options that share a value are selected together.
bool ScrSegmented::isSelected(int index) const
{
    return index >= 0 && index < options_.size() && options_[index].value == selection_.get();
}

// Lays the segments out from x = 0 with a gap of one divider between neighbours. Labels 30 and 40
// wide give a rect at 0, 50 wide, and one at 51, 60 wide, which leaves x = 50 for the divider.
QList<QRect> ScrSegmented::segmentRects() const
{
    const QFontMetrics fm(labelFont());
    const int height = fm.height() + 2 * padY_;
    QList<QRect> out;
    int x = 0;
    for (const Option &option : options_) {
        if (!out.isEmpty())
            x += divider;
        const int width = fm.horizontalAdvance(option.label) + 2 * padX;
        out.append(QRect(x, 0, width, height));
        x += width;
    }
    return out;
}

QList<QRect> ScrSegmented::dividerRects() const
{
    const QList<QRect> segments = segmentRects();
    QList<QRect> out;
    for (qsizetype i = 1; i < segments.size(); ++i)
        out.append(QRect(segments[i].left() - divider, 0, divider, segments[i].height()));
    return out;
}

QSize ScrSegmented::sizeHint() const
{
    const QList<QRect> segments = segmentRects();
    if (segments.isEmpty())
        return QSize(0, QFontMetrics(labelFont()).height() + 2 * padY_);
    // QRect::right() is the last pixel inside, hence the + 1: a last segment at 51, 60 wide, ends
    // at 110 and the row is 111 wide.
    return QSize(segments.last().right() + 1, segments.last().height());
}

int ScrSegmented::segmentAt(const QPoint &pos) const
{
    const QList<QRect> segments = segmentRects();
    for (qsizetype i = 0; i < segments.size(); ++i)
        if (segments[i].contains(pos))
            return int(i);
    return -1;
}

void ScrSegmented::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton ? segmentAt(event->position().toPoint()) : -1;
}

// Press and release must land on the same segment, so dragging off it before letting go cancels
// the click.
void ScrSegmented::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = segmentAt(event->position().toPoint());
    const bool same = event->button() == Qt::LeftButton && index >= 0 && index == pressed_;
    pressed_ = -1;
    if (same)
        pick(index);
}

// The index must be in range; the callers see to that.
void ScrSegmented::pick(int index)
{
    if (!options_[index].enabled)
        return;
    // Written also when it is the value already chosen.
    selection_.set(options_[index].value);
    update();
}

// Left and Right pick the neighbouring segment that can be picked; past the
// last one that way they go on to what holds the control.
void ScrSegmented::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || options_.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected this stays -1: Right then starts at 0, while Left starts at -2 and
    // goes straight to ignore().
    int current = -1;
    for (int i = 0; i < options_.size(); ++i)
        if (isSelected(i))
            current = i;
    // Disabled options are stepped over: with 0 chosen and 1 disabled, Right tries 1 and picks 2.
    for (int i = current + step; i >= 0 && i < options_.size(); i += step) {
        if (options_[i].enabled) {
            pick(i);
            return;
        }
    }
    event->ignore();
}

bool ScrSegmented::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The segment's rect goes along with the text, so that Qt hides the tooltip once the
        // cursor leaves that segment.
        const QString text = helpAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this, segmentRects().value(segmentAt(help->pos())));
        return true;
    }
    return QWidget::event(event);
}

void ScrSegmented::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QRect> segments = segmentRects();
    if (segments.isEmpty())
        return;
    const QRectF whole(0, 0, segments.last().right() + 1, segments.last().height());
    QPainterPath clip;
    clip.addRoundedRect(whole, radius, radius);
    // The clip rounds the outer corners of the square fills. It is dropped again before the
    // border, which it would otherwise cut along its outer edge.
    p.save();
    p.setClipPath(clip);
    p.setFont(labelFont());
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const bool selected = isSelected(int(i));
        p.setOpacity(options_[i].enabled ? 1 : disabledOpacity);
        p.fillRect(segments[i], selected ? t.ink : t.paper);
        p.setPen(selected ? t.paper : t.muted);
        p.drawText(segments[i], Qt::AlignCenter, options_[i].label);
    }
    // The opacity is still that of the last segment, which would fade the dividers if it is
    // disabled.
    p.setOpacity(1);
    for (const QRect &line : dividerRects())
        p.fillRect(line, t.line);
    p.restore();
    ScrPaint::roundedBox(p, whole, radius, Qt::NoBrush, t.line);
}

} // namespace ink

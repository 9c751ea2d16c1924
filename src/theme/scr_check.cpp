/*
 * Draws a check box row whose state is read through the isOn_ binding, with Qt's own checked flag
 * kept as a mirror of it. A click makes QAbstractButton call nextCheckState(), which writes
 * through the binding and copies back what it then reads; a change made elsewhere arrives through
 * refresh(). The texts are child labels in a layout, while paintEvent() draws only the box, in the
 * margin kept free for it.
 */
#include "theme/scr_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int box = 14;
constexpr int boxGap = 7;
} // namespace

ScrCheck::ScrCheck(const QString &label, const QString &help, ScrBinding<bool> isOn, QWidget *parent)
    : QAbstractButton(parent), label_(new QLabel(label)), isOn_(std::move(isOn))
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    // The margin of 14 + 7 = 21 is the only thing that keeps the texts clear of the painted box.
    row->setContentsMargins(box + boxGap, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setSpacing(1);
    row->addLayout(column, 1);

    label_->setTextFormat(Qt::PlainText);
    label_->setFont(systemFont(14, QFont::DemiBold));
    column->addWidget(label_);
    if (!help.isEmpty()) {
        help_ = new QLabel(help);
        help_->setTextFormat(Qt::PlainText);
        help_->setWordWrap(true);
        help_->setFont(systemFont(12.5));
        column->addWidget(help_);
    }
    // Checkable so that assistive technology reads it as a check box; the
    // bound value stays the one truth (see nextCheckState).
    setCheckable(true);
    setChecked(isOn_.get());
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(label_, t.ink);
        if (help_)
            ScrPaint::setTextColor(help_, t.muted);
    });
}

void ScrCheck::nextCheckState()
{
    isOn_.set(!isOn_.get());
    // The value is read back instead of assumed: if the setter refuses the change, the check mark
    // stays as it was.
    setChecked(isOn_.get());
}

void ScrCheck::refresh()
{
    setChecked(isOn_.get());
    update();
}

QRect ScrCheck::boxRect() const
{
    // Level with the middle of the label's first line.
    const int line = label_->sizeHint().height();
    return QRect(0, label_->y() + (line - box) / 2, box, box);
}

void ScrCheck::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = boxRect();
    if (!isOn()) {
        ScrPaint::roundedBox(p, frame, 3.5, t.paper, t.muted);
        return;
    }
    ScrPaint::roundedBox(p, frame, 3.5, t.accent, t.accent);
    QPainterPath tick;
    // These offsets fit a box of 14; they do not scale, so a change of `box` needs new ones.
    tick.moveTo(frame.left() + 3.2, frame.top() + 7.2);
    tick.lineTo(frame.left() + 5.9, frame.top() + 10);
    tick.lineTo(frame.left() + 10.8, frame.top() + 4.2);
    QPen pen(t.accentInk, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.strokePath(tick, pen);
}

} // namespace ink

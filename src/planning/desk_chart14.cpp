/*
 * Draws the bar chart and answers hover questions about it, both in the same fixed design space.
 * setProject() takes a snapshot of the days and the goal, paintEvent() scales the painter and
 * draws from it, and helpAt() goes the other way, from a widget point back to a day. Bar heights
 * and the goal line come from DeskFigures.
 */
#include "planning/desk_chart14.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "platform/clock.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr double side = 4;
// The same 108 is written into DeskFigures::goalY(); if they differed, the goal line would no
// longer match the bars.
constexpr double baseline = 108;
constexpr double labelLine = 124;
// (420 - 8) / 14, about 29.43 units for each day.
constexpr double slot = (DeskChart14::designWidth - 2 * side) / 14;

} // namespace

DeskChart14::DeskChart14(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(QStringLiteral("Words written per day over the last 14 days"));
    ScrPaint::followTheme(this);
}

// The clock is read here and not while painting, so after midnight the chart keeps its old days
// until this is called again.
void DeskChart14::setProject(const Project &project, qint64 goal)
{
    days_ = DeskFigures::chartDays(project, Clock::now());
    goal_ = goal;
    setAccessibleDescription(DeskFigures::chartDescription(days_));
    update();
}

int DeskChart14::heightForWidth(int width) const
{
    return int(std::lround(width * designHeight / designWidth));
}

QSize DeskChart14::sizeHint() const
{
    return QSize(int(designWidth), int(designHeight));
}

// Undoes the scaling and the side margin, then divides by the slot width. At 840 wide the scale is
// 2, so x = 70 becomes 35 - 4 = 31, which lies in slot 1. The height of the point plays no part,
// and before setProject() there are no days to tell of.
QString DeskChart14::helpAt(QPointF point) const
{
    const double f = width() / designWidth;
    const double x = point.x() / f - side;
    if (x < 0 || x >= 14 * slot || days_.size() != 14)
        return {};
    return DeskFigures::chartHelp(days_[int(x / slot)]);
}

bool DeskChart14::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = helpAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void DeskChart14::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double f = width() / designWidth;
    p.scale(f, f);

    p.setPen(QPen(t.line, 1));
    p.drawLine(QPointF(side, baseline), QPointF(designWidth - side, baseline));

    // One top serves the bars and the goal line, so that they can be compared by eye.
    const double top = DeskFigures::chartTop(days_, goal_);
    const QFont small = systemFont(10);
    p.setFont(small);
    const QFontMetricsF fm(small);
    for (qsizetype i = 0; i < days_.size(); ++i) {
        const qint64 words = days_[i].words;
        const double h = DeskFigures::barHeight(words, top);
        // The bar takes 64% of its slot with 18% free on either side.
        const QRectF bar(side + i * slot + 0.18 * slot, baseline - h, 0.64 * slot, h);
        p.setPen(Qt::NoPen);
        p.setBrush(words > 0 ? t.accent : t.line);
        p.drawRoundedRect(bar, 1.5, 1.5);
        // Three labels only, on the first, seventh and last day, each centred under its bar.
        if (i == 0 || i == 6 || i == 13) {
            const QString label = i == 13 ? QStringLiteral("Today") : DeskFigures::shortDay(days_[i].date);
            const double centre = side + i * slot + slot / 2;
            const double w = fm.horizontalAdvance(label);
            p.setPen(t.muted);
            p.drawText(QPointF(centre - w / 2, labelLine - fm.descent()), label);
        }
    }
    if (goal_ > 0) {
        const double y = DeskFigures::goalY(goal_, top);
        QPen dashed(QColor::fromRgbF(t.ink.redF(), t.ink.greenF(), t.ink.blueF(), 0.45f), 1);
        dashed.setDashPattern({3, 3});
        // Dashes are 3 long with gaps of 3, in pen widths. Qt's default square cap would lengthen
        // each dash by half a width at both ends and shrink the gaps to 2.
        dashed.setCapStyle(Qt::FlatCap);
        p.setPen(dashed);
        p.drawLine(QPointF(side, y), QPointF(designWidth - side, y));
        const QString label = QStringLiteral("goal ") + fmt(goal_);
        p.setPen(t.muted);
        p.drawText(QPointF(designWidth - side - fm.horizontalAdvance(label), y - 4 - fm.descent()), label);
    }
}

} // namespace ink

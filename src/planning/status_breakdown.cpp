/*
 * Fills a panel with a painted bar, a wrapping legend of five rows and a matching accessible
 * description, all drawn from the counts setProject stores. The bar keeps no figures: on each
 * repaint it calls back into segments(), which turns the stored counts into rectangles for the
 * bar's current size. Colours come from the current theme at paint time for the bar, and are set
 * again on the labels by a theme callback.
 */
#include "planning/status_breakdown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/scr_flow.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

class StatusBar : public QWidget
{
public:
    // Fixed at 10 pixels high, so only the width changes with the layout and with it the scale of
    // the segments.
    explicit StatusBar(const StatusBreakdown *owner)
        : owner_(owner)
    {
        setFixedHeight(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The clip rounds the ends with a radius of half the height, so square segments need no
        // rounding of their own. The line colour fills the whole bar first and stays visible
        // wherever no segment lies.
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setClipPath(capsule);
        p.fillRect(rect(), t.line);
        for (const StatusBreakdown::Segment &segment : owner_->segments())
            p.fillRect(segment.rect, t.statusColor(segment.status));
    }

private:
    const StatusBreakdown *owner_;
};

} // namespace

StatusBreakdown::StatusBreakdown(QWidget *parent)
    : DeskPanel(20, 10, parent)
{
    column()->addWidget(new Eyebrow(QStringLiteral("Scenes by status")));
    bar_ = new StatusBar(this);
    column()->addWidget(bar_);
    auto *legend = new QWidget;
    auto *flow = new ScrFlow(14, 6, legend);
    for (int i = 0; i < 5; ++i) {
        auto *item = new QWidget;
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto *dot = new QLabel(QStringLiteral("●"));
        dot->setFont(systemFont(12));
        row->addWidget(dot);
        dots_.append(dot);
        auto *text = new QLabel;
        text->setFont(systemFont(12));
        row->addWidget(text);
        flow->addWidget(item);
        legend_.append(text);
    }
    column()->addWidget(legend);
    setAccessibleName(QStringLiteral("Scenes by status"));
    // The theme can change before any project is set; the check against counts_ leaves the dots
    // alone until their statuses are known.
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        for (qsizetype i = 0; i < legend_.size(); ++i) {
            ScrPaint::setTextColor(legend_[i], t.muted);
            if (i < counts_.size())
                ScrPaint::setTextColor(dots_[i], t.statusColor(counts_[i].status));
        }
    });
}

// Row i of the legend shows counts_[i], so there may be no more counts than the five rows built in
// the constructor.
void StatusBreakdown::setProject(const Project &project)
{
    counts_ = DeskFigures::statusCounts(project);
    base_ = DeskFigures::statusBase(project);
    QStringList spoken;
    const Theme &t = ThemeContext::current();
    for (qsizetype i = 0; i < counts_.size(); ++i) {
        legend_[i]->setText(DeskFigures::statusLegend(counts_[i]));
        ScrPaint::setTextColor(dots_[i], t.statusColor(counts_[i].status));
        spoken.append(legend_[i]->text());
    }
    setAccessibleDescription(spoken.join(QStringLiteral(", ")));
    // The bar reads the new counts only when it paints, so it has to be asked to.
    bar_->update();
}

QList<StatusBreakdown::Segment> StatusBreakdown::segments() const
{
    QList<Segment> out;
    qreal x = 0;
    const qreal width = bar_->width();
    for (const DeskFigures::StatusCount &count : counts_) {
        // A status without scenes gets no segment, though its legend row stays.
        if (count.count < 1)
            continue;
        // With a bar 200 wide, base_ 4 and counts 3, 0 and 1, the segments are 150 wide at x 0 and
        // 50 wide at x 150.
        const qreal w = width * double(count.count) / double(base_);
        out.append({QRectF(x, 0, w, bar_->height()), count.status});
        x += w;
    }
    return out;
}

QStringList StatusBreakdown::legend() const
{
    QStringList out;
    for (QLabel *label : legend_)
        out.append(label->text());
    return out;
}

} // namespace ink

/*
 * Lays out a part divider's row and keeps it in step with the project. The constructor builds the
 * labels, title field and buttons once, and setPart then fills them, so one row can show a changed
 * divider without being rebuilt. Clicks don't alter the widgets here: they edit the store through
 * PlanRowKit, and the row shows the outcome at the next setPart. The flow's margins and the panel
 * drawn in paintEvent use the same bleed and shadow room, so a change to one needs the other.
 */
#include "planning/plan_part_row.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "planning/plan_card_item.h"
#include "planning/plan_chapter_section.h"
#include "planning/plan_row_kit.h"
#include "planning/plan_text.h"
#include "planning/plan_title_field.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/scr_flow.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// A label with room above it, as the row's items sit lower than the title.

QWidget *buttonRow(const QList<QWidget *> &buttons, int top)
{
    // Adding the buttons to a layout installed on this widget makes them its children, so they
    // live and die with it.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, top, 0, 0);
    layout->setSpacing(0);
    for (QWidget *button : buttons)
        layout->addWidget(button);
    return row;
}

} // namespace

PlanPartRow::PlanPartRow(Store &store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    label_ = PlanRowKit::label(fontFamily(QStringLiteral("Special Elite"), 14, false, false), 6, 0.7);
    title_ = new PlanTitleField(store, QStringLiteral("Part title"),
                                fontFamily(QStringLiteral("Special Elite"), 24, false, false), 360);
    counts_ = PlanRowKit::label(systemFont(12), 8);
    up_ = new ScrIconButton(QStringLiteral("arrow.up"), QStringLiteral("Move part up"));
    down_ = new ScrIconButton(QStringLiteral("arrow.down"), QStringLiteral("Move part down"));
    remove_ = new ScrIconButton(QStringLiteral("trash"), QStringLiteral("Remove part (its chapters stay)"));

    auto *flow = new ScrFlow(14, 8, this);
    // The panel is painted `bleed` in from each side and 16 short of the bottom, so these margins
    // leave 16 beside the content and 14 above and below it, measured from the panel.
    flow->setContentsMargins(PlanCardItem::bleed + 16, 14, PlanCardItem::bleed + 16,
                             14 + PlanChapterSection::shadowRoom);
    flow->addWidget(label_);
    flow->addWidget(title_);
    flow->addWidget(counts_);
    flow->addWidget(buttonRow({up_, down_, remove_}, 2));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // The id goes in as a function because partId_ is still empty here; setPart fills it later.
    PlanRowKit::wireMoves(store_, up_, down_, [this] { return partId_; });
    connect(remove_, &QAbstractButton::clicked, this,
            [this] { PlanRowKit::remove(store_, partId_, QStringLiteral("Part removed. Its chapters are still here.")); });
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(label_, t.accent);
        ScrPaint::setTextColor(counts_, t.muted);
    });
}

void PlanPartRow::setPart(const Project &project, const Chapter &part)
{
    partId_ = part.id;
    // A divider for which the project gives no number reads "PART ONE".
    const QString label = PlanText::partLabel(project.partNumber(part.id).value_or(1));
    if (label_->text() != label)
        label_->setText(label);
    title_->setEntry(part.id, part.title);
    const QString counts = PlanText::partCounts(project, part.id);
    if (counts_->text() != counts)
        counts_->setText(counts);
}

void PlanPartRow::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int bleed = PlanCardItem::bleed;
    // The panel stops shadowRoom above the widget's bottom edge: a row 80 high gets a panel 64
    // high.
    ScrPaint::roundedBox(p, QRectF(rect().adjusted(bleed, 0, -bleed, -PlanChapterSection::shadowRoom)), 10,
                         t.panel, t.line, 1);
}

} // namespace ink

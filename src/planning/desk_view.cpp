/*
 * Assembles a novel's home page and keeps it in step with the store. The constructor builds the
 * widgets once, connects to libraryChanged and calls refresh(), which hands the current project to
 * each part in place. The header is the exception: it is built anew when one of its texts changes,
 * while its buttons are carried over from the old one. Since a new header would come last in the
 * tab order, leadWithTheHeader() then puts the buttons back before the title page and the side
 * column.
 */
#include "planning/desk_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "planning/desk_chart14.h"
#include "planning/desk_figures.h"
#include "planning/desk_inspiration.h"
#include "planning/desk_panel.h"
#include "planning/desk_stats.h"
#include "planning/desk_title_page.h"
#include "planning/status_breakdown.h"
#include "platform/clock.h"
#include "store/store.h"
#include "theme/column_pair_layout.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/paper_shadow_pane.h"
#include "theme/styled_button.h"
#include "theme/view_header.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {
constexpr qreal maxWidth = 1120;
// Room kept at the sides and below the columns so that the sheet's shadow is not cut off. The
// header is inset by the same amount to line up with the columns.
constexpr int bleed = PaperShadow::reach;
} // namespace

std::optional<QString> DeskView::paceText(const Project &project, const QDateTime &now)
{
    return DeskFigures::paceText(project, now);
}

// The page is made wider by the bleed on both sides and the margins take it back, so the content
// itself is at most 1120 wide.
DeskView::DeskView(Store &store, QWidget *parent)
    : Page(maxWidth + 2 * bleed, parent), store_(store)
{
    setObjectName(QStringLiteral("deskView"));
    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);

    // The buttons live in a widget of their own because they outlast the headers they are shown
    // in.
    trailing_ = new QWidget;
    auto *buttons = new QHBoxLayout(trailing_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    StyledButton *plan = KRButtonStyle::make(QStringLiteral("Plan"), false, false);
    plan->setSymbol(QStringLiteral("square.grid.3x2"));
    connect(plan, &QPushButton::clicked, this, [this] { store_.go(AppView::plan); });
    buttons->addWidget(plan, 0, Qt::AlignVCenter);
    StyledButton *write = KRButtonStyle::make(QStringLiteral("Keep writing"), true, false);
    write->setSymbol(QStringLiteral("pencil.line"));
    connect(write, &QPushButton::clicked, this, [this] { store_.go(AppView::write); });
    buttons->addWidget(write, 0, Qt::AlignVCenter);
    trailing_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *pane = new PaperShadowPane;
    columns_ = pane;
    auto *layout = new ScrTwoColumn(760, 1.15, 24, pane);
    layout->setContentsMargins(bleed, 0, bleed, bleed);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    pane->setSizePolicy(policy);
    titlePage_ = new DeskTitlePage(store_);
    layout->addWidget(titlePage_);
    pane->addSheet(titlePage_, 3);

    auto *side = new QWidget;
    auto *right = new QVBoxLayout(side);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(18);
    stats_ = new DeskStats;
    right->addWidget(stats_);
    pace_ = new WrappedText(QString(), systemFont(14), &Theme::muted);
    right->addWidget(pace_);
    inspiration_ = new DeskInspiration(store_);
    right->addWidget(inspiration_);
    auto *chartPanel = new DeskPanel(20, 10);
    chartPanel->column()->addWidget(new Eyebrow(QStringLiteral("Last 14 days")));
    chart_ = new DeskChart14;
    chartPanel->column()->addWidget(chart_);
    right->addWidget(chartPanel);
    statuses_ = new StatusBreakdown;
    right->addWidget(statuses_);
    right->addStretch();
    layout->addWidget(side);
    column->addWidget(pane);
    addWidget(content_);

    connect(&store_, &Store::libraryChanged, this, &DeskView::refresh);
    // The first fill comes last, since it touches all the widgets created above.
    refresh();
}

void DeskView::setHeader(const Project &project)
{
    // The order matters: eyebrow(), title() and subtitle() read these texts by index.
    const QStringList texts = {
        project.example.value_or(false) ? QStringLiteral("Example novel · Desk") : QStringLiteral("Desk"),
        project.title.isEmpty() ? QStringLiteral("Untitled") : project.title,
        project.logline.isEmpty() ? QStringLiteral("Give your novel a one-sentence logline below.") : project.logline,
    };
    // Typing in the synopsis also brings a refresh but leaves these texts alone, so the header is
    // kept and the focus order is not rebuilt.
    if (texts == headerTexts_)
        return;
    headerTexts_ = texts;
    auto *column = static_cast<QVBoxLayout *>(content_->layout());
    ViewHeader *old = header_;
    // The buttons are taken out of the old header first; as its children they would be destroyed
    // along with it below.
    if (old)
        trailing_->setParent(nullptr);
    header_ = new ViewHeader(texts[0], texts[1], texts[2], trailing_);
    auto *holder = new QWidget;
    auto *inset = new QVBoxLayout(holder);
    inset->setContentsMargins(bleed, 0, bleed, 0);
    inset->addWidget(header_);
    if (old) {
        // The header's parent is the holder whose layout it was added to, so deleting that holder
        // removes the old header too.
        QWidget *oldHolder = old->parentWidget();
        column->replaceWidget(oldHolder, holder);
        delete oldHolder;
    } else {
        // On the first call the columns are already in the layout, so the header has to be
        // inserted above them.
        column->insertWidget(0, holder);
    }
    leadWithTheHeader();
}

void DeskView::showEvent(QShowEvent *event)
{
    // The chain is put right where the page sits in its window, which it
    // may only have joined after its header was placed.
    leadWithTheHeader();
    Page::showEvent(event);
}

// A header placed anew joins the focus chain last; Tab meets its buttons
// before the page beneath, after whatever precedes the page in the window.
void DeskView::leadWithTheHeader()
{
    // The wanted order is collected in full before any of it is applied, because setTabOrder
    // changes the very chain that the loop below walks.
    QList<QWidget *> order;
    for (QWidget *button : trailing_->findChildren<QWidget *>()) {
        if (button->focusPolicy() & Qt::TabFocus)
            order.append(button);
    }
    if (order.isEmpty())
        return;
    // From the columns on, the page's widgets come in the order they joined.
    for (QWidget *w = columns_->nextInFocusChain(); w != columns_; w = w->nextInFocusChain()) {
        // The focus chain is a ring through the whole window, so widgets outside the columns are
        // passed over, and the walk ends on coming back to its start.
        if (columns_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            order.append(w);
    }
    // Linking neighbours is enough: for a, b, c it sets b after a, then c after b.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void DeskView::refresh()
{
    const Project *project = store_.currentProject();
    // With no current novel the content is hidden and the widgets keep their old values until a
    // novel is there again.
    content_->setVisible(project != nullptr);
    if (!project)
        return;
    setHeader(*project);
    titlePage_->refresh();
    stats_->setProject(*project);
    const std::optional<QString> pace = paceText(*project, Clock::now());
    // A novel without a pace gives up the line altogether instead of showing an empty one.
    pace_->setVisible(pace.has_value());
    if (pace && pace_->text() != *pace)
        pace_->setText(*pace);
    chart_->setProject(*project, store_.settings().dailyGoal);
    statuses_->setProject(*project);
    columns_->update();
}

} // namespace ink

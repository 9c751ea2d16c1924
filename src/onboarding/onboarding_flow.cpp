/*
 * Runs the first-run questionnaire as one widget that shows the model's current page. A page's
 * button, Back or Ctrl+Left enters go(), which moves the model; the model's pageChanged signal
 * then leads to showPage(), which swaps the old page for one from buildPage(). Pages are not
 * switched in any other way, so the model stays the one record of where the writer is. On the
 * first show outside a preview, showEvent() lets the model choose its path from the library.
 */
#include "onboarding/onboarding_flow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QShortcut>
#include <QVBoxLayout>

#include "onboarding/back_chevron_button.h"
#include "onboarding/goals_page.h"
#include "onboarding/companion_page.h"
#include "onboarding/novel_page.h"
#include "onboarding/ready_page.h"
#include "onboarding/typewriter_page.h"
#include "onboarding/genres_page.h"
#include "onboarding/onboarding_progress.h"
#include "onboarding/page_slide.h"
#include "onboarding/reminders_page.h"
#include "onboarding/stage_page.h"
#include "onboarding/tour_page.h"
#include "onboarding/welcome_page.h"
#include "platform/monotonic_clock.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "theme/brand.h"
#include "theme/brand_stage.h"
#include "theme/kr_button_style.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

using Page = OnboardingModel::Page;

// How far the preview's close button stands from the top edge.
constexpr int closeTop = 10;

// Shared by all flows and created on first use, so a factory can be registered before any flow
// exists.
QHash<Page, OnboardingFlow::PageFactory> &factories()
{
    static QHash<Page, OnboardingFlow::PageFactory> table;
    return table;
}

} // namespace

void OnboardingFlow::setPageFactory(Page page, PageFactory factory)
{
    // Replaces an earlier factory for the same page. A page already on screen stays; the new
    // factory is asked the next time that page is built.
    factories()[page] = std::move(factory);
}

OnboardingFlow::OnboardingFlow(OnboardingModel &model, Store &store, QWidget *parent)
    : QWidget(parent), model_(model), store_(store)
{
    setObjectName(QStringLiteral("onboardingFlow"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *stage = new BrandStage(this);
    outer->addWidget(stage);
    auto *column = new QVBoxLayout(stage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    topBar_ = new QWidget(stage);
    topBar_->setObjectName(QStringLiteral("onboardingTopBar"));
    auto *bar = new QHBoxLayout(topBar_);
    bar->setContentsMargins(20, 12, 20, 0);
    bar->setSpacing(14);
    // Back, the bar and a square as wide as Back, held together in the middle.
    back_ = new BackChevronButton(BackChevronButton::Shape::bare, topBar_);
    back_->setObjectName(QStringLiteral("onboardingBack"));
    progress_ = new OnboardingProgress(topBar_);
    // Against the two outer stretches of 1, a stretch of 1000 gives the step bar nearly all the
    // spare width. What the bar cannot take is split evenly between them, which keeps the group
    // centred.
    constexpr int greedy = 1000;
    bar->addStretch(1);
    bar->addWidget(back_);
    bar->addWidget(progress_, greedy, Qt::AlignVCenter);
    bar->addSpacing(back_->width());
    bar->addStretch(1);
    column->addWidget(topBar_);
    connect(back_, &QAbstractButton::clicked, this, [this] { go(true); });
    // A text field that moves by words with Ctrl+Left claims the key first.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left), this), &QShortcut::activated, this, [this] {
        // The shortcut does not follow the button's state by itself. Without this check a press on
        // the first page would go nowhere yet count as a move in go(), which would then drop a
        // Continue pressed right after it.
        if (back_->isEnabled())
            go(true);
    });

    pageArea_ = new QWidget(stage);
    pageArea_->setObjectName(QStringLiteral("onboardingPageArea"));
    pageLayout_ = new QVBoxLayout(pageArea_);
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pageArea_, 1);

    if (model_.isPreview()) {
        addCloseButton();
        // The pages start below the close button, which covers none of them.
        column->setContentsMargins(0, closeTop + close_->sizeHint().height(), 0, 0);
    }
    connect(&model_, &OnboardingModel::pageChanged, this, [this] { showPage(true); });
    connect(&model_, &OnboardingModel::changed, this, [this] {
        // A path decided later changes the step count.
        progress_->setStep(model_.index(), int(model_.pages().size()), true);
    });
    // Comes before the first showPage(), so that the first page is built under a brand that is
    // already set.
    recolour();
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, &OnboardingFlow::recolour);
    // Nothing has been on screen yet, so there is nothing to slide from.
    showPage(false);
}

void OnboardingFlow::addCloseButton()
{
    close_ = KRButtonStyle::make(tr("Close preview"), false, true, this);
    close_->setObjectName(QStringLiteral("closePreview"));
    close_->setSymbol(QStringLiteral("xmark"));
    close_->setAccessibleName(tr("Close onboarding preview"));
    connect(close_, &StyledButton::clicked, this, [this] { model_.close(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { model_.close(); });
}

// The close button belongs to no layout, so it is placed by hand at each resize: in a flow 1000
// wide, a button 120 wide goes to x = 866, 14 from the right edge. raise() keeps it above the
// stage, its sibling. Outside a preview close_ is null.
void OnboardingFlow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!close_)
        return;
    close_->adjustSize();
    close_->move(width() - 14 - close_->width(), closeTop);
    close_->raise();
}

void OnboardingFlow::recolour()
{
    // Sets the brand on the flow itself, the common ancestor of the stage and the pages. Scrolling
    // pages answer the change event in OnbScrollPage::event().
    Brand::setFor(this, Brand{ThemeContext::current().dark});
}

void OnboardingFlow::go(bool back)
{
    const qint64 now = MonotonicClock::nowMs();
    // A request 350 ms after the last accepted one is still dropped, one after 351 ms passes. A
    // dropped request leaves lastNav_ alone, so steady clicking cannot hold the flow back for
    // good. The clock is monotonic: setting the system time has no effect.
    if (lastNav_ && now - *lastNav_ <= debounceMs)
        return;
    lastNav_ = now;
    // Must be set before the model moves, because pageChanged runs showPage() inside that call and
    // the slide takes its direction from here.
    forward_ = !back;
    // In a preview, Continue on the last page closes it; next() would mark the onboarding as done
    // instead.
    if (!back && model_.isPreview() && model_.index() + 1 >= model_.pages().size()) {
        model_.close();
        return;
    }
    if (back)
        model_.back();
    else
        model_.next();
}

QWidget *OnboardingFlow::buildPage(Page page)
{
    const auto next = [this] { go(false); };
    const auto back = [this] { go(true); };
    // A registered factory comes before the built-in page. value() returns an empty function for
    // an unregistered page, without adding an entry.
    if (const PageFactory factory = factories().value(page))
        return factory(model_, store_, next, back, pageArea_);
    switch (page) {
    case Page::welcome: return new WelcomePage(store_, next, pageArea_);
    // The tour is the one built-in page that gets `back`: showPage() hides the top bar, and the
    // Back button with it, on that page.
    case Page::tour: return new TourPage(model_, store_, next, back, pageArea_);
    case Page::genres: return new GenresPage(model_, next, pageArea_);
    case Page::stage: return new StagePage(model_, store_, next, pageArea_);
    case Page::goals: return new GoalsPage(model_, store_, next, pageArea_);
    case Page::reminders: return new RemindersPage(model_, next, pageArea_);
    case Page::companion: return new CompanionPage(model_, store_, next, pageArea_);
    case Page::typewriter: return new TypewriterPage(model_, store_, next, pageArea_);
    case Page::novel: return new NovelPage(model_, store_, next, pageArea_);
    case Page::ready: return new ReadyPage(model_, store_, next, pageArea_);
    }
    return nullptr;
}

void OnboardingFlow::showPage(bool animated)
{
    const bool noPages = model_.pages().isEmpty();
    const bool tour = model_.page() == Page::tour;
    topBar_->setVisible(!noPages && !tour);
    const int index = model_.index();
    back_->setEnabled(index >= 1);
    progress_->setStep(index, int(model_.pages().size()), animated);

    // A slide needs an old page to take a picture of, a visible flow and an area that already has
    // a width; otherwise the new page appears at once.
    const bool slides = animated && page_ && isVisible() && pageArea_->width() > 0;
    // The picture has to be taken here, while the old page still exists.
    const QPixmap from = slides ? page_->grab() : QPixmap();
    delete slide_;
    delete page_;
    page_ = nullptr;
    if (noPages)
        return;
    page_ = buildPage(model_.page());
    pageLayout_->addWidget(page_);
    if (!slides) {
        page_->show();
        return;
    }
    // The new page waits, hidden, until its picture has slid in: its own
    // introduction starts when it shows.
    page_->hide();
    // The layout passes over a hidden widget, so the page gets its final size by hand; the picture
    // would otherwise show it at the wrong size.
    page_->setGeometry(pageArea_->rect());
    PageSlide::settle(page_);
    const QPixmap to = page_->grab();
    slide_ = new PageSlide(from, to, forward_, SystemAppearance::shared().reduceMotion(), page_, pageArea_);
}

void OnboardingFlow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Hiding and showing the flow again must not decide a second time. A preview was given its
    // path when the model was made.
    if (appeared_ || model_.isPreview())
        return;
    appeared_ = true;
    model_.decidePath(store_.library());
    // A writer who already has novels of their own has no page to see.
    if (model_.path() == QStringLiteral("returning"))
        model_.setDone(true);
}

} // namespace ink

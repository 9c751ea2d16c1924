/*
 * Drives the desk page as a user would and compares what it shows with what the store holds. A
 * test opens the example novel, has the view built on that store, then changes something from one
 * side, through a field or button or through a store edit, and checks the other side. Between the
 * two, settle() lets the view catch up before its widgets are read. The store must be started
 * before a view exists, and the theme and system appearance are shared by the whole process, so
 * they are put back after each test.
 */
#include "planning/desk_view.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "planning/deadline_picker.h"
#include "planning/desk_chart14.h"
#include "planning/desk_inspiration.h"
#include "planning/desk_stats.h"
#include "planning/desk_title_page.h"
#include "planning/status_breakdown.h"
#include "platform/system_appearance.h"
#include "store/store_fixture.h"
#include "theme/column_pair_layout.h"
#include "theme/kr_field.h"
#include "theme/scr_armed_button.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_stepper.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_header.h"
#include "theme/view_test_support.h"
#include "theme/wrapped_text.h"

using namespace ink;
using namespace ink::test;

namespace {

class DeskViewTest : public StoreTest
{
protected:
    // The view goes first because it was built on a reference to the store, which the base class
    // takes down last. The two shared objects outlive the test, so a dark look left in them would
    // leak into the next one.
    void TearDown() override
    {
        view_.reset();
        ThemeContext::shared().setTheme(Theme::light());
        SystemAppearance::shared().setDarkForTesting(std::nullopt);
        StoreTest::TearDown();
    }

    // Has to run before show() and project(), which both dereference what it sets up.
    Store &startOnExample()
    {
        Store &store = start();
        store.open(store.library().projects.first(), AppView::desk);
        return store;
    }

    // Builds a new view in place of any earlier one, so a reference from a previous call dangles
    // after the next. Events are settled before it returns, which lets callers read geometry and
    // visibility at once.
    DeskView &show(QSize size = {1180, 1200})
    {
        view_ = std::make_unique<DeskView>(*m_store);
        view_->resize(size);
        view_->show();
        settle();
        return *view_;
    }

    // Returns void because ASSERT_TRUE can only leave a void function, and it leaves just this
    // helper, not the calling test. Inserting over the full selection replaces the old text, so an
    // empty string clears the field.
    static void retype(KRField *field, const QString &text)
    {
        auto *line = qobject_cast<QLineEdit *>(field->editor());
        ASSERT_TRUE(line);
        line->setFocus();
        line->selectAll();
        line->insert(text); // as typed or pasted: every change is written

    }

    // Looks the project up afresh on each call, so it shows the latest edit. It needs an open
    // project and must not be called once the novel is deleted.
    const Project &project() const { return *m_store->currentProject(); }

    std::unique_ptr<DeskView> view_;
};

TEST_F(DeskViewTest, TwoColumnsFrom760AndNineHundredWhenUnasked)
{
    // Fixed heights, whatever width is offered, keep the expected rectangles easy to work out.
    const auto h1 = [](qreal) { return 300.0; };
    const auto h2 = [](qreal) { return 500.0; };
    // At exactly 760 the columns stand side by side. The 24 gap leaves 736 to share at 1.15 to 1,
    // about 393.7 and 342.3, and the height is that of the taller column, 500.
    const auto wide = ScrTwoColumn::geometry(760, 760, 1.15, 24, h1, h2);
    EXPECT_NEAR(wide.first.width(), 1.15 * 736 / 2.15, 1e-9);
    EXPECT_NEAR(wide.second.left(), wide.first.width() + 24, 1e-9);
    EXPECT_NEAR(wide.first.width() + 24 + wide.second.width(), 760, 1e-9);
    EXPECT_EQ(wide.size, QSizeF(760, 500));
    // One unit less and they stack: the second starts at 300 + 24 = 324, and the total height is
    // 324 + 500 = 824.
    const auto narrow = ScrTwoColumn::geometry(759, 760, 1.15, 24, h1, h2);
    EXPECT_EQ(narrow.second, QRectF(0, 324, 759, 500));
    EXPECT_EQ(narrow.size, QSizeF(759, 824));

    QWidget holder;
    auto *layout = new ScrTwoColumn(760, 1.15, 24, &holder);
    layout->addWidget(new QWidget);
    layout->addWidget(new QWidget);
    EXPECT_EQ(layout->sizeHint().width(), 900);
}

TEST_F(DeskViewTest, TheHeaderNamesTheNovelAndLeadsOn)
{
    Store &store = startOnExample();
    DeskView &view = show();
    EXPECT_EQ(view.eyebrow(), "Example novel · Desk");
    EXPECT_EQ(view.title(), project().title);
    // Takes away each text the header is made of, so that the eyebrow, title and subtitle all have
    // to show their fallbacks.
    store.edit([](Project &p) {
        p.example.reset();
        p.title.clear();
        p.logline.clear();
    });
    settle();
    EXPECT_EQ(view.eyebrow(), "Desk");
    EXPECT_EQ(view.title(), "Untitled");
    EXPECT_EQ(view.subtitle(), "Give your novel a one-sentence logline below.");
    // The buttons move the store to another view, but this desk stays alive, so the list of
    // buttons remains valid through the loop.
    for (StyledButton *button : view.header()->findChildren<StyledButton *>()) {
        button->click();
        EXPECT_EQ(store.view(), button->text() == "Plan" ? AppView::plan : AppView::write);
    }
}

TEST_F(DeskViewTest, TabMeetsTheHeadersButtonsBeforeThePage)
{
    // In the window the desk follows the sidebar: Tab from there meets the header first.
    Store &store = startOnExample();
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *sidebar = new QPushButton(QStringLiteral("Sidebar"));
    row->addWidget(sidebar);
    auto *view = new DeskView(store);
    row->addWidget(view);
    window.resize(1400, 1200);
    window.show();
    // Keyboard focus exists only in the active window. Without the wait, focusWidget() could be
    // null when the first Tab is sent to it.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Starts from the sidebar each time and notes where three Tabs land. The focus widget is read
    // again for every key, since the previous key has moved it.
    const auto tabsFromTheSidebar = [&] {
        settle();
        sidebar->setFocus();
        QStringList reached;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            auto *button = qobject_cast<StyledButton *>(now);
            reached << (button ? button->text() : view->titlePage()->isAncestorOf(now) ? "title page" : "elsewhere");
        }
        return reached;
    };
    EXPECT_EQ(tabsFromTheSidebar(), QStringList({"Plan", "Keep writing", "title page"}));
    // Qt puts newly created widgets at the end of the tab chain, so buttons made anew would come
    // after the page unless the order is set again. The second walk checks that.
    store.edit([](Project &p) { p.logline = QStringLiteral("A new header is built for this."); });
    EXPECT_EQ(tabsFromTheSidebar(), QStringList({"Plan", "Keep writing", "title page"}));
}

TEST_F(DeskViewTest, ShowingTheDeskWritesNothing)
{
    Store &store = startOnExample();
    // Both values are ones the widgets would write differently: the stepper stops at 1,000, and
    // the date field stores its days zero-padded, as 2027-02-05. If merely showing them wrote
    // anything back, it would be seen here.
    store.edit([](Project &p) {
        p.target = 5;
        p.deadline = "2027-2-5";
    });
    // Saves the edit above first, so that a dirty store at the end can only come from showing the
    // desk.
    store.flush();
    const qint64 stamped = project().updated;
    DeskView &view = show();
    EXPECT_EQ(project().target, 5);
    EXPECT_EQ(project().deadline, "2027-2-5");
    EXPECT_EQ(project().updated, stamped);
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(view.titlePage()->deadline()->dateField()->isVisible());
    EXPECT_EQ(view.titlePage()->deadline()->dateField()->date(), QDate(2027, 2, 5));
    EXPECT_EQ(view.titlePage()->goalField()->text(), "5");
}

TEST_F(DeskViewTest, TheGoalKeepsOnlyNumbersAndTheStepperStaysAboveAThousand)
{
    Store &store = startOnExample();
    DeskView &view = show();
    KRField *goal = view.titlePage()->goalField();
    // Grouping commas are accepted, while letters, digits of another script and numbers too long
    // for 64 bits count as 0. The last case is 2^53 - 1, the largest goal the field takes.
    const struct {
        QString typed;
        qint64 stored;
    } cases[] = {
        {"12,500", 12500}, {"abc", 0}, {"12345678901234567890", 0}, {"5", 5}, {"", 0},
        {QString::fromUtf8("\u0661\u0662"), 0}, {"9007199254740991", 9007199254740991LL},
    };
    for (const auto &c : cases) {
        retype(goal, c.typed);
        EXPECT_EQ(project().target, c.stored) << c.typed.toStdString();
    }
    // Set through the store, not the field, so the stepper has to pick up 1500 before it steps.
    // One step down lands on 1,000 and the next stays there.
    store.edit([](Project &p) { p.target = 1500; });
    settle();
    view.titlePage()->goalStepper()->stepBy(-1);
    EXPECT_EQ(project().target, 1000);
    view.titlePage()->goalStepper()->stepBy(-1);
    EXPECT_EQ(project().target, 1000);
    store.edit([](Project &p) { p.target = 9'000'000'000LL; });
    settle();
    view.titlePage()->goalStepper()->stepBy(-1);
    EXPECT_EQ(project().target, 10'000'000); // back inside the stepper's range
}

// A goal library.json could not give back as typed is refused with the
// reason under the field, which keeps the text to be mended.
TEST_F(DeskViewTest, AGoalPastWhatTheFileKeepsIsRefused)
{
    startOnExample();
    DeskView &view = show();
    KRField *goal = view.titlePage()->goalField();
    auto *message = view.titlePage()->findChild<QLabel *>(QStringLiteral("goalTooLarge"));
    ASSERT_NE(message, nullptr);
    // An accepted goal comes first, so that the refusals below can be seen to leave 60,000
    // untouched.
    retype(goal, QStringLiteral("60000"));
    EXPECT_FALSE(message->isVisible());
    // The largest signed 64-bit number, and 2^53 + 1, the first whole number a double cannot hold.
    // Both parse, so they are refused for size and not treated as text.
    for (const QString typed : {QStringLiteral("9223372036854775807"), QStringLiteral("9007199254740993")}) {
        retype(goal, typed);
        EXPECT_EQ(project().target, 60000) << typed.toStdString();
        EXPECT_TRUE(message->isVisible());
        EXPECT_EQ(message->text(), "A goal can be at most 9,007,199,254,740,991 words.");
        EXPECT_EQ(goal->text(), typed);
    }
    // Twenty digits do not fit 64 bits, so this takes the path of text that is no number: the goal
    // becomes 0 and the message goes away, unlike in the refusals above.
    retype(goal, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(project().target, 0) << "past 64 bits is no usable number";
    EXPECT_FALSE(message->isVisible());
}

TEST_F(DeskViewTest, TheAuthorIsRememberedUnlessEmptied)
{
    Store &store = startOnExample();
    DeskView &view = show();
    retype(view.titlePage()->authorField(), "Jo March");
    EXPECT_EQ(project().author, "Jo March");
    EXPECT_EQ(store.settings().lastAuthor, "Jo March");
    // Emptying the field clears this novel's author, yet the remembered name stays.
    retype(view.titlePage()->authorField(), "");
    EXPECT_EQ(project().author, "");
    EXPECT_EQ(store.settings().lastAuthor, "Jo March");
}

TEST_F(DeskViewTest, TypingTheTitleKeepsTheCaretWhileTheDeskFollows)
{
    startOnExample();
    DeskView &view = show();
    KRField *title = view.titlePage()->titleField();
    auto *line = qobject_cast<QLineEdit *>(title->editor());
    line->setFocus();
    // Moves the caret to the end without selecting, so the typed characters are added and do not
    // replace the title.
    line->end(false);
    QTest::keyClicks(line, " II");
    // Here the edits come back from the store to the view. A field that set its own text again at
    // this point could lose the caret, which the last two checks would show.
    settle();
    EXPECT_TRUE(project().title.endsWith(" II"));
    EXPECT_EQ(view.title(), project().title);
    EXPECT_TRUE(line->hasFocus());
    EXPECT_EQ(line->cursorPosition(), line->text().size());
}

TEST_F(DeskViewTest, TheDeadlineIsSetOnAndCleared)
{
    // The clock is pinned before anything is built because the suggested deadline depends on
    // today. 2027-02-28 is 90 days after this date, and also where three calendar months end, as
    // February has no 30th.
    setNow(QDateTime(QDate(2026, 11, 30), QTime(10, 0)));
    Store &store = startOnExample();
    store.edit([](Project &p) { p.deadline.clear(); });
    DeskView &view = show();
    DeadlinePicker *picker = view.titlePage()->deadline();
    EXPECT_FALSE(view.pace()->isVisible());
    ASSERT_TRUE(picker->setButton()->isVisible());
    picker->setButton()->click();
    settle();
    EXPECT_EQ(project().deadline, "2027-02-28");
    EXPECT_TRUE(picker->dateField()->isVisible());
    EXPECT_TRUE(view.pace()->isVisible());
    // The date is written at once, without settling, and in the zero-padded form.
    picker->dateField()->setDate(QDate(2027, 2, 5));
    EXPECT_EQ(project().deadline, "2027-02-05");
    picker->clearButton()->click();
    settle();
    EXPECT_EQ(project().deadline, "");
    EXPECT_TRUE(picker->setButton()->isVisible());
    EXPECT_FALSE(view.pace()->isVisible());
}

TEST_F(DeskViewTest, StatisticsAndChartFollowTheNovel)
{
    setNow(QDateTime(QDate(2026, 11, 30), QTime(10, 0)));
    Store &store = startOnExample();
    DeskView &view = show();
    // One scene replaces the whole novel, so the figures can be worked out by hand: 7,999 of
    // 80,000 is 9.99875 percent, shown as 10.0%. The day's log is negative, as after cutting text,
    // and must show as 0 words and no streak.
    store.edit([](Project &p) {
        p.target = 80000;
        p.chapters = {Chapter()};
        Scene scene;
        scene.words = 7999;
        scene.status = "drafted";
        p.chapters[0].scenes.append(scene);
        p.log.clear();
        p.log.insert("2026-11-30", -40);
    });
    settle();
    EXPECT_EQ(view.stats()->values(), QStringList({"7,999", "32", "10.0%", "0"}));
    EXPECT_EQ(view.stats()->captions()[3], "words today · 0 days streak");
    EXPECT_EQ(view.statuses()->legend()[2], "Drafted 1");
    // A status without scenes keeps its legend entry but gets no segment in the bar.
    ASSERT_EQ(view.statuses()->segments().size(), 1);
    EXPECT_EQ(view.chart()->days().last().words, 0);
    EXPECT_TRUE(view.chart()->accessibleDescription().endsWith("Nov 30: 0"));
    // Ten pixels from the right edge lies within the last day, which is today.
    EXPECT_TRUE(view.chart()->helpAt(QPointF(view.chart()->width() - 10, 20)).endsWith(": 0 words"));
}

TEST_F(DeskViewTest, QuotesComeRoundAfterEighteen)
{
    startOnExample();
    DeskView &view = show();
    DeskInspiration *inspiration = view.inspiration();
    const QString first = inspiration->quoteText();
    EXPECT_TRUE(first.startsWith(u'\u201C'));
    EXPECT_FALSE(inspiration->spark().isEmpty());
    // The first 17 clicks must each show something other than the first quote, and the 18th brings
    // it back. That is why the check is skipped for the last round.
    for (int i = 0; i < 18; ++i) {
        inspiration->anotherQuoteButton()->click();
        if (i < 17)
            EXPECT_NE(inspiration->quoteText(), first);
    }
    EXPECT_EQ(inspiration->quoteText(), first);
    // The spark stays the same on the next desk until a new one is asked for.
    const QString spark = inspiration->spark();
    DeskView again(*m_store);
    again.show();
    settle();
    EXPECT_EQ(again.inspiration()->spark(), spark);
    EXPECT_EQ(again.inspiration()->quoteText(), first);
}

TEST_F(DeskViewTest, DeletingTheNovelTakesTwoClicks)
{
    Store &store = startOnExample();
    // Copied now, since the project is gone by the time the toast is compared.
    const QString title = project().title;
    DeskView &view = show();
    ScrArmedButton *remove = view.titlePage()->deleteButton();
    // The first click only arms the button; the library must still hold the novel until the
    // second.
    remove->click();
    EXPECT_EQ(store.library().projects.size(), 1);
    remove->click();
    settle();
    EXPECT_TRUE(store.library().projects.isEmpty());
    EXPECT_EQ(store.view(), AppView::library);
    EXPECT_EQ(toast(), QStringLiteral("Deleted \u201C") + title + QStringLiteral("\u201D"));
    // The view outlives its novel and has to cope with having no project, which it does by hiding
    // the columns.
    EXPECT_FALSE(view.columns()->isVisible());
}

// Whatever the width, each panel gets the height it needs at the width it is
// given, also when the texts change after the page was first laid out (the
// pace line, the inspiration), and the page scrolls far enough to show all.
TEST_F(DeskViewTest, EveryPanelGetsItsHeightAtItsOwnWidth)
{
    setNow(QDateTime(QDate(2026, 11, 30), QTime(10, 0)));
    Store &store = startOnExample();
    store.edit([](Project &p) { p.deadline = "2027-02-28"; });
    // The first width leaves room for two columns; the other three are below 760, so the panels
    // stack and text wraps over more lines.
    for (const int width : {1180, 740, 700, 560}) {
        SCOPED_TRACE(width);
        QWidget frame;
        auto *layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        // Owned by the frame, which dies at the end of each round, so every width is laid out from
        // scratch.
        auto *view = new DeskView(store, &frame);
        layout->addWidget(view);
        frame.resize(width, 900);
        frame.show();
        settle();
        for (QWidget *panel : {static_cast<QWidget *>(view->titlePage()), view->stats()->parentWidget(),
                               static_cast<QWidget *>(view->statuses())})
            EXPECT_GE(panel->height(), panel->heightForWidth(panel->width())) << panel->metaObject()->className();
        QWidget *columns = view->columns();
        // The columns take exactly the height they ask for, while the body below may be taller, as
        // when the viewport is higher than its content.
        EXPECT_EQ(columns->height(), columns->heightForWidth(columns->width()));
        QWidget *body = view->widget();
        EXPECT_GE(body->height(), body->heightForWidth(body->width()));
        EXPECT_LE(columns->mapTo(body, QPoint(0, columns->height())).y(), body->height());
        // The last panel can be scrolled into view, whole.
        view->ensureWidgetVisible(view->statuses(), 0, 0);
        settle();
        // Expressed in viewport coordinates, so it can be tested against the visible area after
        // scrolling.
        const QRect shown(view->statuses()->mapTo(view->viewport(), QPoint()), view->statuses()->size());
        EXPECT_TRUE(view->viewport()->rect().contains(shown)) << shown.y() << " " << shown.height();
    }
}

TEST_F(DeskViewTest, DeskScreenshots)
{
    setNow(QDateTime(QDate(2026, 11, 30), QTime(10, 0)));
    Store &store = startOnExample();
    store.edit([](Project &p) { p.deadline = "2027-02-28"; });
    const struct {
        const char *name;
        const char *look;
        int width;
        int height; // the stacked desk shows whole, down to its last panel
    } shots[] = {{"desk_light", "light", 1180, 1400},
                 {"desk_dark", "dark", 1180, 1400},
                 {"desk_narrow_light", "light", 700, 1800}};
    for (const auto &shot : shots) {
        // Fixes the system's side to light, so the look named in the table does not depend on the
        // machine running the test.
        SystemAppearance::shared().setDarkForTesting(false);
        ThemeContext::shared().setLook(shot.look);
        auto *frame = backdrop();
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new DeskView(store, frame);
        layout->addWidget(view);
        frame->resize(shot.width, shot.height);
        frame->show();
        // The long fields know their wrapped lines' height at the width they
        // are offered: one pass of layout shows the desk whole.
        QCoreApplication::processEvents();

        // Equal tops mean two columns. The statistics may sit inside another panel, so their
        // position is mapped to the columns before comparing.
        const bool sideBySide = view->titlePage()->y() == view->stats()->mapTo(view->columns(), QPoint()).y();
        EXPECT_EQ(sideBySide, shot.width > 760) << shot.name;
        // Everything on the desk can be scrolled to, stacked or not.
        QWidget *statuses = view->statuses();
        EXPECT_LE(statuses->mapTo(view->widget(), QPoint(0, statuses->height())).y(), view->widget()->height())
            << shot.name;
        saveScreenshot(frame, shot.name);
        // Takes the view and its layout along before the next look is set.
        delete frame;
    }
}

} // namespace

/*
 * Drives a WordCounterSheet with clicks, typed keys and whole pasted texts, then reads the outcome
 * back from the store it was opened over. The fixture starts on a sample library; a test first
 * shapes the settings through counter(), then calls open(), and from there on input goes through
 * the sheet's own widgets. Assertions compare two things that can differ: what a field shows and
 * what the store holds. The theme is shared state, so the fixture sets it to light before each
 * test.
 */
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "store/store_fixture.h"
#include "theme/kr_field.h"
#include "theme/scr_check.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "write/w_seg.h"
#include "write/word_counter_sheet.h"

namespace ink::test {
namespace {

class WordCounterSheetTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ThemeContext::shared().setTheme(Theme::light());
        startOnSample(1000, QStringLiteral("write"));
    }
    void TearDown() override
    {
        // The sheet was built over the store, so it is destroyed before the base class tears down.
        sheet_.reset();
        StoreTest::TearDown();
    }
    Store &store() { return *m_store; }
    // Changes a copy of the settings and hands the whole record back through setSettings. The
    // tests call it before open(), so the sheet starts from the changed values.
    void counter(const std::function<void(Settings &)> &change)
    {
        Settings s = store().settings();
        change(s);
        store().setSettings(s);
    }
    WordCounterSheet &open()
    {
        // The new sheet is built before the old one is destroyed, so a reference from an earlier
        // open() dangles after this line.
        sheet_ = std::make_unique<WordCounterSheet>(store());
        sheet_->resize(560, 720);
        sheet_->show();
        return *sheet_;
    }
    QLineEdit *editor() { return qobject_cast<QLineEdit *>(sheet_->goalField()->editor()); }
    void type(const QString &text)
    {
        // Clearing comes first so that the keys do not extend the old goal. The keys then arrive
        // one by one, and the sheet sees each prefix as a text of its own.
        editor()->clear();
        QTest::keyClicks(editor(), text);
    }
    static void pick(WSeg *seg, int index)
    {
        QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRects().at(index).center());
    }

    std::unique_ptr<WordCounterSheet> sheet_;
};

TEST_F(WordCounterSheetTest, TypedGoalsKeepTheirDigitsOnly)
{
    counter([](Settings &s) { s.counter.metric = QStringLiteral("scene"); });
    open();
    EXPECT_EQ(sheet_->goalTitle()->text(), QStringLiteral("Goal for each scene"));
    EXPECT_EQ(editor()->text(), QStringLiteral("1500"));
    struct Case {
        QString typed;
        qint64 stored;
    };
    // The rows run in order on one store. "1/2" leaves the digits 1 and 2, stored as 12, and the
    // later rows expect that 12 to stay: "abc" has no digit, "0" is no goal, and twenty nines do
    // not fit a qint64.
    const Case cases[] = {
        {QStringLiteral("1/2"), 12},  {QStringLiteral("abc"), 12},
        {QStringLiteral("1\u00bd"), 12},        {QStringLiteral("0"), 12},    {QStringLiteral("99999999999999999999"), 12},
    };
    // Typed one key at a time, each prefix that gives a goal is stored on the way.
    type(QStringLiteral("1,500 words"));
    // The keys pass through 1, 15, 150 and 1500; the comma and the letters add nothing.
    EXPECT_EQ(store().settings().counter.goals.value(QStringLiteral("scene")), 1500);
    EXPECT_EQ(editor()->text(), QStringLiteral("1,500 words"));
    // Whole texts at once (pasted).
    for (const Case &c : cases) {
        editor()->setText(c.typed);
        EXPECT_EQ(store().settings().counter.goals.value(QStringLiteral("scene")), c.stored) << c.typed.toStdString();
        EXPECT_EQ(editor()->text(), c.typed); // the field keeps the text as typed
    }
}

// A goal library.json could not give back as typed is not stored, and the
// line under the field says why.
TEST_F(WordCounterSheetTest, AGoalPastWhatTheFileKeepsSaysWhyItIsNotStored)
{
    counter([](Settings &s) { s.counter.metric = QStringLiteral("session"); });
    open();
    auto *message = sheet_->findChild<QLabel *>(QStringLiteral("goalTooLarge"));
    ASSERT_NE(message, nullptr);
    type(QStringLiteral("700"));
    // isVisible() is also false while a parent is hidden, so this says something about the label
    // only because open() has shown the sheet.
    EXPECT_FALSE(message->isVisible());
    // The first number is the largest qint64, 2^63 - 1. The second is 2^53 + 1, which a double
    // cannot hold and would round to 9007199254740992. Both lie past the limit of 2^53 - 1 named
    // in the message, so the 700 stays.
    for (const QString typed : {QStringLiteral("9223372036854775807"), QStringLiteral("9007199254740993")}) {
        editor()->setText(typed); // pasted: typed, each shorter prefix would be a goal of its own
        EXPECT_EQ(store().settings().counter.goals.value(QStringLiteral("session")), 700) << typed.toStdString();
        EXPECT_TRUE(message->isVisible());
        EXPECT_EQ(message->text(), "A goal can be at most 9,007,199,254,740,991 words.");
    }
    // Each prefix (9, 90, 900) is within the limit, so the message goes away again.
    type(QStringLiteral("900"));
    EXPECT_EQ(store().settings().counter.goals.value(QStringLiteral("session")), 900);
    EXPECT_FALSE(message->isVisible());
}

TEST_F(WordCounterSheetTest, TheGoalGoesWhereTheMetricKeepsIt)
{
    open();
    pick(sheet_->metricSeg(), 1); // Today
    EXPECT_EQ(editor()->text(), QStringLiteral("1000"));
    type(QStringLiteral("750"));
    // The daily goal is a setting of its own and the book's goal is the project's target, while
    // scene and session goals sit in counter.goals under the metric's name.
    EXPECT_EQ(store().settings().dailyGoal, 750);
    pick(sheet_->metricSeg(), 4); // Book
    EXPECT_EQ(sheet_->goalTitle()->text(), QStringLiteral("Goal for the whole book"));
    EXPECT_EQ(editor()->text(), QStringLiteral("80000"));
    type(QStringLiteral("90000"));
    EXPECT_EQ(store().currentProject()->target, 90000);
    EXPECT_EQ(store().settings().counter.metric, QStringLiteral("book"));
    // Typing the goal already stored schedules no save.
    store().flush();
    // The flush leaves the store with nothing to save. The new text differs from "90000", so the
    // field does report a change, but it reads as the same 90000.
    editor()->setText(QStringLiteral("90,000"));
    EXPECT_FALSE(store().isDirty());
}

TEST_F(WordCounterSheetTest, AGoalBelowOneIsMendedOnOpening)
{
    counter([](Settings &s) { s.dailyGoal = -5; });
    open();
    // The field shows the old value unchanged, while its digits alone, 5, are already stored.
    EXPECT_EQ(editor()->text(), QStringLiteral("-5"));
    EXPECT_EQ(store().settings().dailyGoal, 5);
}

TEST_F(WordCounterSheetTest, SlidersStoreTheNearestTwentieth)
{
    open();
    QSlider *size = sheet_->sizeSlider();
    // The slider counts whole steps up from scaleLow. 1.22 is 0.02 from 1.20 and 0.03 from 1.25,
    // so it goes down; 1.234 below goes up to 1.25.
    size->setValue(int(std::lround((1.22 - WordCounterSheet::scaleLow) / WordCounterSheet::sliderStep)));
    // The comparison is exact: the tail is part of the expected double, and a plain 1.2 would
    // fail.
    EXPECT_EQ(store().settings().counter.scale, 1.2000000000000002);
    size->setValue(int(std::lround((1.234 - WordCounterSheet::scaleLow) / WordCounterSheet::sliderStep)));
    EXPECT_EQ(store().settings().counter.scale, 1.25);
    sheet_->opacitySlider()->setValue(0);
    EXPECT_EQ(store().settings().counter.opacity, 0.30000000000000004);
}

TEST_F(WordCounterSheetTest, ChoicesWriteTheWholeRecordBack)
{
    // Sets values that the clicks below do not touch, among them an extra key, to show that a
    // choice carries them along.
    counter([](Settings &s) {
        s.counter.free = true;
        s.counter.fx = 0.2;
        s.counter.skin = QString();
        s.counter.extra.insert(QStringLiteral("tucked"), JSONValue(true));
    });
    open();
    // A freely placed counter sits in no corner, so no corner is selected. The empty skin shows as
    // glass, yet it is still stored empty at the end.
    EXPECT_EQ(sheet_->cornerSeg()->selected(), std::nullopt);
    EXPECT_EQ(sheet_->skinSeg()->selected(), QStringLiteral("glass"));
    pick(sheet_->cornerSeg(), 0);
    pick(sheet_->styleSeg(), 1);
    sheet_->wpmToggle()->click();
    const CounterSettings &c = store().settings().counter;
    EXPECT_EQ(c.pos, QStringLiteral("tl"));
    // Picking a corner also ends the free placement.
    EXPECT_FALSE(c.free);
    EXPECT_EQ(c.fx, 0.2);
    EXPECT_EQ(c.style, QStringLiteral("ring"));
    EXPECT_FALSE(c.wpm);
    EXPECT_TRUE(c.skin.isEmpty());
    EXPECT_TRUE(c.extra.value(QStringLiteral("tucked")) == JSONValue(true));
}

TEST_F(WordCounterSheetTest, ReturnPressesDone)
{
    int closed = 0;
    QWidget window;
    window.show();
    QDialog *dialog = WordCounterSheet::present(store(), &window, [&closed] { ++closed; });
    QSignalSpy finished(dialog, &QDialog::finished);
    auto *sheet = dialog->findChild<WordCounterSheet *>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    QWidget *field = sheet->goalField()->editor();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    // One finish and one callback: Return must not close the dialog once from the field and again
    // from the button.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(WordCounterSheetTest, Screenshots)
{
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setTheme(look.look == std::string("dark") ? Theme::darkBase() : Theme::light());
        open();
        saveScreenshot(sheet_.get(), QStringLiteral("counter_sheet_%1").arg(QLatin1String(look.name)));
    }
    // The theme outlives this test, so the dark look must not stay behind.
    ThemeContext::shared().setTheme(Theme::light());
}

} // namespace
} // namespace ink::test

/*
 * Tests a column that spreads a long list of widgets over bundles, so that no single parent has
 * thousands of children. The test keeps its own list, changes it, hands the whole list over again
 * and then compares order, placement and keyboard focus. Order and focus must be right as soon as
 * the call returns, while placement is checked after the event loop has run. Widgets taken out are
 * deleted by the test, and not before the column has received a list without them.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "support/column_check.h"
#include "theme/bundled_column.h"

namespace ink {
namespace {

using test::placedAsMeasuredAfresh;

// The turns in which a change reaches the columns that hold it.
void settle()
{
    QTest::qWait(20);
}

QWidget *block(int height)
{
    auto *widget = new QWidget;
    widget->setFixedHeight(height);
    return widget;
}

// Direct children only: a recursive search would also count the widgets inside the bundles and
// hide what the bundling gains.
qsizetype childCount(const QWidget *widget)
{
    return widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size();
}

// What a repaint walks: the column's bundles, and the widgets of one.
::testing::AssertionResult walksAFew(const BundledColumn &column)
{
    // The limit grows with the list, with 4 spare bundles for some being partly filled. If
    // bundleSize were 40, 2000 widgets would allow 2000 / 40 + 4 = 54 direct children.
    const qsizetype widgets = column.bundledWidgets().size();
    if (childCount(&column) > widgets / BundledColumn::bundleSize + 4)
        return ::testing::AssertionFailure() << childCount(&column) << " bundles for " << widgets << " widgets";
    for (const QWidget *bundle : column.widgets()) {
        if (childCount(bundle) > BundledColumn::bundleSize)
            return ::testing::AssertionFailure() << "a bundle of " << childCount(bundle);
    }
    return ::testing::AssertionSuccess();
}

// The second half hands over a new list a hundred times with no turn of the event loop between, as
// a burst of insertions would, and ends with 2200 widgets. The limits must hold again without the
// column being rebuilt by the test.
TEST(BundledColumnTest, AColumnOfThousandsHoldsAFewDozenWidgetsInEachOfItsWidgets)
{
    BundledColumn column;
    QList<QWidget *> widgets;
    for (int i = 0; i < 2000; ++i)
        widgets.append(block(20 + i % 5));
    column.setBundledWidgets(widgets);
    column.resize(300, column.heightForWidth(300));
    column.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
    settle();
    EXPECT_TRUE(placedAsMeasuredAfresh(column));
    EXPECT_EQ(column.bundledWidgets(), widgets);
    EXPECT_TRUE(walksAFew(column));

    // Scenes added one by one at the top, in the middle and at the end.
    for (int i = 0; i < 100; ++i) {
        widgets.prepend(block(30));
        widgets.append(block(30));
        column.setBundledWidgets(widgets);
    }
    settle();
    EXPECT_TRUE(placedAsMeasuredAfresh(column));
    EXPECT_EQ(column.bundledWidgets(), widgets);
    EXPECT_TRUE(walksAFew(column));
}

// Whatever the order does, the widgets stand where a column measuring them
// afresh would put them, and the widget with the keyboard keeps it.
TEST(BundledColumnTest, TheWidgetsStandAsMeasuredAfreshAndTheKeyboardStaysWhateverTheOrder)
{
    BundledColumn column;
    QList<QWidget *> widgets;
    for (int i = 0; i < 150; ++i)
        widgets.append(block(20 + i % 7 * 5));
    // The focus sits in a child of the listed widget, so moving the holder between parents would
    // lose it unless the column takes care.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("holder"));
    auto *edit = new QLineEdit(holder);
    holder->setFixedHeight(40);
    widgets.insert(70, holder);
    column.setBundledWidgets(widgets);
    column.resize(300, 600);
    column.show();
    // focusWidget() is null while no window of the application is active, so the window has to be
    // activated before the focus can be followed.
    QApplication::setActiveWindow(&column);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&column));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    // A fixed seed repeats the same steps on each run, so a step number in a failure message can
    // be reproduced.
    QRandomGenerator random(11);
    // Gives 0 to n - 1, so n must be positive. The holder is never removed, which keeps the list
    // from becoming empty.
    const auto any = [&](qsizetype n) { return qsizetype(random.bounded(int(n))); };
    for (int step = 0; step < 300; ++step) {
        const qsizetype at = any(widgets.size());
        // 1 to 40 widgets, cut off at the end of the list: at index 148 of 151, a draw of 40
        // leaves 3.
        const qsizetype run = std::min(widgets.size() - at, any(40) + 1);
        QList<QWidget *> gone;
        const struct
        {
            const char *what;
            std::function<void()> change;
        } kinds[] = {
            {"one widget moved", [&] { widgets.move(at, any(widgets.size())); }},
            {"a run moved",
             [&] {
                 const QList<QWidget *> moved = widgets.mid(at, run);
                 widgets.remove(at, run);
                 // Drawn after the removal, from the shorter list; the + 1 allows the run to land
                 // at the very end.
                 const qsizetype to = any(widgets.size() + 1);
                 for (qsizetype i = 0; i < moved.size(); ++i)
                     widgets.insert(to + i, moved[i]);
             }},
            {"new widgets",
             [&] {
                 for (qsizetype i = 0; i < run; ++i)
                     widgets.insert(at, block(10 + int(any(60))));
             }},
            {"widgets gone",
             [&] {
                 // mid() returns a copy, so taking widgets out of the list does not disturb the
                 // loop.
                 for (QWidget *widget : widgets.mid(at, std::min<qsizetype>(run, 6))) {
                     if (widget != holder && widgets.removeOne(widget))
                         gone.append(widget);
                 }
             }},
            {"a height", [&] { widgets[at]->setFixedHeight(10 + int(any(80))); }},
            {"the width", [&] { column.resize(150 + int(any(400)), column.height()); }},
        };
        const auto &kind = kinds[any(std::size(kinds))];
        kind.change();
        // Handed over after height and width changes as well, where the list is the same as
        // before.
        column.setBundledWidgets(widgets);
        // As the page does: what goes is deleted in the next turn.
        for (QWidget *widget : std::as_const(gone))
            widget->deleteLater();
        // Checked before settle(), so a focus lost for just one turn is caught too.
        ASSERT_EQ(column.bundledWidgets(), widgets) << "after step " << step << ": " << kind.what;
        ASSERT_EQ(QApplication::focusWidget(), edit) << "after step " << step << ": " << kind.what;
        settle();
        ASSERT_TRUE(placedAsMeasuredAfresh(column)) << "after step " << step << ": " << kind.what;
        // Bundles that have been emptied must be gone from the column, not merely unused.
        for (const QWidget *widget : column.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            ASSERT_TRUE(column.widgets().contains(widget)) << "a bundle left behind after step " << step;
    }
}

} // namespace
} // namespace ink

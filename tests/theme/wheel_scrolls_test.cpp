/*
 * Checks that a mouse wheel over a slider, spin box, combo box or date field scrolls the
 * surrounding column, unless that control has the focus. The fixture installs WheelScrolls, builds
 * a column far taller than its window and makes the window active, since focus depends on it. The
 * test then sends each control the same wheel turn twice, first without the focus and then with
 * it, and compares the control's value and the scroll bar each time.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

#include "theme/wheel_scrolls.h"

namespace ink {
namespace {

// A tall scrolling column with a control of each kind halfway down.
class WheelScrollsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WheelScrolls::install();
        auto *column = new QWidget;
        auto *rows = new QVBoxLayout(column);
        // With 900 pixels above and below and a window only 400 high, the column has room to
        // scroll up from each control.
        rows->addSpacing(900);
        slider_ = new QSlider(Qt::Horizontal);
        slider_->setRange(0, 20);
        spin_ = new QSpinBox;
        spin_->setRange(0, 20);
        combo_ = new QComboBox;
        combo_->addItems({"one", "two", "three"});
        date_ = new QDateEdit(QDate(2026, 12, 14));
        for (QWidget *control : {static_cast<QWidget *>(slider_), static_cast<QWidget *>(spin_),
                                 static_cast<QWidget *>(combo_), static_cast<QWidget *>(date_)})
            rows->addWidget(control);
        rows->addSpacing(900);
        // The scroll area takes ownership of the column, and the column of its controls, so the
        // raw pointers stay valid as long as area_ does.
        area_.setWidget(column);
        area_.setWidgetResizable(true);
        area_.resize(300, 400);
        area_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area_));
        QApplication::setActiveWindow(&area_);
    }

    // A wheel turn up at the middle of `control`.
    static void turnOver(QWidget *control)
    {
        const QPointF at = control->rect().center();
        // An angle of 120 is one notch of a common wheel, and positive means up. The position is
        // given both within the control and on the screen.
        QWheelEvent turn(at, control->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // Sent through the application, so that a wheel event the control ignores goes on to its
        // parents and can reach the scroll area.
        QApplication::sendEvent(control, &turn);
    }

    QScrollArea area_;
    QSlider *slider_;
    QSpinBox *spin_;
    QComboBox *combo_;
    QDateEdit *date_;
};

TEST_F(WheelScrollsTest, AControlTakesTheWheelOnlyWithTheFocus)
{
    const struct
    {
        const char *name;
        QWidget *control;
        std::function<QString()> value;
    } cases[] = {
        {"slider", slider_, [this] { return QString::number(slider_->value()); }},
        {"spin box", spin_, [this] { return QString::number(spin_->value()); }},
        {"combo box", combo_, [this] { return combo_->currentText(); }},
        {"date", date_, [this] { return date_->date().toString(Qt::ISODate); }},
    };
    // A turn up picks the previous entry, so from the first entry the combo box could not change.
    combo_->setCurrentIndex(1);
    for (const auto &c : cases) {
        EXPECT_EQ(c.control->focusPolicy(), Qt::StrongFocus) << c.name << ": the wheel never gives it the focus";
        // Takes the focus away from the control of the previous round.
        area_.setFocus();
        area_.ensureWidgetVisible(c.control);
        const int scrolled = area_.verticalScrollBar()->value();
        const QString value = c.value();
        turnOver(c.control);
        EXPECT_EQ(c.value(), value) << c.name;
        EXPECT_LT(area_.verticalScrollBar()->value(), scrolled) << c.name << ": the column scrolled instead";

        // The first turn moved the column, so the control is brought back into view, and the
        // scroll position is read again only after that.
        area_.ensureWidgetVisible(c.control);
        c.control->setFocus(Qt::TabFocusReason);
        const int before = area_.verticalScrollBar()->value();
        turnOver(c.control);
        EXPECT_NE(c.value(), value) << c.name;
        EXPECT_EQ(area_.verticalScrollBar()->value(), before) << c.name;
    }
}

} // namespace
} // namespace ink

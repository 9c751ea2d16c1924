#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "support/scroll_bar_parts.h"
#include "theme/scroll_bar_presses.h"

namespace ink::test {
namespace {

// Types `text` key by key into the window, as the desktop hands keys over.
void typeThrough(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// A window with a text field above a scrolled column that takes a click's
// focus, as Qt's scroll areas do, the field holding the keyboard.
class ScrollBarPressesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScrollBarPresses::install();
        auto *rows = new QVBoxLayout(&window_);
        field_ = new QLineEdit(&window_);
        rows->addWidget(field_);
        area_ = new QScrollArea(&window_);
        ASSERT_TRUE(area_->focusPolicy() & Qt::ClickFocus);
        auto *tall = new QWidget;
        tall->setMinimumHeight(3000);
        area_->setWidget(tall);
        area_->setWidgetResizable(true);
        rows->addWidget(area_);
        window_.resize(300, 400);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QApplication::setActiveWindow(&window_);
        field_->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), field_);
    }

    // The middle of a part of the area's bar, in the window.
    QPoint at(QStyle::SubControl part) const
    {
        QScrollBar *bar = area_->verticalScrollBar();
        return bar->mapTo(&window_, scrollBarPart(bar, part).center());
    }

    QWidget window_;
    QLineEdit *field_ = nullptr;
    QScrollArea *area_ = nullptr;
};

// The writer presses the bar as they please, through the window as the
// desktop hands the presses over; the keys typed after each go on into the
// field. The column around the bar took the keyboard at the first press.
TEST_F(ScrollBarPressesTest, APressOnTheBarLeavesTheKeyboardWhereItWas)
{
    QWindow *window = window_.windowHandle();
    QScrollBar *bar = area_->verticalScrollBar();
    const struct
    {
        const char *name;
        std::function<void()> press;
    } presses[] = {
        {"track", [&] { QTest::mouseClick(window, Qt::LeftButton, {}, at(QStyle::SC_ScrollBarAddPage)); }},
        {"down arrow", [&] { QTest::mouseClick(window, Qt::LeftButton, {}, at(QStyle::SC_ScrollBarAddLine)); }},
        {"up arrow", [&] { QTest::mouseClick(window, Qt::LeftButton, {}, at(QStyle::SC_ScrollBarSubLine)); }},
        {"double click on the track", [&] { QTest::mouseDClick(window, Qt::LeftButton, {}, at(QStyle::SC_ScrollBarAddPage)); }},
        {"thumb dragged",
         [&] {
             const QPoint from = at(QStyle::SC_ScrollBarSlider);
             QTest::mousePress(window, Qt::LeftButton, {}, from);
             for (int step = 1; step <= 5; ++step)
                 QTest::mouseMove(window, from + QPoint(0, 20 * step));
             QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 100));
         }},
    };
    QString typed;
    for (const auto &p : presses) {
        const int before = bar->value();
        p.press();
        EXPECT_NE(bar->value(), before) << p.name << ": the bar scrolled the column";
        EXPECT_EQ(QApplication::focusWidget(), field_) << p.name;
        EXPECT_EQ(bar->focusProxy(), nullptr) << p.name << ": the bar stands for nothing once pressed";
        typeThrough(window, QStringLiteral("ab"));
        typed += QStringLiteral("ab");
        EXPECT_EQ(field_->text(), typed) << p.name;
    }
    // Nothing else changes: a press on the column itself gives it the keyboard, as before.
    QTest::mouseClick(window, Qt::LeftButton, {}, area_->viewport()->mapTo(&window_, QPoint(20, 20)));
    EXPECT_EQ(QApplication::focusWidget(), area_);
}

} // namespace
} // namespace ink::test

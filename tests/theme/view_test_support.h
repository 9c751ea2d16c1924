#pragma once

#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QTest>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/layout_check.h"
#include "theme/theme_context.h"

namespace ink::test {

inline ::testing::AssertionResult near(const QColor &actual, const QColor &expected, int tolerance = 3)
{
    const int d = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                            std::abs(actual.blue() - expected.blue())});
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// A window-coloured backdrop in the current look, as a screen would put under the views.
inline QWidget *backdrop(QWidget *parent = nullptr)
{
    auto *widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ThemeContext::current().bg);
    widget->setPalette(palette);
    return widget;
}

inline QImage grabbed(QWidget *widget)
{
    widget->ensurePolished();
    widget->adjustSize();
    return widget->grab().toImage();
}

// `over`, with its alpha, painted on the opaque `under`.
inline QColor blended(const QColor &under, const QColor &over)
{
    const float a = over.alphaF();
    return QColor::fromRgbF(under.redF() * (1 - a) + over.redF() * a, under.greenF() * (1 - a) + over.greenF() * a,
                            under.blueF() * (1 - a) + over.blueF() * a);
}

// What the platform delivers for a double-click: press, release, then the
// second press as a double-click event, and its release.
inline void doubleClick(QWidget *widget)
{
    const QPoint pos = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

inline QColor pixel(const QImage &image, QPoint point)
{
    return image.pixelColor(point);
}

// Runs the body once in the light look and once in the dark one.
struct LookCase
{
    const char *name;
    const char *look;
};
inline constexpr LookCase bothLooks[] = {{"light", "light"}, {"dark", "dark"}};

} // namespace ink::test

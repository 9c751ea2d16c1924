#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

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

inline QColor pixel(const QImage &image, QPoint point)
{
    return image.pixelColor(point);
}

inline void saveScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(INKVALE_SCREENSHOT_DIR));
    widget->grab().save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
}

// Runs the body once in the light look and once in the dark one.
struct LookCase
{
    const char *name;
    const char *look;
};
inline constexpr LookCase bothLooks[] = {{"light", "light"}, {"dark", "dark"}};

} // namespace ink::test

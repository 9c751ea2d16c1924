#pragma once

#include <QColor>
#include <QEvent>
#include <QString>

class QWidget;

namespace ink {

// The look of the first-run screens, apart from the look-dependent Theme: a warm
// paper stage or a near-black one. A screen sets it on itself with `setFor`;
// every brand piece below reads it with `of` when it draws.
struct Brand
{
    bool dark = false;

    bool operator==(const Brand &) const = default;

    static QColor red();
    static QColor ink();
    static QColor paperWhite();
    static QColor copper();
    static QColor green();
    static QColor sheetDot();
    // The capital that stands for the product on its logos.
    static QString initial();

    QColor stageBase() const;
    QColor quietText() const;
    QColor kickerColor() const;
    QColor sheetPaper() const;
    QColor sheetShadow() const;

    // The brand of the nearest ancestor (the widget included) that set one; the
    // light stage when none did.
    static Brand of(const QWidget *widget);
    // Sets the brand for `widget` and everything inside it, and tells them.
    static void setFor(QWidget *widget, Brand brand);
    // The event the pieces inside a widget receive when its brand changes.
    static QEvent::Type changeEvent();
};

} // namespace ink

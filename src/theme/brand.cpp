/*
 * Supplies the fixed colours of the first-run look and hands a light or dark choice down a widget
 * tree. `setFor` stores the choice as a dynamic property on one widget, and `of` finds it by
 * climbing from the asking widget, so descendants keep no copy. Colours that differ by look are
 * picked from `dark` at each call.
 */
#include "theme/brand.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

#include "theme/color_from_hex.h"

namespace ink {

namespace {

const char *const brandProperty = "inkBrandDark";

QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

} // namespace

QColor Brand::red()
{
    static const QColor color = hex("#D42A26");
    return color;
}

QColor Brand::ink()
{
    static const QColor color = hex("#141416");
    return color;
}

QColor Brand::paperWhite()
{
    static const QColor color = hex("#FFFFFF");
    return color;
}

QColor Brand::copper()
{
    static const QColor color = hex("#C46A33");
    return color;
}

QColor Brand::green()
{
    static const QColor color = hex("#2F8F5B");
    return color;
}

QColor Brand::sheetDot()
{
    static const QColor color = hex("#FBF9F4");
    return color;
}

QString Brand::initial()
{
    return QCoreApplication::translate("Brand", "I");
}

QColor Brand::stageBase() const
{
    return dark ? ink() : hex("#F6F1E8");
}

QColor Brand::quietText() const
{
    return hex(dark ? "#A9A3A0" : "#6B6460");
}

QColor Brand::kickerColor() const
{
    return hex(dark ? "#E08A55" : "#A9552A");
}

QColor Brand::sheetPaper() const
{
    return dark ? hex("#FBF9F4") : paperWhite();
}

QColor Brand::sheetShadow() const
{
    return QColor::fromRgbF(0, 0, 0, dark ? 0.45f : 0.12f);
}

Brand Brand::of(const QWidget *widget)
{
    // The nearest setting wins, and a stored false is still a valid value: a light panel inside a
    // dark screen stays light. A null widget skips the loop and gets the light default.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(brandProperty);
        if (value.isValid())
            return {value.toBool()};
    }
    return {};
}

QEvent::Type Brand::changeEvent()
{
    // `registerEventType` hands out a new number at each call, so the static keeps one for senders
    // and receivers to compare.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void Brand::setFor(QWidget *widget, Brand brand)
{
    // The property goes in before the events: `sendEvent` runs handlers at once, and one that
    // calls `of` must find the new brand.
    widget->setProperty(brandProperty, brand.dark);
    QEvent event(changeEvent());
    QCoreApplication::sendEvent(widget, &event);
    for (QWidget *child : widget->findChildren<QWidget *>())
        QCoreApplication::sendEvent(child, &event);
    widget->update();
}

} // namespace ink

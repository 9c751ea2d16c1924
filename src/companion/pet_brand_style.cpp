/*
 * Stores the brand flag as a dynamic property on a container and answers for a widget by looking
 * up through its parents. setFor writes the flag, tells the whole subtree, then drops its cached
 * layout sizes; ground turns the answer into a set of colours.
 */
#include "companion/pet_brand_style.h"

#include <QCoreApplication>
#include <QLayout>
#include <QVariant>
#include <QWidget>

#include "theme/brand.h"
#include "theme/color_from_hex.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr char flagProperty[] = "inkPetBrandStyle";
} // namespace

bool PetBrandStyle::of(const QWidget *widget)
{
    // The first flag found wins, so a container set to false inside one set to true stays in the
    // look's style.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(flagProperty);
        if (value.isValid())
            return value.toBool();
    }
    return false;
}

QEvent::Type PetBrandStyle::changeEvent()
{
    // The number is registered once, on the first call, and is known only at run time, so it
    // cannot serve as a case label.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool PetBrandStyle::restyles(const QEvent *event)
{
    return event->type() == changeEvent() || event->type() == Brand::changeEvent()
           || event->type() == QEvent::ParentChange;
}

void PetBrandStyle::setFor(QWidget *widget, bool on)
{
    widget->setProperty(flagProperty, on);
    // The property is already set here, because a receiver that asks of() while handling the event
    // must get the new answer. The list below holds bare pointers, so a handler must not delete
    // widgets inside.
    QEvent event(changeEvent());
    QCoreApplication::sendEvent(widget, &event);
    QList<QWidget *> all = widget->findChildren<QWidget *>();
    for (QWidget *child : all)
        QCoreApplication::sendEvent(child, &event);
    // Every size inside may have changed: no measurement made before may stand.
    all.prepend(widget);
    for (QWidget *w : all) {
        if (QLayout *layout = w->layout())
            layout->invalidate();
        w->updateGeometry();
        w->update();
    }
}

PetBrandStyle::Ground PetBrandStyle::ground(const QWidget *widget)
{
    if (!of(widget)) {
        const Theme &t = ThemeContext::current();
        return {false, false, t.ink, t.paper, t.line, t.muted, t.accent};
    }
    if (Brand::of(widget).dark)
        return {true, true, colorFromHex(QStringLiteral("#F4EFE6")), colorFromHex(QStringLiteral("#202024")),
                withOpacity(Qt::white, 0.1), colorFromHex(QStringLiteral("#A9A3A0")), Brand::red()};
    return {true, false, Brand::ink(), Brand::paperWhite(), withOpacity(Brand::ink(), 0.1),
            colorFromHex(QStringLiteral("#6B6460")), Brand::red()};
}

} // namespace ink

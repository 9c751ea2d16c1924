/*
 * Turns the current theme into a Qt palette and gives it, with the interface font, to one widget
 * or to the whole application. Both ways set font and palette at once, then connect to the theme's
 * change signal a single time, so later changes replace the palette but leave the font alone.
 */
#include "theme/scr_themed.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

#include "model/settings.h"
#include "theme/font_family.h"
#include "theme/theme_context.h"

namespace ink {

QPalette ScrThemed::palette(const Theme &t)
{
    QPalette p;
    const struct
    {
        QPalette::ColorRole role;
        QColor color;
    } roles[] = {
        {QPalette::Window, t.panel},         {QPalette::WindowText, t.ink},
        {QPalette::Base, t.paper},           {QPalette::AlternateBase, t.panel},
        {QPalette::Text, t.ink},             {QPalette::PlaceholderText, t.muted},
        {QPalette::Button, t.paper},         {QPalette::ButtonText, t.ink},
        {QPalette::BrightText, t.accentInk}, {QPalette::Highlight, t.accent},
        {QPalette::HighlightedText, t.accentInk}, {QPalette::Link, t.accent},
        {QPalette::LinkVisited, t.accent},   {QPalette::ToolTipBase, t.paper},
        {QPalette::ToolTipText, t.ink},      {QPalette::Light, t.paper},
        {QPalette::Midlight, t.panel},       {QPalette::Mid, t.line},
        {QPalette::Dark, t.line},            {QPalette::Shadow, t.line},
    };
    // Without a group, setColor() fills all groups at once, so the disabled colours below have to
    // come after this loop.
    for (const auto &entry : roles)
        p.setColor(entry.role, entry.color);
    QColor disabled = t.ink;
    disabled.setAlphaF(0.4);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

void ScrThemed::apply(QWidget *widget, const QString &uiFont)
{
    QFont font = fontFamily(uiFont, 14, false, false);
    widget->setFont(font);
    widget->setPalette(palette(ThemeContext::current()));
    // One connection per widget, however often the font is applied again.
    const char *key = "scrThemedFollows";
    // The test comes after font and palette are set, so a repeated call still brings in a new font
    // and only skips the connection.
    if (widget->property(key).toBool())
        return;
    widget->setProperty(key, true);
    // The widget is the connection's context: Qt drops the connection when it is destroyed, so the
    // captured pointer is not used afterwards.
    QObject::connect(&ThemeContext::shared(), &ThemeContext::themeChanged, widget,
                     [widget](const Theme &theme) { widget->setPalette(palette(theme)); });
}

void ScrThemed::applyToApplication(const QString &uiFont)
{
    const QString family = QFontDatabase::families().contains(uiFont) ? uiFont : Settings().uiFont;
    QFont font = fontFamily(family, 14, false, false);
    // Setting the font for every class drops the desktop's own fonts for
    // menus, tooltips and message boxes.
    QApplication::setFont(font);
    QApplication::setPalette(palette(ThemeContext::current()));
    // Plays the part the property has for a widget: one connection for the process. The
    // application object must exist by the first call, as it is the context.
    static bool follows = false;
    if (follows)
        return;
    follows = true;
    QObject::connect(&ThemeContext::shared(), &ThemeContext::themeChanged, qApp,
                     [](const Theme &theme) { QApplication::setPalette(palette(theme)); });
}

} // namespace ink

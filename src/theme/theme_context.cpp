/*
 * Keeps the palette in use and announces it only when it differs: both setters end in apply(), and
 * a kept look id decides whether a change of the system appearance resolves the palette again.
 */
#include "theme/theme_context.h"

#include "platform/system_appearance.h"

namespace ink {

ThemeContext &ThemeContext::shared()
{
    static ThemeContext *instance = new ThemeContext;
    return *instance;
}

ThemeContext::ThemeContext()
    : theme_(Theme::light())
{
    connect(&SystemAppearance::shared(), &SystemAppearance::darkChanged, this, [this](bool dark) {
        if (look_)
            apply(Theme::resolve(*look_, dark));
    });
}

void ThemeContext::setLook(const QString &look)
{
    look_ = look;
    apply(Theme::resolve(look, SystemAppearance::shared().isDark()));
}

void ThemeContext::setTheme(const Theme &theme)
{
    // Dropped first: with no look kept, the darkChanged handler leaves this palette alone.
    look_.reset();
    apply(theme);
}

void ThemeContext::apply(const Theme &theme)
{
    if (theme == theme_)
        return;
    theme_ = theme;
    emit themeChanged(theme_);
}

} // namespace ink

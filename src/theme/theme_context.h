#pragma once

#include <QObject>
#include <optional>

#include "theme/theme.h"

namespace ink {

// The palette every view draws in. Views read `current()` when they paint and
// repaint on `themeChanged`. Until anyone sets it, it holds the light palette.
class ThemeContext : public QObject
{
    Q_OBJECT
public:
    static ThemeContext &shared();
    static const Theme &current() { return shared().theme(); }

    const Theme &theme() const { return theme_; }

    // Follows a stored look id: resolved now and again whenever the system
    // appearance turns dark or light.
    void setLook(const QString &look);
    // A fixed palette; stops following a look.
    void setTheme(const Theme &theme);

signals:
    void themeChanged(const ink::Theme &theme);

private:
    ThemeContext();
    void apply(const Theme &theme);

    Theme theme_;
    std::optional<QString> look_;
};

} // namespace ink

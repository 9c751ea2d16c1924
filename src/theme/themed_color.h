#pragma once

#include <QColor>
#include <variant>

#include "theme/theme.h"

namespace ink {

// A colour fixed by the caller, or one field of whichever palette is current
// when the view draws (so a change of look needs no rebuild).
class ThemedColor
{
public:
    ThemedColor(const QColor &color)
        : value_(color)
    {}
    ThemedColor(QColor Theme::*field)
        : value_(field)
    {}

    QColor resolve(const Theme &theme) const
    {
        if (const auto *field = std::get_if<QColor Theme::*>(&value_))
            return theme.**field;
        return std::get<QColor>(value_);
    }

private:
    std::variant<QColor, QColor Theme::*> value_;
};

} // namespace ink

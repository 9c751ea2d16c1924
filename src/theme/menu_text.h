#pragma once

#include <QString>

namespace ink {

// A text as a menu or a menu item shows it. An ampersand in a title would
// otherwise mark the next letter as the item's keyboard letter and vanish.
inline QString menuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace ink

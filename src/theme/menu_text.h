#pragma once

#include <QString>

namespace ink {

// A text as a menu or a menu item shows it. An ampersand in a title would
// otherwise mark the next letter as the item's keyboard letter and vanish.
inline QString menuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A menu's or an item's text as read: without the marker of its keyboard
// letter, an escaped ampersand as one.
inline QString menuTitle(const QString &text)
{
    QString title;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        title += text[i];
    }
    return title;
}

} // namespace ink

#pragma once

#include <QDateTime>
#include <QString>

namespace ink {

// Text helpers for showing notes and dates on cards.
namespace ScreenText {

// The text without its hashtags, on one line with single spaces.
QString stripTags(const QString &text);

// "Mar 5": the English short month and the day, in local time.
QString shortDate(const QDateTime &when);

} // namespace ScreenText

} // namespace ink

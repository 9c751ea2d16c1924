#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace ink {

// Where a link comes from. A link read from the library (a note, a character's
// field, a file made elsewhere) may only open a web page or a mail window; the
// application's own links may use any scheme.
enum class LinkSource { Library, App };

// The address `openURL` would open for a text, or nothing.
std::optional<QUrl> urlToOpen(const QString &text, LinkSource source);

// Opens a link with the desktop's handler (the browser for a web address). Text
// that is not a valid address, or a library link of another scheme, does nothing.
void openURL(const QString &text, LinkSource source = LinkSource::Library);

} // namespace ink

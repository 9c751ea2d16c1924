#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

namespace ink {

// The ten pages of the main window. The raw value is what UIState.view stores.
enum class AppView { library, rewards, desk, plan, ideas, chars, write, coach, cover, compile };

namespace AppViews {

// Every page, in sidebar order.
const QList<AppView> &all();

QString rawValue(AppView view);
QString title(AppView view);
// The icon's symbol name, looked up by the icon table of the theme.
QString icon(AppView view);
// The key pressed with Ctrl to open the page, if it has one.
std::optional<QChar> shortcut(AppView view);
// The page of a stored raw value; any other text names no page.
std::optional<AppView> fromRaw(const QString &raw);
// Library and rewards need no current novel; every other page shows one.
bool needsProject(AppView view);

} // namespace AppViews

} // namespace ink

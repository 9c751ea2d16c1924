#include "app/shell_session.h"

#include <QMessageBox>

#include "app/main_window.h"
#include "app/page_registry.h"
#include "app/settings_sheet.h"
#include "app/sidebar.h"
#include "app/toast_view.h"
#include "app/updater.h"

namespace ink {

ShellSession::ShellSession(QObject *parent)
    : QObject(parent)
{
    window_ = std::make_unique<MainWindow>(*this, [this] { return flush(); });
    Sidebar *sidebar = window_->sidebar();
    connect(sidebar, &Sidebar::pageClicked, this, [this](const QString &raw) { go(raw, false); });
    connect(sidebar, &Sidebar::companionClicked, this, [this] { go(QStringLiteral("rewards"), false); });
    connect(sidebar, &Sidebar::settingsClicked, this, [this] { showSettings(); });
    refresh();
}

ShellSession::~ShellSession() = default;

std::optional<QString> ShellSession::flush()
{
    return std::nullopt;
}

bool ShellSession::hasProject() const
{
    return false;
}

void ShellSession::saveNow()
{
    const std::optional<QString> failure = flush();
    window_->toast()->say(failure ? tr("Couldn't save: %1").arg(*failure) : tr("Saved"));
}

void ShellSession::showSettings()
{
    SettingsSheet::present(window_.get());
}

void ShellSession::checkForUpdates()
{
    window_->raise();
    window_->activateWindow();
    QMessageBox::information(window_.get(), tr("Check for Updates"), Updater::checkMessage());
}

void ShellSession::go(const QString &page, bool)
{
    if (PageRegistry::pageFor(page).needsNovel && !hasProject())
        return;
    view_ = page;
    refresh();
}

void ShellSession::toggleFocus() {}

void ShellSession::format(const QString &) {}

void ShellSession::manuscript(ManuscriptCommand) {}

void ShellSession::refresh()
{
    SidebarState state;
    state.currentPage = PageRegistry::pageFor(view_).raw == view_ ? view_ : QStringLiteral("library");
    state.mood = QStringLiteral("hungry");
    state.saveLabel = tr("Saved to this computer");
    window_->showPage(view_, QString(), std::nullopt);
    window_->setSidebarState(state);
}

} // namespace ink

#include "app/inkvale_app.h"

#include <QSessionManager>
#include <cstdio>

#include "app/app_icon_manager.h"
#include "app/main_window.h"
#include "app/quit_signals.h"
#include "app/shell_session.h"
#include "app/updater.h"
#include "theme/bundled_fonts.h"

namespace ink {

namespace {

void reportFailure(const std::optional<QString> &failure)
{
    if (failure)
        std::fprintf(stderr, "inkvale: couldn't save: %s\n", qPrintable(*failure));
}

} // namespace

InkvaleApp::InkvaleApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Inkvale"));
    setApplicationName(QStringLiteral("Inkvale"));
    setApplicationVersion(QStringLiteral("1.0.0"));
    setDesktopFileName(QStringLiteral("inkvale"));
    BundledFonts::registerAll();
    session_ = std::make_unique<ShellSession>();
    Updater::shared();

    // A quit without a window to ask in (a signal, a logout) still writes; a
    // failure there can only be reported on the terminal.
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { reportFailure(session_->flush()); });
    connect(this, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &) { reportFailure(session_->flush()); });
    quitSignals_ = new QuitSignals(this);
    connect(quitSignals_, &QuitSignals::quitRequested, this, [] { QCoreApplication::quit(); });
}

InkvaleApp::~InkvaleApp() = default;

int InkvaleApp::run()
{
    AppIconManager::shared().apply();
    session_->window()->show();
    return exec();
}

} // namespace ink

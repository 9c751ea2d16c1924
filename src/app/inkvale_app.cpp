#include "app/inkvale_app.h"

#include <QSessionManager>
#include <QThreadPool>
#include <cstdio>

#include "app/app_icon_manager.h"
#include "app/main_window.h"
#include "app/quit_signals.h"
#include "app/shell_session.h"
#include "app/updater.h"
#include "editor/spell_checker.h"
#include "editor/write_controller.h"
#include "feedback/key_feedback.h"
#include "onboarding/writing_reminders.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/pending_input.h"
#include "platform/reminder_scheduler.h"
#include "platform/sink_audio_output.h"
#include "platform/system_appearance.h"
#include "theme/bundled_fonts.h"

namespace ink {

namespace {

// How long a quit signal waits for the keys sent before it: long enough for a
// busy machine, short of a desktop that ends what does not quit.
constexpr int pendingInputMs = 2000;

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
    setApplicationVersion(Updater::shortVersion());
    setDesktopFileName(QStringLiteral("inkvale"));
    BundledFonts::registerAll();
    // The session bus is reached before any thread of ours starts: where no
    // bus runs, reaching it forks a launcher, and a fork taken while another
    // thread allocates can leave the launcher hung before it runs, the window
    // waiting on it.
    SystemAppearance::shared();
    // The dictionary loads on a thread of its own while the window shows and
    // the library is read: the page of the scene the window opens on then
    // finds it there.
    SpellChecker::shared();
    AudioOutput::setFactory(&SinkAudioOutput::create);
    connectKeyFeedback();
    // The window shows first; the library follows as soon as it is read.
    session_ = std::make_unique<ShellSession>(Store::StartUp::inBackground);
    Updater::shared();
    armReminders();

    connect(this, &QCoreApplication::aboutToQuit, this, [this] {
        if (!savedForSignal_)
            reportFailure(session_->flush());
        session_->store().leave();
    });
    connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { saveWithoutAsking(); });
    quitSignals_ = new QuitSignals(this);
    // A signal ends the application without closing the window, whose close
    // would ask about a failed save and wait for an answer.
    connect(quitSignals_, &QuitSignals::quitRequested, this, &InkvaleApp::quitForSignal);
}

void InkvaleApp::quitForSignal()
{
    // Keys pressed before the signal may still wait in the connection to the
    // window system, as they do when the machine had the application stopped
    // a moment: they are taken in first, and reach their scene or wait for it.
    PendingInput::takeIn(pendingInputMs);
    if (WriteController::shared().afterKeysAhead(this, [this] { quitForSignal(); }))
        return;
    saveWithoutAsking();
    savedForSignal_ = true;
    QCoreApplication::exit(0);
}

void InkvaleApp::saveWithoutAsking()
{
    const std::optional<QString> failure = session_->flush();
    if (!failure)
        return;
    reportFailure(failure);
    if (const auto copy = session_->store().saveRecoveryCopy())
        std::fprintf(stderr, "inkvale: your unsaved changes are kept in %s\n", qPrintable(*copy));
    else
        std::fprintf(stderr, "inkvale: your unsaved changes could not be kept anywhere\n");
}

void InkvaleApp::armReminders()
{
    auto *scheduler = new ReminderScheduler(Notifier::shared(), WritingReminders::requestId, &Clock::now, this);
    scheduler->start();
    connect(&Notifier::shared(), &Notifier::activated, this, [this] {
        MainWindow *window = session_->window();
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
}

InkvaleApp::~InkvaleApp()
{
    // Qt waits for the pool's work only once the windowing and the fonts are
    // gone: a cover still drawing at quit would find no fonts.
    QThreadPool::globalInstance()->waitForDone();
}

int InkvaleApp::run()
{
    AppIconManager::shared().apply();
    session_->window()->show();
    return exec();
}

} // namespace ink

#include "app/shell_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include "app/app_commands.h"
#include "app/settings_sections.h"
#include "coach/coach_session.h"
#include "coach/coach_settings_section.h"
#include "coach/coach_view.h"
#include "app/main_window.h"
#include "app/page_registry.h"
#include "app/root_view.h"
#include "app/sidebar.h"
#include "app/toast_view.h"
#include "app/updater.h"
#include "app/window_sheets.h"
#include "companion/companion.h"
#include "companion/companion_settings_section.h"
#include "companion/pet_bus.h"
#include "companion/rewards_view.h"
#include "editor/editor_feedback.h"
#include "editor/write_controller.h"
#include "onboarding/launch_splash.h"
#include "theme/brand.h"
#include "onboarding/onboarding_flow.h"
#include "sync/backups_settings.h"
#include "sync/sync_settings.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/reminder_settings.h"
#include "planning/characters_view.h"
#include "planning/desk_view.h"
#include "planning/library_view.h"
#include "planning/ideas_view.h"
#include "planning/plan_view.h"
#include "publish/cover_view.h"
#include "publish/compile_view.h"
#include "platform/clock.h"
#include "platform/file_manager.h"
#include "model/day_key.h"
#include "theme/scr_alert.h"
#include "theme/theme_context.h"
#include "typewriter/typewriter_settings_section.h"
#include "write/goal_monitor.h"
#include "write/word_counter_sheet.h"
#include "write/write_view.h"

namespace ink {

namespace {

// The welcome chooses its questions from the novels, so until it is done the
// library is read before the first frame.
Store::StartUp startUpFor(Store::StartUp asked)
{
    return OnboardingModel(false, QStringLiteral("new")).done() ? asked : Store::StartUp::now;
}

} // namespace

ShellSession::ShellSession(Store::StartUp startUp, QObject *parent)
    : QObject(parent), store_(startUpFor(startUp))
{
    // Before the window, which shows its first page at once.
    PageRegistry::setFactory(AppViews::rawValue(AppView::library), [this] { return new LibraryView(store_); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::write), [this] { return new WriteView(store_); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::coach),
                             [this] { return new CoachView(store_, CoachSession::shared()); });
    SettingsSections::setFactory(QStringLiteral("coach"), [](Store &store) { return new CoachSettingsSection(store); });
    SettingsSections::setCounterSheet([](Store &store) { return new WordCounterSheet(store); });
    SettingsSections::setFactory(QStringLiteral("sync"), [](Store &store) { return new SyncSettings(store); });
    SettingsSections::setFactory(QStringLiteral("backups"), [](Store &store) { return new BackupsSettings(store); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::plan), [this] { return new PlanView(store_); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::ideas), [this] { return new IdeasView(store_); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::chars), [this] { return new CharactersView(store_); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::desk), [this] { return new DeskView(store_); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::cover), [this] { return new CoverView(store_, coverSaver_); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::compile), [this] { return new CompileView(store_); });
    PageRegistry::setFactory(AppViews::rawValue(AppView::rewards), [this] { return new RewardsView(store_); });
    SettingsSections::setFactory(QStringLiteral("companion"),
                                 [](Store &store) { return new CompanionSettingsSection(store); });
    SettingsSections::setFactory(QStringLiteral("reminder"), [](Store &store) { return new ReminderSettings(store); });
    SettingsSections::setFactory(QStringLiteral("typewriter"),
                                 [](Store &store) { return new TypewriterSettingsSection(store); });
    // Wired before the window shows: keys typed while the library is still
    // being read wait for the editor the window opens on.
    controller();
    window_ = std::make_unique<MainWindow>(*this, [this] { return flush(); });
    Sidebar *sidebar = window_->sidebar();
    connect(sidebar, &Sidebar::pageClicked, this, [this](const QString &raw) { go(raw, false); });
    connect(sidebar, &Sidebar::companionClicked, this, [this] { go(QStringLiteral("rewards"), false); });
    connect(sidebar, &Sidebar::settingsClicked, this, [this] { showSettings(); });
    connect(&store_, &Store::libraryChanged, this, &ShellSession::refresh);
    connect(&store_, &Store::saveStateChanged, this, &ShellSession::refresh);
    connect(&store_, &Store::zenChanged, this, &ShellSession::refresh);
    connect(&store_, &Store::settingsChanged, this, &ShellSession::applyLook);
    ToastView *toast = window_->toast();
    const auto showToast = [this, toast] {
        const std::optional<Toast> &said = store_.toast();
        if (!said)
            toast->clear();
        else if (said->stays)
            toast->sayUntilClosed(said->text, !said->file.isEmpty());
        else
            toast->say(said->text);
    };
    // Tied to the toast itself: a field that gives up its focus while the
    // window is taken down may still have something said.
    connect(&store_, &Store::toastChanged, toast, showToast);
    connect(toast, &ToastView::closeClicked, this, [this] {
        if (store_.toast())
            store_.closeToast(store_.toast()->id);
    });
    connect(toast, &ToastView::showFileClicked, this, [this] {
        if (store_.toast())
            showFile(store_.toast()->file);
    });
    showToast(); // what the start-up had to tell
    sheets_ = new WindowSheets(store_, window_.get());
    new GoalMonitor(store_, this);
    applyLook();
    refresh();
    wireCompanion();
    auto *splash = new LaunchSplash;
    Brand::setFor(splash, Brand{ThemeContext::current().dark});
    RootView *root = window_->root();
    root->cover(splash);
    // No minimum time: the splash goes as soon as the window can answer, and
    // a library still being read keeps it up. Without it a returning writer
    // would see an empty shelf whose buttons act on nothing the library keeps.
    // The page the library brings is built under the splash, and goes on with
    // the work it queued behind it: the splash goes once that is done and the
    // window has answered, so that the page's first paint, the dearest moment
    // of its opening, is not held up by the rest.
    if (store_.isLoading())
        connect(&store_, &Store::loaded, root, [root] { QTimer::singleShot(1, root, &RootView::uncover); });
    else
        QTimer::singleShot(0, root, &RootView::uncover);
    startOnboarding();
}

void ShellSession::wireCompanion()
{
    // The companion chews while the writer's words grow and says what the writing page asks it to.
    EditorFeedback::setChompHook([] { PetBus::shared().chomp(); });
    connect(&WriteController::shared(), &WriteController::companionSays, &PetBus::shared(),
            [](const QString &text, int milliseconds) { PetBus::shared().speak(text, milliseconds); });
}

void ShellSession::startOnboarding()
{
    auto model = std::make_unique<OnboardingModel>(false, QStringLiteral("new"));
    if (model->done())
        return;
    onboarding_ = std::move(model);
    // The library is already read (see startUpFor): a writer with novels of
    // their own goes straight to the window.
    onboarding_->decidePath(store_.library());
    if (onboarding_->done())
        return;
    window_->showOnboarding(new OnboardingFlow(*onboarding_, store_));
    connect(onboarding_.get(), &OnboardingModel::doneChanged, this, [this](bool done) {
        if (done)
            window_->enter();
    });
}

// The look and the interface font follow the settings; the font is set again
// only when it changed, as that lays out every view anew.
void ShellSession::applyLook()
{
    ThemeContext::shared().setLook(store_.settings().look);
    if (uiFont_ == store_.settings().uiFont)
        return;
    uiFont_ = store_.settings().uiFont;
    window_->setInterfaceFont(uiFont_);
}

ShellSession::~ShellSession()
{
    // An editor hands the Store its last keys as it loses the keyboard, and
    // a sheet still open its field's last edit as it closes; the Store then
    // has the window shown anew. Both happen while the window is whole, not
    // amid the deletion of its children, which the Store no longer asks to
    // show anything.
    controller().flushAll();
    for (QDialog *sheet : window_->findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
        delete sheet;
    store_.disconnect(this);
}

std::optional<QString> ShellSession::flush()
{
    controller().flushAll();
    coverSaver_.finishNow();
    store_.flush();
    const SaveState state = store_.saveState();
    if (state.kind == SaveState::Kind::failed)
        return state.message;
    return std::nullopt;
}

bool ShellSession::hasProject() const
{
    return store_.currentProject() != nullptr;
}

void ShellSession::saveNow()
{
    const std::optional<QString> failure = flush();
    store_.say(failure ? tr("Couldn't save: %1").arg(*failure) : tr("Saved"));
}

void ShellSession::showFile(const QString &path)
{
    FileManager::showItem(path, this, [this, path] {
        store_.say(tr("No file manager could be opened. The file is %1").arg(QDir::toNativeSeparators(path)));
    });
}

void ShellSession::saveInBackground()
{
    controller().flushAll();
    store_.startSave();
}

void ShellSession::quit()
{
    // Keys still on their way to an editor reach their scene first, and are
    // saved with it.
    if (controller().afterKeysAhead(window_.get(), [this] { quit(); }))
        return;
    if (window_->close())
        QCoreApplication::quit();
}

void ShellSession::showAbout()
{
    sheets_->showAbout();
}

void ShellSession::showTour()
{
    sheets_->showTour();
}

void ShellSession::showShortcuts()
{
    sheets_->showShortcuts();
}

void ShellSession::toggleSidebar()
{
    window_->toggleSidebar();
}

void ShellSession::showSettings()
{
    store_.setShowSettings(true);
}

void ShellSession::checkForUpdates()
{
    window_->raise();
    window_->activateWindow();
    ScrAlert::inform(window_.get(), tr("Check for Updates"), Updater::checkMessage());
}

void ShellSession::go(const QString &page, bool flushEditors)
{
    const std::optional<AppView> view = AppViews::fromRaw(page);
    if (!view || (AppViews::needsProject(*view) && !hasProject()))
        return;
    if (flushEditors)
        controller().flushAll();
    const bool shown = store_.view() == *view;
    store_.go(*view);
    // Asked for the writing page it is on, the writer means to type: wherever
    // the keyboard went meanwhile, it comes back to the text.
    if (shown && *view == AppView::write) {
        if (auto *write = qobject_cast<WriteView *>(window_->page()))
            write->giveTextTheKeyboard();
    }
}

WriteController &ShellSession::controller()
{
    WriteController &controller = WriteController::shared();
    controller.wireStore(store_);
    return controller;
}

void ShellSession::toggleFocus()
{
    controller().toggleZen();
}

void ShellSession::format(const QString &command)
{
    if (const std::optional<WFormat> format = WFormat::fromCommand(command))
        controller().apply(*format);
}

void ShellSession::manuscript(ManuscriptCommand command)
{
    WriteController &writing = controller();
    if (!hasProject())
        return;
    if (store_.view() != AppView::write)
        store_.go(AppView::write);
    switch (command) {
    case ManuscriptCommand::newScene: store_.writeNewScene(); break;
    case ManuscriptCommand::newChapter: store_.writeNewChapter(); break;
    case ManuscriptCommand::newPart: store_.writeNewPart(); break;
    case ManuscriptCommand::split: writing.splitCommand(); break;
    case ManuscriptCommand::merge:
        if (const std::optional<QString> sid = store_.currentSceneID())
            store_.writeMerge(*sid);
        break;
    case ManuscriptCommand::previous: store_.writeNavigate(-1); break;
    case ManuscriptCommand::next: store_.writeNavigate(1); break;
    case ManuscriptCommand::toggleBinder:
    case ManuscriptCommand::toggleInspector: {
        Settings settings = store_.settings();
        bool &flag = command == ManuscriptCommand::toggleBinder ? settings.binder : settings.inspector;
        flag = !flag;
        store_.setSettings(settings);
        break;
    }
    }
}

void ShellSession::refresh()
{
    const Library &library = store_.library();
    const Project *project = store_.currentProject();
    const QString page = AppViews::rawValue(store_.view());

    SidebarState state;
    state.currentPage = page;
    state.novels = int(library.projects.size());
    state.unlocked = int(library.settings.stats.unlocked.size());
    if (project) {
        state.novelTitle = project->title;
        for (const Chapter &chapter : project->chapters)
            state.scenes += int(chapter.scenes.size());
        state.ideas = int(project->ideas.size());
        state.characters = int(project->characters.size());
    }
    state.pet = library.settings.pet;
    state.companionName = Companion::displayName(library.settings);
    state.companionStage = Companion::stageName(library.settings);
    state.mood = store_.mood();
    state.today = store_.dayWords(DayKey::key(Clock::now()));
    state.dailyGoal = library.settings.dailyGoal;
    switch (store_.saveState().kind) {
    case SaveState::Kind::saved:
        state.save = store_.saveWarns() ? SidebarState::Save::warned : SidebarState::Save::saved;
        break;
    case SaveState::Kind::saving: state.save = SidebarState::Save::saving; break;
    case SaveState::Kind::failed: state.save = SidebarState::Save::failed; break;
    }
    state.saveLabel = store_.saveLabel();
    window_->showPage(page, project ? project->id : QString(),
                      project ? std::optional<QString>(project->title) : std::nullopt);
    window_->setSidebarState(state);
    window_->setZen(store_.zen());
    window_->commands()->refresh();
}

} // namespace ink

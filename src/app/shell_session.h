#pragma once

#include <QObject>
#include <optional>

#include "app/shell_commands.h"
#include "publish/cover_image_saver.h"
#include "store/store.h"

namespace ink {

class MainWindow;
class OnboardingModel;
class WindowSheets;
class WriteController;

// Carries the menus' and the sidebar's requests to the application state and
// shows that state in the main window.
class ShellSession : public QObject, public ShellCommands
{
    Q_OBJECT
public:
    // The library may be read while the window shows (see Store::StartUp).
    explicit ShellSession(Store::StartUp startUp = Store::StartUp::now, QObject *parent = nullptr);
    ~ShellSession() override;

    MainWindow *window() const { return window_.get(); }
    // The onboarding's answers while it shows; null once the writer is past it.
    OnboardingModel *onboarding() const { return onboarding_.get(); }
    WindowSheets *sheets() const { return sheets_; }
    Store &store() { return store_; }

    // Writes unsaved changes; the failure's message when the write failed.
    std::optional<QString> flush();

    bool hasProject() const override;
    void saveNow() override;
    void saveInBackground() override;
    void quit() override;
    void showSettings() override;
    void checkForUpdates() override;
    void showAbout() override;
    void showTour() override;
    void showShortcuts() override;
    void toggleSidebar() override;
    void go(const QString &page, bool flushEditors) override;
    void toggleFocus() override;
    void format(const QString &command) override;
    void manuscript(ManuscriptCommand command) override;

private:
    // The writing controller, wired to this session's Store.
    WriteController &controller();
    void wireCompanion();
    void startOnboarding();
    void applyLook();
    void refresh();
    // The file a toast names, in the file manager; where none shows it, the
    // writer is told where it lies.
    void showFile(const QString &path);

    Store store_;
    // Outlives the cover page, so a cover picture still on its way is stored.
    CoverImageSaver coverSaver_{store_};
    // Declared before the window, whose onboarding screen refers to it.
    std::unique_ptr<OnboardingModel> onboarding_;
    std::unique_ptr<MainWindow> window_;
    WindowSheets *sheets_ = nullptr;
    QString uiFont_;
};

} // namespace ink

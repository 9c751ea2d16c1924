#pragma once

#include <QObject>
#include <optional>

#include "app/shell_commands.h"
#include "store/store.h"

namespace ink {

class MainWindow;

// Carries the menus' and the sidebar's requests to the application state and
// shows that state in the main window.
class ShellSession : public QObject, public ShellCommands
{
    Q_OBJECT
public:
    explicit ShellSession(QObject *parent = nullptr);
    ~ShellSession() override;

    MainWindow *window() const { return window_.get(); }
    Store &store() { return store_; }

    // Writes unsaved changes; the failure's message when the write failed.
    std::optional<QString> flush();

    bool hasProject() const override;
    void saveNow() override;
    void showSettings() override;
    void checkForUpdates() override;
    void go(const QString &page, bool flushEditors) override;
    void toggleFocus() override;
    void format(const QString &command) override;
    void manuscript(ManuscriptCommand command) override;

private:
    void refresh();

    Store store_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace ink

#pragma once

#include <QApplication>
#include <memory>

namespace ink {

class QuitSignals;
class ShellSession;

// The application: fonts first, then the session over the library, then the
// updater; it saves when the session ends, whatever ends it.
class InkvaleApp : public QApplication
{
    Q_OBJECT
public:
    InkvaleApp(int &argc, char **argv);
    ~InkvaleApp() override;

    ShellSession &session() const { return *session_; }
    int run();

private:
    // A quit nobody can be asked about (a signal, a logout): what cannot be
    // saved goes to a recovery copy, and the application ends.
    void saveWithoutAsking();
    // A quit signal ends the application once the keys pressed before it, and
    // those on their way to an editor, have reached their scene, so that they
    // are saved.
    void quitForSignal();
    // The daily reminder shows only while the application runs; a click on it
    // brings the window forward.
    void armReminders();

    std::unique_ptr<ShellSession> session_;
    bool savedForSignal_ = false;
    QuitSignals *quitSignals_ = nullptr;
};

} // namespace ink

#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>

class QScreen;
class QShortcut;

namespace ink {

class AppCommands;
class RootView;
class ShellCommands;
class Sidebar;
class ToastView;
struct SidebarState;

// The main window: the sidebar beside the current page over the look's
// background, the toast above both, and the menu bar. Until the writer has
// finished the onboarding it shows that instead.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Writes the library; returns the failure's message when the write failed.
    using Flush = std::function<std::optional<QString>()>;

    MainWindow(ShellCommands &commands, Flush flush, QWidget *parent = nullptr);

    Sidebar *sidebar() const { return sidebar_; }
    AppCommands *commands() const { return commands_; }
    ToastView *toast() const { return toast_; }
    QWidget *page() const { return page_; }
    RootView *root() const { return root_; }
    // The sidebar and the page, as opposed to the onboarding.
    QWidget *content() const { return content_; }

    // The look's palette and the interface font at 14 pixels for every view
    // that sets no font of its own, menus, tooltips and dialogs included.
    void setInterfaceFont(const QString &family);

    // Shows the onboarding in place of the content, at once.
    void showOnboarding(QWidget *flow);
    // Leaves the onboarding for good, cross-fading to the content.
    void enter();

    // Shows the page of a stored raw value (the library for anything unknown),
    // built anew only when the page or the current novel changed. Between kept
    // pages of the same novel the page left is hidden, and shown again on return.
    void showPage(const QString &raw, const QString &pid, const std::optional<QString> &novelTitle);
    void setSidebarState(const SidebarState &state);
    // Focus mode hides the sidebar; only a change acts, so the writer may
    // still reopen it by hand. Escape leaves focus mode.
    void setZen(bool zen);
    // Shows or hides the sidebar by hand.
    void toggleSidebar();

    // Saves before the window goes; a failed save asks before closing.
    // Returns whether the window may close.
    bool saveBeforeLeaving();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The size the window opens at: the one it last closed at (at first 1200
    // by 800), no larger than the screen's free area unless its least size is.
    static QSize openingSize(const QScreen *screen);
    // Shrinks and moves the window so that its frame, title bar included,
    // lies within the free area of its screen.
    void keepFrameOnScreen();

    ShellCommands &shell_;
    Flush flush_;
    RootView *root_;
    QWidget *content_;
    QWidget *onboarding_ = nullptr;
    Sidebar *sidebar_;
    QWidget *detail_;
    QWidget *page_ = nullptr;
    QString pageKey_;
    QString pageRaw_;
    QString pagePid_;
    // The kept pages of the current novel not shown now, by raw value.
    QHash<QString, QWidget *> kept_;
    QString pageTitle_;
    ToastView *toast_;
    AppCommands *commands_;
    std::optional<bool> zen_;
    QShortcut *leaveZen_;
    // A window manager frames the window only once it shows: until the frame
    // is known, each move the manager makes checks it again.
    bool frameKnown_ = false;
};

} // namespace ink

#pragma once

#include <QObject>

class QTimer;

namespace ink {

// Whether the writer is looking at the application: it is active while one of
// its windows has the focus, and inactive while another program's window has
// it, every window is minimised or hidden, or the session is locked. What
// moves on screen moves only while the application is active.
class AppPresence : public QObject
{
    Q_OBJECT
public:
    static AppPresence &shared();

    bool active() const { return active_; }
    // Runs a frame timer while it is wanted and the application is active,
    // and stops it otherwise.
    void runWhileActive(QTimer &timer, bool wanted) const;

signals:
    void activeChanged(bool active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppPresence();

    bool active_;
};

} // namespace ink

#pragma once

#include "model/library.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace ink::test {

// The real inkvale binary as a writer meets it: in an X server of its own
// (Xvfb, no window manager), with a fresh HOME holding a returning writer's
// settings, on a library folder of its own, its keys typed through the X
// server (XTest, by xdotool) and its window read back from the server's
// screen. What the offscreen platform shows can differ from what the writer
// sees; these runs see what the writer sees.
class RealWindow
{
public:
    explicit RealWindow(const Library &library, QSize screen = QSize(1400, 900));
    // On a library.json of exactly these bytes, whatever they hold.
    explicit RealWindow(const QByteArray &libraryFile, QSize screen = QSize(1400, 900));
    ~RealWindow();
    RealWindow(const RealWindow &) = delete;
    RealWindow &operator=(const RealWindow &) = delete;

    // The tools these runs need that this machine lacks, by name (Xvfb,
    // xdotool, import); scripts/setup.sh installs them. A run without one
    // shows nothing to look at: it is skipped, never passed.
    static QStringList missingTools();

    // Starts the server and the application; true once the window shows and
    // has the keyboard. `error()` says what went wrong otherwise.
    bool start();
    const QString &error() const { return m_error; }

    // Key chords by their X names ("ctrl+End", "Return", "BackSpace"), in
    // turn, a key every `gapMs`.
    void keys(const QStringList &chords, int gapMs = 60);
    void key(const QString &chord) { keys({chord}); }
    // Types `text` a key every `gapMs`, as xdotool types.
    void type(const QString &text, int gapMs = 60);
    // A click of the left button at a point of the screen (with no window
    // manager, the window's corner is the screen's).
    void click(QPoint at);
    // The left button pressed at `from`, the pointer moved through `through`
    // with it held, and let go at the last point.
    void drag(QPoint from, const QList<QPoint> &through);
    // The left button pressed at a point, the pointer moved with it held
    // (beyond the window as well), and let go where the pointer is: a drag
    // in steps, as slow as the writer's.
    void press(QPoint at);
    void moveTo(QPoint at);
    void release();
    // The mouse wheel turned `clicks` clicks over a point of the screen:
    // away from the writer (the page goes up) for a positive number.
    void wheel(QPoint at, int clicks);
    // The window takes another size, as a desktop's window manager gives it.
    void resize(QSize size);
    // Waits up to `ms` for the application to rest: under a tenth of a core
    // for a second and a half. False if it is still busy then.
    bool restsWithin(int ms) const;
    // Lets the application run on for a while with nobody at the keyboard.
    static void pause(int ms);
    // Stops the application, as a busy machine may for a moment: what the
    // writer does meanwhile waits for it in the X server's connection, and
    // reaches it once it runs on (`resume`).
    void stall();
    void resume();

    // The screen as the server shows it now; a null image, and `error()`
    // saying why, where it could not be read.
    QImage screen() const;
    // The part `area` of the screen once the application has done what the
    // last keys set going: it rests, and the screen no longer changes but for
    // a caret's blink; or as it stands after `ms`. However slow the build or
    // the machine.
    QImage settled(const QRect &area, int ms) const;
    // How many pixels of two pictures of the same size differ clearly.
    static int changedPixels(const QImage &a, const QImage &b);
    // Where the writing page's text stands on the screen, with the window at
    // its first size: the share of its pixels that are ink (over 0.005 where
    // lines of text show; blank paper has none).
    static constexpr QRect pageText{540, 125, 600, 590};
    // Waits up to `ms` for the page to show text; false if it stays blank or
    // the screen cannot be read.
    bool waitForPageText(int ms) const;

    // Quits as the desktop asks a program to (SIGTERM), and reads the
    // library it saved; none if it could not be read. A stalled application
    // takes the signal as it runs on, with whatever waited for it.
    std::optional<Library> quit();
    // Waits up to `ms` for the application to end by itself (asked by its
    // own keys, Ctrl+Q), and reads the library it saved; none if it did not
    // end or the library could not be read.
    std::optional<Library> ended(int ms);
    // The folder that holds library.json and Backups.
    const QString &libraryDir() const { return m_libraryDir; }

private:
    QStringList xdotool(const QStringList &arguments) const;
    // The CPU time the application has spent so far.
    qint64 cpuMs() const;
    // Whether its main thread sleeps, waiting for something to do: a thread
    // a busy machine keeps waiting for its turn spends little time, yet has
    // work to do.
    bool asleep() const;

    QTemporaryDir m_home;
    QString m_libraryDir;
    QSize m_screen;
    QProcess m_server;
    QProcess m_app;
    QString m_display;
    QString m_window;
    mutable QString m_error;
};

// The share of the pixels of `area` that are dark: text on the light page.
double inkShare(const QImage &picture, const QRect &area);

} // namespace ink::test

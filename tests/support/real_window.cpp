/*
 * Runs the application in a process of its own on a private X server, plays the writer through
 * xdotool and judges the result by pictures of the screen, processor time and the library file
 * left behind. The constructor lays out a home folder with the library and settings, and start()
 * brings up the server, then the application, then finds its window. Input and pictures need the
 * display that start() sets, so it has to succeed first. quit() and ended() wait for the process
 * to finish before they read library.json. Processor use comes from /proc, which ties the waiting
 * methods to Linux.
 */
#include "support/real_window.h"

#include "onboarding/onboarding_model.h"
#include "store/library_encoder.h"
#include "support/own_display.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>
#include <utility>

namespace ink::test {

namespace {

// Bounds three waits: each xdotool call, the search for the window among them, and the exit in
// quit().
constexpr int startMs = 60'000;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The share is taken of the part of the area inside the picture, and is 0 when they do not meet.
// In an area of 200 by 100, 100 dark pixels give 0.005.
double inkShare(const QImage &picture, const QRect &area)
{
    // RGB32 holds one QRgb a pixel, which the cast of each scan line below relies on.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0;
    qint64 dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += qGray(line[x]) < 128 ? 1 : 0;
    }
    return double(dark) / (qint64(inside.width()) * inside.height());
}

RealWindow::RealWindow(const Library &library, QSize screen)
    : RealWindow(LibraryEncoder::full(library), screen)
{
}

// A constructor has no result to return, so a failed write is kept in m_error and start() gives up
// on it before launching anything.
RealWindow::RealWindow(const QByteArray &libraryFile, QSize screen)
    : m_libraryDir(m_home.filePath(QStringLiteral("library"))), m_screen(screen)
{
    QDir().mkpath(m_libraryDir);
    if (!writeFile(QDir(m_libraryDir).filePath(QStringLiteral("library.json")), libraryFile))
        m_error = QStringLiteral("could not write the library");
    // A returning writer: the onboarding is done.
    QSettings settings(m_home.filePath(QStringLiteral("config/Inkvale/Inkvale.conf")), QSettings::IniFormat);
    // The settings reach the disk at the latest when the object goes out of scope here, so they
    // are in place before start() points XDG_CONFIG_HOME at this config folder.
    settings.setValue(OnboardingModel::settingsKey(),
                      QVariantMap{{QStringLiteral("done"), true}, {QStringLiteral("path"), QStringLiteral("returning")}});
}

// The application goes before the server it draws on. A kill also ends a process that stall() has
// stopped, where a polite request would stay pending.
RealWindow::~RealWindow()
{
    for (QProcess *process : {&m_app, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
}

QStringList RealWindow::missingTools()
{
    QStringList missing;
    for (const QString tool : {QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("import")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    }
    return missing;
}

bool RealWindow::start()
{
    if (!m_error.isEmpty())
        return false;
    const std::optional<QString> display = bench::startOwnDisplay(m_server, m_screen);
    if (!display) {
        m_error = QStringLiteral("no X server of its own: Xvfb and xdotool are installed by scripts/setup.sh");
        return false;
    }
    m_display = *display;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // With the xcb platform and no Wayland display named, the window opens on the private server
    // and not on the desktop of whoever runs the tests.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Home, config, data and library all lie under m_home, so a run starts from what the
    // constructor wrote and leaves the user's own files alone.
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("INKVALE_LIBRARY_DIR"), m_libraryDir);
    m_app.setProcessEnvironment(environment);
    // What the application writes to its error output shows up among the test's own.
    m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_app.start(QStringLiteral(INKVALE_EXECUTABLE), {});
    if (!m_app.waitForStarted(10'000)) {
        m_error = QStringLiteral("inkvale did not start: ") + m_app.errorString();
        return false;
    }
    // As a writer's desktop does: the window, once shown, has the keyboard.
    const QStringList found = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--class"), QStringLiteral("inkvale")});
    // With --sync the search waits until a window matches, so no lines mean that it failed or was
    // ended at its time limit.
    if (found.isEmpty()) {
        m_error = QStringLiteral("no window within %1 s").arg(startMs / 1000);
        return false;
    }
    m_window = found.first();
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window});
    return true;
}

// Runs one xdotool to its end and returns the lines it printed. After a timeout it is killed, and
// whatever it had printed by then is returned, so callers see a failure only as missing lines.
QStringList RealWindow::xdotool(const QStringList &arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments);
    if (!process.waitForFinished(startMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void RealWindow::keys(const QStringList &chords, int gapMs)
{
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(gapMs)} + chords);
}

void RealWindow::type(const QString &text, int gapMs)
{
    // The double dash ends the options, so a text that begins with a dash is typed and not read as
    // one.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(gapMs), QStringLiteral("--"), text});
}

// The point is in screen coordinates, the same as in the picture screen() returns.
void RealWindow::click(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

// The whole drag is one xdotool call, so no new process starts between the steps while the button
// is down. From (10,10) through (50,10) it reads: mousemove 10 10 mousedown 1 mousemove 50 10
// mouseup 1.
void RealWindow::drag(QPoint from, const QList<QPoint> &through)
{
    const auto moveTo = [](QPoint at) {
        return QStringList{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
    };
    QStringList steps = moveTo(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (const QPoint at : through)
        steps += moveTo(at);
    xdotool(steps + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")});
}

// The button stays down until release(), so a test can move the pointer and look at the screen in
// the middle of a drag.
void RealWindow::press(QPoint at)
{
    moveTo(at);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
}

void RealWindow::moveTo(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

void RealWindow::release()
{
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// X11 reports the wheel as buttons 4 (up) and 5 (down). Positive clicks turn it up, and -3 is
// three clicks of button 5.
void RealWindow::wheel(QPoint at, int clicks)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("--repeat"), QString::number(std::abs(clicks)), QStringLiteral("--delay"), QStringLiteral("50"),
             clicks > 0 ? QStringLiteral("4") : QStringLiteral("5")});
}

void RealWindow::resize(QSize size)
{
    xdotool({QStringLiteral("windowsize"), m_window, QString::number(size.width()), QString::number(size.height())});
}

bool RealWindow::restsWithin(int ms) const
{
    constexpr int stepMs = 250;
    constexpr int restMs = 1500;
    QElapsedTimer clock;
    clock.start();
    QList<std::pair<qint64, qint64>> samples{{0, cpuMs()}};
    while (clock.elapsed() < ms) {
        pause(stepMs);
        samples.append({clock.elapsed(), cpuMs()});
        const auto &[now, cpu] = samples.last();
        // Searching from the newest sample back finds the latest one that is old enough, which
        // keeps the span short and leaves earlier work out of it. Until 1.5 seconds have passed
        // there is none, so the answer cannot be true sooner.
        const auto old = std::find_if(samples.crbegin(), samples.crend(),
                                      [now = now](const auto &s) { return now - s.first >= restMs; });
        if (old != samples.crend() && (cpu - old->second) * 10 < now - old->first && asleep())
            return true;
    }
    return false;
}

void RealWindow::pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A stopped process keeps its window but handles no input until resume(). The application has to
// be running, since its process id is the target.
void RealWindow::stall()
{
    ::kill(pid_t(m_app.processId()), SIGSTOP);
}

void RealWindow::resume()
{
    ::kill(pid_t(m_app.processId()), SIGCONT);
}

// Takes the root window, so the picture covers the whole private display. On failure the image is
// null and m_error says why, from import's own words or, when it said nothing, from QProcess.
QImage RealWindow::screen() const
{
    QProcess import;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    import.setProcessEnvironment(environment);
    import.start(QStandardPaths::findExecutable(QStringLiteral("import")),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(30'000)) {
        import.kill();
        import.waitForFinished();
    }
    const QImage image = QImage::fromData(import.readAllStandardOutput(), "PNG");
    if (image.isNull()) {
        const QString said = QString::fromLocal8Bit(import.readAllStandardError()).trimmed();
        m_error = QStringLiteral("import could not read the screen: ") + (said.isEmpty() ? import.errorString() : said);
    }
    return image;
}

qint64 RealWindow::cpuMs() const
{
    // utime and stime, the 14th and 15th fields, after the command in brackets.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_app.processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command may hold spaces and brackets itself, so the split starts after the last closing
    // bracket. That makes the third field, the state, index 0, and puts utime and stime at 11 and
    // 12.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    // The kernel counts in clock ticks: at 100 a second, 7 ticks are 70 ms.
    return (fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

bool RealWindow::asleep() const
{
    // The state, the field after the command in brackets.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_app.processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // S is a sleep that waits for an event. A process stopped by stall() has another letter, so it
    // does not pass for one at rest.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "S";
}

// Returns the area once three steps in a row were quiet, which takes at least 1.5 seconds. When
// the time runs out first it returns the last picture taken, so a result does not prove that the
// window came to rest.
QImage RealWindow::settled(const QRect &area, int ms) const
{
    // A caret's blink changes a line of a few hundred pixels; an application
    // at rest spends a few milliseconds of a second.
    constexpr int blink = 400;
    constexpr int stepMs = 500;
    constexpr int restingCpuMs = 50;
    constexpr int stillSteps = 3;
    QElapsedTimer clock;
    clock.start();
    QImage last = screen().copy(area);
    qint64 cpu = cpuMs();
    int still = 0;
    while (clock.elapsed() < ms && still < stillSteps) {
        pause(stepMs);
        const QImage shown = screen().copy(area);
        const qint64 total = cpuMs();
        // The exchange stores the new total for the next step and hands back the previous one, so
        // spent covers this step alone, the time taken by the picture included.
        const qint64 spent = total - std::exchange(cpu, total);
        // A window busy laying out a long scene shows nothing new until it is done.
        still = changedPixels(shown, last) < blink && spent < restingCpuMs && asleep() ? still + 1 : 0;
        last = shown;
    }
    return last;
}

// A pixel counts when its grey level moves by more than 60: from 200 to 139 it does, to 140 it
// does not. Pictures of different sizes count as changed in every pixel of the first.
int RealWindow::changedPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 60 ? 1 : 0;
    return changed;
}

// Looks before it checks the clock, so even a limit of 0 gets one look. A screen that cannot be
// read ends the wait at once, with the reason in m_error.
bool RealWindow::waitForPageText(int ms) const
{
    QElapsedTimer clock;
    clock.start();
    while (true) {
        const QImage shown = screen();
        if (shown.isNull())
            return false;
        if (inkShare(shown, pageText) > 0.005)
            return true;
        if (clock.elapsed() > ms)
            return false;
        pause(250);
    }
}

std::optional<Library> RealWindow::quit()
{
    // The request to terminate stays pending while the process is stopped, so resume() follows to
    // let a stalled application act on it and close.
    m_app.terminate();
    resume();
    return ended(startMs);
}

// Gives nothing when the process does not finish in time or the library cannot be opened. The file
// is read only after the exit, so the last save is in it.
std::optional<Library> RealWindow::ended(int ms)
{
    if (!m_app.waitForFinished(ms))
        return std::nullopt;
    QFile file(QDir(m_libraryDir).filePath(QStringLiteral("library.json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Library::parse(file.readAll());
}

} // namespace ink::test

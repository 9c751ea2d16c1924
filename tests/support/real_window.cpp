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
#include <thread>

namespace ink::test {

namespace {

constexpr int startMs = 60'000;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

double inkShare(const QImage &picture, const QRect &area)
{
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
    : m_libraryDir(m_home.filePath(QStringLiteral("library"))), m_screen(screen)
{
    QDir().mkpath(m_libraryDir);
    if (!writeFile(QDir(m_libraryDir).filePath(QStringLiteral("library.json")), LibraryEncoder::full(library)))
        m_error = QStringLiteral("could not write the library");
    // A returning writer: the onboarding is done.
    QSettings settings(m_home.filePath(QStringLiteral("config/Inkvale/Inkvale.conf")), QSettings::IniFormat);
    settings.setValue(OnboardingModel::settingsKey(),
                      QVariantMap{{QStringLiteral("done"), true}, {QStringLiteral("path"), QStringLiteral("returning")}});
}

RealWindow::~RealWindow()
{
    for (QProcess *process : {&m_app, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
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
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("INKVALE_LIBRARY_DIR"), m_libraryDir);
    m_app.setProcessEnvironment(environment);
    m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_app.start(QStringLiteral(INKVALE_EXECUTABLE), {});
    if (!m_app.waitForStarted(10'000)) {
        m_error = QStringLiteral("inkvale did not start: ") + m_app.errorString();
        return false;
    }
    // As a writer's desktop does: the window, once shown, has the keyboard.
    const QStringList found = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--class"), QStringLiteral("inkvale")});
    if (found.isEmpty()) {
        m_error = QStringLiteral("no window within %1 s").arg(startMs / 1000);
        return false;
    }
    m_window = found.first();
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window});
    return true;
}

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
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(gapMs), QStringLiteral("--"), text});
}

void RealWindow::click(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

void RealWindow::pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QImage RealWindow::screen() const
{
    QProcess import;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    import.setProcessEnvironment(environment);
    import.start(QStandardPaths::findExecutable(QStringLiteral("import")),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(30'000))
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

double RealWindow::pageInk() const
{
    return inkShare(screen(), pageText);
}

bool RealWindow::waitForPageText(int ms) const
{
    QElapsedTimer clock;
    clock.start();
    while (true) {
        if (pageInk() > 0.005)
            return true;
        if (clock.elapsed() > ms)
            return false;
        pause(250);
    }
}

std::optional<Library> RealWindow::quit()
{
    m_app.terminate();
    return ended(startMs);
}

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

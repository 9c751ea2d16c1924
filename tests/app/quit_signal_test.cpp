#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>

#include "model/library.h"
#include "store/store_fixture.h"

namespace ink::test {
namespace {

class QuitSignalTest : public StoreTest
{
protected:
    // Starts the application on the test folder and waits until its change
    // is made but not saved; `beforeTheChange` runs once it has read the
    // library, before it makes the change.
    void startApp(QProcess &app, const std::function<void()> &beforeTheChange = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("INKVALE_LIBRARY_DIR"), path(QString()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(env);
        if (beforeTheChange) {
            app.start(QStringLiteral(INKVALE_QUIT_SIGNAL_CHILD), {QStringLiteral("--on-a-line")});
            ASSERT_TRUE(app.waitForReadyRead(30000)) << app.errorString().toStdString();
            ASSERT_EQ(app.readLine().trimmed(), "loaded");
            beforeTheChange();
            app.write("go\n");
        } else {
            app.start(QStringLiteral(INKVALE_QUIT_SIGNAL_CHILD), {});
        }
        ASSERT_TRUE(app.canReadLine() || app.waitForReadyRead(30000)) << app.errorString().toStdString();
        ASSERT_EQ(app.readLine().trimmed(), "unsaved");
    }
};

// A logout or `kill` ends the application like a quit: what was not yet saved
// reaches library.json before the process ends.
TEST_F(QuitSignalTest, EachQuitSignalSavesTheUnsavedChange)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        writeFile(QStringLiteral("library.json"), sampleJson());
        QProcess app;
        startApp(app);
        ASSERT_EQ(::kill(app.processId(), signal), 0);
        ASSERT_TRUE(app.waitForFinished(30000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << signal;

        const std::optional<Library> library = Library::parse(readFile(QStringLiteral("library.json")));
        ASSERT_TRUE(library) << signal;
        EXPECT_EQ(library->projects.first().title, "Kept by the signal") << signal;
    }
}

// A signal never waits for anyone: when the save fails, the unsaved library
// goes to a dated copy in the user's data folder, the application ends at
// once, and the next start says where the copy is.
TEST_F(QuitSignalTest, FailedSaveOnASignalLeavesARecoveryCopy)
{
    // library.json is a link onto a drive, which goes away before the signal.
    writeFile(QStringLiteral("drive/library.json"), sampleJson());
    ASSERT_TRUE(QFile::link(path(QStringLiteral("drive/library.json")), path(QStringLiteral("library.json"))));
    QProcess app;
    startApp(app, [this] { ASSERT_TRUE(QDir().rename(path(QStringLiteral("drive")), path(QStringLiteral("unplugged")))); });
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_EQ(::kill(app.processId(), SIGTERM), 0);
    ASSERT_TRUE(app.waitForFinished(10000));
    // Ending at once means not waiting for an answer about the failed save;
    // the bound leaves room for a machine busy with other tests.
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(readFile(QStringLiteral("unplugged/library.json")), sampleJson()) << "the library file is left whole";

    const QDir recovered(path(QStringLiteral("data/Inkvale/Recovered")));
    const QStringList copies = recovered.entryList({QStringLiteral("library-*.json")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const std::optional<Library> copy = Library::parse(readFile(QStringLiteral("data/Inkvale/Recovered/") + copies[0]));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->projects.first().title, "Kept by the signal");

    ASSERT_TRUE(QDir().rename(path(QStringLiteral("unplugged")), path(QStringLiteral("drive"))));
    QProcess next;
    startApp(next);
    ASSERT_TRUE(next.canReadLine() || next.waitForReadyRead(5000));
    const QString told = QString::fromUtf8(next.readLine());
    EXPECT_TRUE(told.startsWith(QStringLiteral("toast: "))) << told.toStdString();
    EXPECT_TRUE(told.contains(recovered.filePath(copies[0]))) << told.toStdString();
    next.kill();
    next.waitForFinished(5000);
}

} // namespace
} // namespace ink::test

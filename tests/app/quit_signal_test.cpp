#include <QProcess>
#include <csignal>

#include "model/library.h"
#include "store/store_fixture.h"

namespace ink::test {
namespace {

using QuitSignalTest = StoreTest;

// A logout or `kill` ends the application like a quit: what was not yet saved
// reaches library.json before the process ends.
TEST_F(QuitSignalTest, EachQuitSignalSavesTheUnsavedChange)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        writeFile(QStringLiteral("library.json"), sampleJson());
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("INKVALE_LIBRARY_DIR"), path(QString()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(INKVALE_QUIT_SIGNAL_CHILD), {});
        ASSERT_TRUE(app.waitForReadyRead(30000)) << app.errorString().toStdString();
        ASSERT_EQ(app.readLine().trimmed(), "unsaved");
        ASSERT_EQ(::kill(app.processId(), signal), 0);
        ASSERT_TRUE(app.waitForFinished(30000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << signal;

        const std::optional<Library> library = Library::parse(readFile(QStringLiteral("library.json")));
        ASSERT_TRUE(library) << signal;
        EXPECT_EQ(library->projects.first().title, "Kept by the signal") << signal;
    }
}

} // namespace
} // namespace ink::test

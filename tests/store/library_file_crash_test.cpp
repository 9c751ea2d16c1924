#include "crash_library.h"
#include "library_folder_fixture.h"
#include "model/json_value.h"
#include "model/library.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>

namespace ink::test {
namespace {

using CrashTest = LibraryFolderTest;

// A writer killed at random moments never leaves a library.json that is torn,
// empty or anything but one of the libraries it was asked to save.
TEST_F(CrashTest, KilledWriterLeavesAWholeLibrary)
{
    const QString lib = useTestLibrary();
    LibraryFile::write(crashLibrary(0));
    QRandomGenerator random(20261213);
    qint64 last = 0;
    int kills = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 4000 || kills < 20) {
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("INKVALE_LIBRARY_DIR", lib);
        writer.setProcessEnvironment(env);
        writer.start(INKVALE_CRASH_WRITER, {QString::number(last + 1)});
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << writer.errorString().toStdString();
        QThread::usleep(random.bounded(2000, 60000));
        ASSERT_EQ(::kill(writer.processId(), SIGKILL), 0);
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer stopped on its own";
        ++kills;

        const QByteArray bytes = readFile(lib + "/library.json");
        const auto value = JSONValue::parse(bytes);
        ASSERT_TRUE(value) << "torn library after kill " << kills;
        const double *n = value->member("n") ? value->member("n")->number() : nullptr;
        ASSERT_TRUE(n);
        ASSERT_EQ(bytes, crashLibrary(qint64(*n))) << "after kill " << kills;
        ASSERT_GE(qint64(*n), last) << "an older library came back";
        last = qint64(*n);
    }
    std::printf("[ crash    ] %d kills survived\n", kills);
}

// The same with the Store, whose save runs on a worker thread: a kill in the
// middle of its save leaves one whole library, never an older one.
TEST_F(CrashTest, KilledStoreMidSaveLeavesAWholeLibrary)
{
    const QString lib = useTestLibrary();
    writeFile(lib + "/library.json", R"({"projects":[{"id":"p1","title":"0","chapters":[]}]})");
    QRandomGenerator random(20261214);
    qint64 last = 0;
    for (int kills = 1; kills <= 10; ++kills) {
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("INKVALE_LIBRARY_DIR", lib);
        env.insert("XDG_DATA_HOME", path("data"));
        writer.setProcessEnvironment(env);
        writer.start(INKVALE_CRASH_WRITER, {"store", QString::number(last + 1)});
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << writer.errorString().toStdString();
        QThread::usleep(random.bounded(2000, 40000));
        ASSERT_EQ(::kill(writer.processId(), SIGKILL), 0);
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer stopped on its own";

        const auto library = Library::parse(readFile(lib + "/library.json"));
        ASSERT_TRUE(library) << "torn library after kill " << kills;
        ASSERT_EQ(library->projects.size(), 1);
        const qint64 n = library->projects.first().title.toLongLong();
        ASSERT_GT(n, last) << "an older library came back, or the first save was lost";
        last = n;
    }
}

} // namespace
} // namespace ink::test

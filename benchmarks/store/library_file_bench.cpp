// Time of one save of the large library against the floor of writing the
// same bytes to two files with the same durability (temporary file, fsync,
// rename), measured in paired rounds in the same run.
#include "../model/large_library.h"
#include "store/library_file.h"
#include "support/paired_rounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

void writeDurably(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    file.write(bytes);
    file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("INKVALE_LIBRARY_DIR", tmp.filePath("lib").toUtf8());
    ink::LibraryFile::resolveDir();
    QDir().mkpath(tmp.filePath("floor"));
    const QByteArray bytes = ink::bench::largeLibrary().toJson();

    const auto wallMs = [](const std::function<void()> &work) {
        QElapsedTimer t;
        t.start();
        work();
        return t.nsecsElapsed() / 1e6;
    };
    const ink::bench::Paired write = ink::bench::inPairedRounds(
        [&] { return wallMs([&] { ink::LibraryFile::write(bytes); }); },
        [&] {
            return wallMs([&] {
                writeDurably(tmp.filePath("floor/library.json"), bytes);
                writeDurably(tmp.filePath("floor/copy.json"), bytes);
            });
        },
        21);
    std::printf("store: LibraryFile::write of %.1f MB: %.1f ms\n", bytes.size() / 1e6, write.first);
    std::printf("store: LibraryFile::write / two durable writes (goal <= 1.3) %.3f\n", write.ratio);
    return 0;
}

// Time of one save of the large library against the floor of writing the
// same bytes to two files with the same durability (temporary file, fsync,
// rename), measured in turns in the same run.
#include "../model/large_library.h"
#include "store/library_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void writeDurably(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    file.write(bytes);
    file.commit();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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

    std::vector<double> save, floor;
    for (int round = 0; round < 21; ++round) {
        QElapsedTimer t;
        t.start();
        ink::LibraryFile::write(bytes);
        save.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        writeDurably(tmp.filePath("floor/library.json"), bytes);
        writeDurably(tmp.filePath("floor/copy.json"), bytes);
        floor.push_back(t.nsecsElapsed() / 1e6);
    }
    const double s = median(save), f = median(floor);
    std::printf("store: LibraryFile::write of %.1f MB: %.1f ms\n", bytes.size() / 1e6, s);
    std::printf("store: LibraryFile::write / two durable writes (goal <= 1.3) %.3f\n", s / f);
    return 0;
}

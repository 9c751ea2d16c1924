// The rewards check runs on every text push and every keystroke of a title
// field: its time on the large library when nothing new was earned, as a share
// of one 16.7 ms display frame.
#include "../model/large_library.h"
#include "companion/rewards.h"
#include "store/library_file.h"
#include "store/store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("INKVALE_LIBRARY_DIR", tmp.path().toUtf8());
    ink::LibraryFile::resolveDir();
    QFile file(tmp.filePath("library.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(ink::bench::largeLibrary().toJson()) < 0) {
        std::printf("companion: could not write the large library\n");
        return 1;
    }
    file.close();

    ink::Store store;
    ink::Rewards::check(store, false); // whatever launch left to announce
    std::vector<double> times;
    for (int round = 0; round < 201; ++round) {
        const auto start = std::chrono::steady_clock::now();
        ink::Rewards::check(store, false);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("companion: Rewards::check with nothing new: %.3f ms\n", median);
    std::printf("companion: Rewards::check / 16.7 ms frame (goal <= 0.05) %.4f\n", median / 16.7);
    return 0;
}

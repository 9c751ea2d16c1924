// How fast the library's JSON is read and written, against Qt's own JSON
// document on the same bytes and against a plain copy of them. One line per
// figure; a ratio below 1 means ours is faster.

#include "large_library.h"
#include "model/json_value.h"
#include "model/library.h"

#include <QByteArray>
#include <QJsonDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace ink;

namespace {

// Median wall time of several runs, in seconds.
double timeOf(const std::function<void()> &run, int runs = 9)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void line(const char *figure, double value)
{
    std::printf("model: %-44s %8.3f\n", figure, value);
}

} // namespace

int main()
{
    const QByteArray bytes = bench::largeLibrary().toJson();
    std::printf("model: library JSON of %.1f MB\n", bytes.size() / 1e6);

    // A plain copy into a new buffer, as the reader and the writer make theirs.
    QByteArray copy;
    const double memcpyTime = timeOf([&] {
        copy = QByteArray(bytes.size(), Qt::Uninitialized);
        std::memcpy(copy.data(), bytes.constData(), size_t(bytes.size()));
    });

    std::optional<JSONValue> ours;
    const double ourParse = timeOf([&] { ours = JSONValue::parse(bytes); });
    QJsonDocument theirs;
    const double qtParse = timeOf([&] { theirs = QJsonDocument::fromJson(bytes); });
    if (!ours || theirs.isNull()) {
        std::printf("model: the library did not parse\n");
        return 1;
    }

    QByteArray written;
    const double ourWrite = timeOf([&] { written = ours->toJson(); });
    QByteArray qtWritten;
    const double qtWrite = timeOf([&] { qtWritten = theirs.toJson(QJsonDocument::Compact); });
    if (*JSONValue::parse(written) != *ours) {
        std::printf("model: the written library reads back differently\n");
        return 1;
    }

    std::optional<Library> library;
    const double libraryParse = timeOf([&] { library = Library::parse(bytes); });
    if (!library) {
        std::printf("model: the library did not read\n");
        return 1;
    }
    QByteArray libraryWritten;
    const double libraryWrite = timeOf([&] { libraryWritten = library->toJSON().toJson(); });

    line("parse time / QJsonDocument::fromJson", ourParse / qtParse);
    line("compact write time / QJsonDocument::toJson", ourWrite / qtWrite);
    line("parse time / memcpy of the bytes", ourParse / memcpyTime);
    line("compact write time / memcpy of the bytes", ourWrite / memcpyTime);
    line("Library::parse time / QJsonDocument::fromJson", libraryParse / qtParse);
    line("Library write time / QJsonDocument::toJson", libraryWrite / qtWrite);
    line("Library::parse time / memcpy of the bytes", libraryParse / memcpyTime);
    line("Library write time / memcpy of the bytes", libraryWrite / memcpyTime);
    line("QJsonDocument::fromJson ms", qtParse * 1e3);
    line("QJsonDocument::toJson ms", qtWrite * 1e3);
    line("memcpy ms", memcpyTime * 1e3);
    line("parse ms", ourParse * 1e3);
    line("compact write ms", ourWrite * 1e3);
    return 0;
}

// How fast the library's JSON is read and written, against Qt's own JSON
// document on the same bytes and against a plain copy of them. One line per
// figure; a ratio below 1 means ours is faster.

#include "model/json_value.h"
#include "model/project.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QRandomGenerator>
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

QString prose(QRandomGenerator &random, int words)
{
    static const char *const vocabulary[] = {
        "the", "harbor", "lay", "still", "and", "Maren", "climbed", "stair", "lamp", "of", "a", "wind",
        "sea", "\xE2\x80\x9Cnever\xE2\x80\x9D", "caf\xC3\xA9", "ship\xE2\x80\x99s", "bell", "\xE2\x80\x94",
        "rang", "out", "past", "skerries", "fog", "light", "she", "said", "quietly", "into", "dark"};
    constexpr int vocabularySize = sizeof vocabulary / sizeof *vocabulary;
    QString text;
    text.reserve(words * 6);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            text += (i % 90 == 0) ? QStringLiteral("\n\n") : QStringLiteral(" ");
        text += QString::fromUtf8(vocabulary[random.bounded(vocabularySize)]);
    }
    return text;
}

QString photo(QRandomGenerator &random, int bytes)
{
    QByteArray jpeg(bytes, Qt::Uninitialized);
    for (char &c : jpeg)
        c = char(random.generate());
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

JSONValue largeLibrary()
{
    QRandomGenerator random(42);
    JSONValue::Array projects;
    int photos = 0;
    for (int n = 0; n < 10; ++n) {
        Project p;
        p.title = QStringLiteral("Novel %1").arg(n);
        for (int c = 0; c < 25; ++c) {
            Chapter chapter;
            chapter.title = QStringLiteral("Chapter %1").arg(c + 1);
            for (int s = 0; s < 20; ++s) {
                Scene scene;
                scene.title = QStringLiteral("Scene %1").arg(s + 1);
                scene.text = prose(random, 400);
                scene.words = wordCount(scene.text);
                scene.status = QStringLiteral("drafted");
                chapter.scenes.append(scene);
            }
            p.chapters.append(chapter);
        }
        for (int k = 0; k < 2; ++k) {
            StoryCharacter character;
            character.name = QStringLiteral("Character %1").arg(photos);
            character.photo = photo(random, 225 * 1024); // about 300 KB as base64
            p.characters.append(character);
            ++photos;
        }
        for (int d = 1; d <= 28; ++d)
            p.log.insert(QStringLiteral("2025-02-%1").arg(d, 2, 10, QLatin1Char('0')), 700 + d);
        projects.append(p.toJSON());
    }
    JSONValue::Object library{{"version", 1}, {"savedAt", 1741300000000.0}, {"projects", projects}};
    return JSONValue(library);
}

void line(const char *figure, double value)
{
    std::printf("model: %-44s %8.3f\n", figure, value);
}

} // namespace

int main()
{
    const QByteArray bytes = largeLibrary().toJson();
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

    line("parse time / QJsonDocument::fromJson", ourParse / qtParse);
    line("compact write time / QJsonDocument::toJson", ourWrite / qtWrite);
    line("parse time / memcpy of the bytes", ourParse / memcpyTime);
    line("compact write time / memcpy of the bytes", ourWrite / memcpyTime);
    line("parse ms", ourParse * 1e3);
    line("compact write ms", ourWrite * 1e3);
    return 0;
}

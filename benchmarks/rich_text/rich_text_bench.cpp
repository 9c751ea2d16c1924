// Writing a formatted 20,000-word scene as HTML and reading it back, each
// beside a plain copy of the same text in the same run. The editor does both
// on every push, so each must stay within a few milliseconds; the typewriter
// carries the HTML along on every key.

#include "model/rich_text.h"
#include "support/formatted_scene.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace ink;

namespace {

double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < 41; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

QString plainCopy(const QString &s)
{
    return QString(s.constData(), s.size());
}

} // namespace

int main()
{
    const AttributedText scene = bench::formattedScene(20000);
    const QString html = RichText::html(scene);
    if (RichText::parse(html).string() != scene.string()) {
        std::printf("rich_text: read-back differs from the scene\n");
        return 1;
    }
    volatile qsizetype sink = 0;
    const double write = medianMs([&] { sink = sink + RichText::html(scene).size(); });
    const double copyText = medianMs([&] { sink = sink + plainCopy(scene.string()).size(); });
    const double read = medianMs([&] { sink = sink + RichText::parse(html).length(); });
    const double copyHtml = medianMs([&] { sink = sink + plainCopy(html).size(); });
    // The typewriter hands each key's result back with the next key.
    QString typed = scene.string();
    QString typedHtml = html;
    const double key = medianMs([&] {
        const QString next = typed + QLatin1Char('x');
        typedHtml = RichText::appendEdit(typedHtml, typed, next);
        typed = next;
    });
    std::printf("rich_text html, 20000-word formatted scene (%lld chars): %.3f ms (plain copy %.3f ms)\n",
                static_cast<long long>(scene.length()), write, copyText);
    std::printf("rich_text parse, its %lld-char HTML: %.3f ms (plain copy %.3f ms)\n",
                static_cast<long long>(html.size()), read, copyHtml);
    std::printf("rich_text one typewriter key at the end of that scene: %.3f ms\n", key);
    return 0;
}

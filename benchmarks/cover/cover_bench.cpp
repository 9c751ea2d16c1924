// The cover renderer: the busiest design (darkened picture, stars, band,
// grain, frame and a two-line shadowed title) at 1600 by 2560 against a plain
// fill of the same bitmap, and the 800 by 1200 preview drawn at every step of
// a slider.

#include "model/project.h"
#include "publish/cover_design.h"
#include "publish/cover_renderer.h"
#include "support/cpu_time.h"
#include "support/paired_rounds.h"
#include "theme/bundled_fonts.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

using namespace ink;
using ink::bench::medianCpuMs;

namespace {

QString photo()
{
    QImage picture(1600, 2400, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 1600, 2400);
    sky.setColorAt(0, QColor(70, 110, 160));
    sky.setColorAt(1, QColor(200, 150, 90));
    painter.fillRect(picture.rect(), sky);
    painter.end();
    return *CoverRenderer::intake([&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 90);
        return bytes;
    }());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BundledFonts::registerAll();

    CoverDesign busy = CoverDesign::defaults();
    busy.bgType = "image";
    busy.img = photo();
    busy.imgDim = 0.4;
    busy.ornament = "stars";
    busy.band = busy.grain = busy.frame = true;
    busy.titleText = "The Lighthouse Keeper's Daughter";
    busy.subText = "A Novel";
    Project novel;
    novel.author = "Mara Vell";

    QImage full = CoverRenderer::canvas(1600, 2560);
    // A title that changes at every run, so its text is set afresh each time.
    int run = 0;
    const auto render = [&] {
        busy.titleText = QStringLiteral("The Lighthouse Keeper's Daughter ") + QString::number(run++ % 2 + 1);
        QPainter painter(&full);
        CoverRenderer::render(painter, 1600, 2560, busy, &novel);
    };
    const bench::Paired against =
        bench::pairedCpuMs({render}, {[&] { full.fill(QColor(10, 20, 30)); }}, 7, 3);
    std::printf("cover: busiest design at 1600x2560 %.1f ms, fill %.2f ms, render/fill (goal <= 250) %.0f\n",
                against.first, against.second, against.ratio);

    QImage preview = CoverRenderer::canvas(800, 1200);
    double step = 0;
    const double previewMs = medianCpuMs([&] {
        busy.title.y = 0.3 + 0.01 * (int(step++) % 20);
        QPainter painter(&preview);
        CoverRenderer::render(painter, 800, 1200, busy, &novel);
    }, 41);
    std::printf("cover: preview at 800x1200 per slider step in ms (goal < 16) %.1f\n", previewMs);
    return 0;
}

// One frame of each companion drawing in its busiest state, offscreen, at the
// dock's 86 px and the celebration sheet's 180 px, and of each celebration
// scene at the sheet's 420 by 252: the median warm frame as a share of one
// 33 ms frame of the companion's clock, and the cold first frame; CPU time,
// steadier than wall time on a shared machine.
#include "companion/author_art.h"
#include "companion/cat_art.h"
#include "companion/companion.h"
#include "companion/person_art.h"
#include "companion/pet_art.h"
#include "companion/scene_art.h"
#include "support/cpu_time.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Drawing = std::function<void(const ink::PetPen &, const ink::PetFrame &)>;

// `design` is the drawing's own canvas, which the pen stretches over `size`.
double frameMs(const Drawing &draw, QSize size, QSizeF design, double t)
{
    // Each frame gets a fresh transparent image, made before the clock starts, so allocating and
    // clearing it stay out of the measured time.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double start = ink::bench::cpuMs();
    {
        // The inner block ends the painter's life before the clock is read again, so finishing the
        // paint counts as part of the frame.
        QPainter painter(&image);
        ink::PetPainterSink sink(painter);
        ink::PetPen pen(sink);
        // Drawings use design units: a 120 by 120 design at 86 px is scaled by about 0.72 both
        // ways, and a 200 by 120 scene at 420 by 252 by 2.1 both ways, so neither is distorted.
        pen.scaleBy(size.width() / design.width(), size.height() / design.height());
        ink::PetFrame frame;
        frame.t = frame.now = t;
        frame.motion = true;
        draw(pen, frame);
    }
    return ink::bench::cpuMs() - start;
}

// Times one drawing at one size and prints both results. The goal is only printed beside the
// median, never enforced.
void report(const QString &name, const Drawing &draw, QSize size, QSizeF design, double goal)
{
    // This call has to come before the loop, which would warm up whatever the drawing keeps
    // between frames. It is cold only as far as earlier measurements in the same process left
    // nothing behind.
    const double cold = frameMs(draw, size, design, 1000);
    std::vector<double> times;
    // The 200 frames step through time as a 30 Hz clock would, from 1000 s to about 1006.6 s, so
    // the median covers many poses and not one repeated picture.
    for (int i = 0; i < 200; ++i)
        times.push_back(frameMs(draw, size, design, 1000 + i / 30.0));
    std::sort(times.begin(), times.end());
    // With 200 sorted times this takes index 100, the upper of the two middle values.
    const double median = times[times.size() / 2];
    std::printf("companion frame: %s, cold first frame: %.3f ms\n", qPrintable(name), cold);
    std::printf("companion frame: %s: %.3f ms, %.4f of 33 ms (goal %.2f)\n", qPrintable(name), median, median / 33,
                goal);
}

void measure(const char *name, const Drawing &draw)
{
    // The goals are shares of 33 ms: 0.03 is about 1 ms at 86 px and 0.06 about 2 ms at 180 px.
    // The larger size runs second, so its cold frame follows 201 frames of the same drawing.
    for (const auto &[side, goal] : {std::pair{86, 0.03}, std::pair{180, 0.06}})
        report(QStringLiteral("%1 at %2 px").arg(QLatin1String(name)).arg(side), draw, QSize(side, side),
               QSizeF(120, 120), goal);
}

// A scene plays once from when it is shown: its frames at 1000 s + i / 30 are
// its busiest, with every figure in place and the stars twinkling.
void measureScene(const char *name, const ink::SceneArt::Cast &cast)
{
    report(QStringLiteral("scene %1 at 420 by 252").arg(QLatin1String(name)),
           [&](const ink::PetPen &pen, const ink::PetFrame &frame) { ink::SceneArt::draw(pen, cast, frame.t, true); },
           QSize(420, 252), QSizeF(200, 120), 0.12);
}

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before the application object is built. A value already in the
    // environment is kept, so the run can be made on another platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ink::PetLook monster;
    monster.kind = QStringLiteral("monster");
    monster.hue = 265;
    monster.stage = 5;
    monster.prog = 1;
    monster.hat = QStringLiteral("crown");
    monster.mood = QStringLiteral("stuffed");
    // The copy is taken once every field is set, so the plant differs from the monster in its kind
    // alone.
    ink::PetLook plant = monster;
    plant.kind = QStringLiteral("plant");
    ink::PetLook cat;
    cat.kind = QStringLiteral("cat");
    cat.stage = 3;
    cat.cat = ink::CatState();
    cat.hat = QStringLiteral("wizard");
    cat.mood = QStringLiteral("stuffed");
    cat.event = QStringLiteral("knead");
    // Frame times start at 1000, which puts the first frame one second into the event.
    cat.eventStart = 999;

    measure("monster", [&](const ink::PetPen &pen, const ink::PetFrame &frame) {
        ink::PetArt::monsterOrPlant(pen, monster, frame);
    });
    measure("plant", [&](const ink::PetPen &pen, const ink::PetFrame &frame) {
        ink::PetArt::monsterOrPlant(pen, plant, frame);
    });
    measure("cat", [&](const ink::PetPen &pen, const ink::PetFrame &frame) { ink::CatArt::draw(pen, cat, frame); });

    ink::PetLook author;
    author.kind = QStringLiteral("author");
    author.hue = 200;
    author.authorTier = author.stage = 6;
    author.authorFrac = 1;
    author.mood = QStringLiteral("stuffed");
    author.hat = QStringLiteral("crown");
    ink::AuthorState writer;
    writer.look = ink::Companion::placeholderPerson();
    writer.books = 12;
    author.author = writer;
    measure("author", [&](const ink::PetPen &pen, const ink::PetFrame &frame) {
        ink::AuthorArt::draw(pen, author, frame);
    });

    // The partner starts as the same placeholder as the first person, with sex and hair style
    // replaced, so these labels hold only while the placeholder's own sex is "girl".
    for (const auto &[name, partnerSex] : {std::pair{"human couple", "boy"}, std::pair{"human same-sex couple", "girl"}}) {
        ink::PetLook human;
        human.kind = QStringLiteral("human");
        human.stage = 10;
        human.mood = QStringLiteral("happy");
        human.hat = QStringLiteral("flowers");
        ink::HumanState family;
        family.me = ink::Companion::placeholderPerson();
        ink::Person partner = ink::Companion::placeholderPerson();
        partner.sex = QString::fromLatin1(partnerSex);
        partner.style = QStringLiteral("curly");
        family.partner = partner;
        human.human = family;
        measure(name, [&](const ink::PetPen &pen, const ink::PetFrame &frame) {
            ink::PersonArt::human(pen, human, frame);
        });
    }

    // Each entry is the printed name, then the scene's kind and tier. The four career scenes
    // differ only in tier, 3 to 6.
    const std::pair<const char *, std::pair<const char *, qint64>> scenes[] = {
        {"book", {"book", 0}},      {"deal", {"career", 3}},     {"signing", {"career", 4}},
        {"bestseller", {"career", 5}}, {"lifetime", {"career", 6}},
    };
    for (const auto &[name, kind] : scenes) {
        ink::SceneArt::Cast cast;
        cast.kind = QString::fromLatin1(kind.first);
        cast.tier = kind.second;
        cast.books = 12;
        cast.author = ink::Companion::placeholderPerson();
        measureScene(name, cast);
    }
    return 0;
}

// One frame of each companion drawing in its busiest state, offscreen, at the
// dock's 86 px and the celebration sheet's 180 px: the median warm frame as a
// share of one 33 ms frame of the companion's clock, and the cold first frame;
// CPU time, steadier than wall time on a shared machine.
#include "companion/author_art.h"
#include "companion/cat_art.h"
#include "companion/companion.h"
#include "companion/person_art.h"
#include "companion/pet_art.h"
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

double frameMs(const Drawing &draw, int side, double t)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double start = ink::bench::cpuMs();
    {
        QPainter painter(&image);
        ink::PetPainterSink sink(painter);
        ink::PetPen pen(sink);
        pen.scaleBy(side / 120.0, side / 120.0);
        ink::PetFrame frame;
        frame.t = frame.now = t;
        frame.motion = true;
        draw(pen, frame);
    }
    return ink::bench::cpuMs() - start;
}

void measure(const char *name, const Drawing &draw)
{
    for (const auto &[side, goal] : {std::pair{86, 0.03}, std::pair{180, 0.06}}) {
        const double cold = frameMs(draw, side, 1000);
        std::vector<double> times;
        for (int i = 0; i < 200; ++i)
            times.push_back(frameMs(draw, side, 1000 + i / 30.0));
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("companion frame: %s at %d px, cold first frame: %.3f ms\n", name, side, cold);
        std::printf("companion frame: %s at %d px: %.3f ms, %.4f of 33 ms (goal %.2f)\n", name, side, median,
                    median / 33, goal);
    }
}

} // namespace

int main(int argc, char **argv)
{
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
    ink::PetLook plant = monster;
    plant.kind = QStringLiteral("plant");
    ink::PetLook cat;
    cat.kind = QStringLiteral("cat");
    cat.stage = 3;
    cat.cat = ink::CatState();
    cat.hat = QStringLiteral("wizard");
    cat.mood = QStringLiteral("stuffed");
    cat.event = QStringLiteral("knead");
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
    return 0;
}

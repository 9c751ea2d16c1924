// The relationship map of a large cast, offscreen at 1000 pixels wide: one
// step of a drag (the mouse move to the canvas repainted) and a full repaint,
// each as a fraction of a 60 Hz frame. The people and lines that stay put are
// cached in layers, so a repaint draws them again only after a change; the
// cost of that is printed too.

#include "planning/cast_actions.h"
#include "planning/portrait_photo.h"
#include "planning/relationship_map.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "theme/bundled_fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace ink;
using ink::bench::medianCpuMs;

namespace {

constexpr double frameMs = 1000.0 / 60;

QByteArray photoBytes(int seed)
{
    QImage image(900, 1200, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 36 % 360, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

void send(QWidget *widget, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("INKVALE_LIBRARY_DIR", folder.path().toUtf8());
    QApplication app(argc, argv);
    BundledFonts::registerAll();

    Store store;
    Project novel;
    novel.title = QStringLiteral("Crowded");
    store.addProject(novel);
    store.open(novel, AppView::chars);
    QRandomGenerator random(7);
    store.edit([&](Project &p) {
        for (int i = 0; i < 60; ++i) {
            StoryCharacter c;
            c.name = QStringLiteral("Person Number %1").arg(i + 1);
            c.role = QStringLiteral("Supporting");
            if (i < 10)
                c.photo = PortraitPhoto::fromBytes(photoBytes(i));
            p.characters.append(c);
        }
        for (int r = 0; r < 200; ++r) {
            Relation relation;
            relation.a = p.characters[random.bounded(60)].id;
            relation.b = p.characters[random.bounded(60)].id;
            relation.type = Relation::types()[random.bounded(Relation::types().size())].key;
            p.relations.append(relation);
        }
    });

    RelationshipCanvas canvas(store);
    canvas.resize(1000, 640);
    canvas.show();
    QTest::qWaitForWindowExposed(&canvas);
    QCoreApplication::processEvents();

    const double repaint = medianCpuMs([&] { canvas.repaint(); });
    // The same with the cached layers drawn again, as after any change of the cast.
    int flip = 0;
    const double cold = medianCpuMs([&] {
        canvas.resize(1000 + (++flip % 2), 640);
        canvas.repaint();
    }, 21);
    canvas.resize(1000, 640);

    // Hold the first person's node and move it back and forth.
    const QPointF start(500, 110);
    send(&canvas, QEvent::MouseButtonPress, start);
    int step = 0;
    const double dragStep = medianCpuMs([&] {
        send(&canvas, QEvent::MouseMove, start + QPointF(20 + step % 40, 10));
        ++step;
        canvas.repaint();
    });
    send(&canvas, QEvent::MouseButtonRelease, start + QPointF(20, 10));

    std::printf("cast: drag step / frame (goal <= 0.25) %.3f\n", dragStep / frameMs);
    std::printf("cast: full repaint / frame (goal <= 0.5) %.3f\n", repaint / frameMs);
    std::printf("cast: full repaint with every layer drawn again / frame %.3f\n", cold / frameMs);
    return 0;
}

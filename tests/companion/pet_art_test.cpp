/*
 * Pins down how the monster and the plant are drawn, in two ways. The exact tests draw into a
 * PetRecorder, look a shape up by its colour and compare its bounds in design units. The broader
 * ones render to an image and look at its pixels. Looks come from legacy(), which fixes the hue
 * and the progress, so that a test varies just the kind, stage, hat and mood, and changes the hue
 * itself where that matters.
 */
#include "companion/pet_art.h"
#include "companion/prizes.h"
#include "pet_recorder.h"
#include "pet_render.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ink {
namespace {

using namespace test;

PetLook legacy(const QString &kind, qint64 stage, const QString &hat = {}, const QString &mood = {})
{
    PetLook look;
    look.kind = kind;
    look.hue = 265;
    look.stage = stage;
    look.prog = 0.9;
    look.hat = hat;
    look.mood = mood;
    return look;
}

QList<PetRecorder::Shape> record(const PetLook &look, const PetFrame &frame = stillFrame())
{
    PetRecorder recorder;
    PetArt::monsterOrPlant(PetPen(recorder), look, frame);
    return recorder.shapes;
}

TEST(PetArt, MonsterAtStageThreeHasItsEyesAndHatWhereTheFiguresSay)
{
    PetRecorder recorder;
    PetArt::monsterOrPlant(PetPen(recorder), legacy(QStringLiteral("monster"), 3, QStringLiteral("party")),
                           stillFrame());
    // Other shapes may be white too, so an eye is known by its fill and its width of 13.02 at this
    // stage. A change of the eyes' size therefore shows up as a wrong count, not as a wrong
    // position.
    QList<QRectF> eyes;
    for (const auto &shape : recorder.withColor(Qt::white))
        if (shape.kind == PetRecorder::Shape::Kind::Fill && std::abs(shape.bounds.width() - 13.02) < 0.01)
            eyes.append(shape.bounds);
    ASSERT_EQ(eyes.size(), 2);
    // The two centres lie 11.16 either side of x = 60, and the left eye must be drawn first, since
    // the list keeps the drawing order.
    EXPECT_NEAR(eyes[0].center().x(), 48.84, 0.01);
    EXPECT_NEAR(eyes[1].center().x(), 71.16, 0.01);
    EXPECT_NEAR(eyes[0].center().y(), 67.73, 0.01);
    // The party hat's cone stands on (60, 46.65) at 31/28 of its size.
    const auto cone = recorder.withColor(petHSL(330, 80, 60));
    // An ASSERT, because cone[0] below would be out of range if the hat were missing or drawn in
    // another colour.
    ASSERT_EQ(cone.size(), 1);
    EXPECT_NEAR(cone[0].bounds.bottom(), 46.65, 0.01);
    EXPECT_NEAR(cone[0].bounds.width(), 18 * 31.0 / 28, 0.01);
    EXPECT_NEAR(cone[0].bounds.center().x(), 60, 0.01);
}

TEST(PetArt, PlantAtStageOneWearsItsHatAtSixtyEight)
{
    PetRecorder recorder;
    PetArt::monsterOrPlant(PetPen(recorder), legacy(QStringLiteral("plant"), 1, QStringLiteral("crown")),
                           stillFrame());
    const auto crown = recorder.withColor(PetInk::hex("#f2c230"));
    ASSERT_EQ(crown.size(), 1);
    // The hat is worn at 0.9 of its size: the crown reaches one unit below its anchor, so its
    // lower edge falls at 68 + 0.9 = 68.9, and its width of 28 becomes 25.2.
    EXPECT_NEAR(crown[0].bounds.bottom(), 68 + 0.9, 0.01);
    EXPECT_NEAR(crown[0].bounds.width(), 28 * 0.9, 0.01);
    // Two leaves of 8.4, the first left of the stem at (52.44, 84).
    const auto firstLeaf = recorder.withColor(petHSL(112, 48, 40));
    // Exactly one match means that the second leaf has to differ in colour from the first.
    ASSERT_EQ(firstLeaf.size(), 1);
    EXPECT_NEAR(firstLeaf[0].bounds.center().x(), 52.44, 0.01);
    EXPECT_NEAR(firstLeaf[0].bounds.center().y(), 84, 0.01);
}

// Each id goes to both the face and the hat drawing, and a drawing must send no shape at all for
// an id that is not its own. The bow tie belongs to neither, and "Crown" with a capital draws
// nothing, so ids are matched by case.
TEST(PetArt, AccessoriesDrawOnlyTheirOwnIds)
{
    struct Case {
        const char *id;
        QColor colour;
        bool onFace, onHat;
    };
    const Case cases[] = {
        {"glasses", PetInk::hex("#1d1d22"), true, false}, {"shades", PetInk::hex("#111"), true, false},
        {"party", petHSL(330, 80, 60), false, true},      {"bowtie", petHSL(350, 75, 50), false, false},
        {"Crown", PetInk::hex("#f2c230"), false, false},   {"none", Qt::black, false, false},
    };
    for (const Case &c : cases) {
        PetRecorder face, hat;
        PetArt::face(PetPen(face), QString::fromLatin1(c.id), 0, 0, 1);
        PetArt::hat(PetPen(hat), QString::fromLatin1(c.id), 0, 0, 1);
        EXPECT_EQ(!face.shapes.isEmpty(), c.onFace) << c.id;
        EXPECT_EQ(!hat.shapes.isEmpty(), c.onHat) << c.id;
    }
    // The scale applies about the anchor: the right lens at half size.
    PetRecorder glasses;
    PetArt::face(PetPen(glasses), QStringLiteral("glasses"), 30, 40, 0.5);
    // At full size the lens spans 2 to 16 across and -7 to 7 down from the anchor; halved and
    // moved to (30, 40) it starts at (30 + 1, 40 - 3.5) and is 7 wide. The index relies on the
    // right lens being the third shape sent.
    EXPECT_EQ(glasses.shapes[2].bounds, QRectF(31, 36.5, 7, 7));
}

// Runs 4 kinds, 9 stages and 4 moods, 144 drawings in all. An unknown kind, mood or stage must
// still give a visible figure, not a blank one.
TEST(PetArt, MonsterAndPlantDrawEveryStageMoodAndOddInput)
{
    const QStringList kinds{QStringLiteral("monster"), QStringLiteral("plant"), QStringLiteral("Plant"),
                            QString()};
    const QStringList moods{QStringLiteral("hungry"), QStringLiteral("happy"), QStringLiteral("stuffed"),
                            QStringLiteral("??")};
    for (const QString &kind : kinds) {
        for (qint64 stage : {-7LL, 0LL, 1LL, 2LL, 3LL, 4LL, 5LL, 6LL, 1LL << 40}) {
            for (const QString &mood : moods) {
                PetLook look = legacy(kind, stage, QStringLiteral("wizard"), mood);
                // Drives the hue far out of range: stage -7 gives -7e300, and stage 2^40 overflows
                // a double to infinity. Stage 0 keeps a plain hue of 0.
                look.hue = stage * 1e300;
                // The time follows the stage as well, so the animation also meets a negative time
                // (-2.59) and a huge one.
                PetFrame frame = movingFrame(double(stage) * 0.37);
                frame.chomp = mood == QLatin1String("happy");
                const QImage image = renderPet([&](const PetPen &pen) { PetArt::monsterOrPlant(pen, look, frame); });
                EXPECT_GT(paintedPixels(image), 1500) << kind.toStdString() << stage << mood.toStdString();
            }
        }
    }
}

TEST(PetArt, BodyIsPaintedInTheHue)
{
    const QImage image = renderPet([](const PetPen &pen) {
        PetLook look = legacy(QStringLiteral("monster"), 5);
        look.hue = 120;
        PetArt::monsterOrPlant(pen, look, stillFrame());
    });
    const QColor body = image.pixelColor(60, 100); // the belly's lower edge: body colour
    // A margin rather than an exact colour leaves room for shading while still telling green from
    // an unchanged default hue.
    EXPECT_GT(body.green(), body.red() + 40);
    // A corner pixel stays fully transparent: the figure brings no background of its own.
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
}

// Has no expectations of its own; it hands savePetGrabs twelve figures (two kinds, stages 0 to 5)
// and a stage 3 monster for each hat in the prize list. The names carry the kind and stage or the
// prize id, so that no two of them collide.
TEST(PetArt, Screenshots)
{
    for (const char *kind : {"monster", "plant"}) {
        for (qint64 stage = 0; stage <= 5; ++stage) {
            const PetLook look = legacy(QString::fromLatin1(kind), stage);
            savePetGrabs([&](const PetPen &pen) { PetArt::monsterOrPlant(pen, look, stillFrame()); },
                         QStringLiteral("companion_%1_stage%2").arg(QLatin1String(kind)).arg(stage));
        }
    }
    for (const Prizes::Row &prize : Prizes::hats()) {
        const PetLook look = legacy(QStringLiteral("monster"), 3, prize.id);
        savePetGrabs([&](const PetPen &pen) { PetArt::monsterOrPlant(pen, look, stillFrame()); },
                     QStringLiteral("companion_accessory_%1").arg(prize.id));
    }
}

} // namespace
} // namespace ink

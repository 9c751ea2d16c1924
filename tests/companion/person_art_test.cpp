/*
 * Draws people through PersonArt and checks the result in two ways. A recorder keeps the shapes
 * with their colors and bounds, so a test can pick out a part by a color it knows and measure its
 * place and size. Where only the presence of a drawing matters, it is rendered to an image and the
 * painted pixels are counted. The last test saves pictures to look at instead of checking
 * anything.
 */
#include "companion/companion.h"
#include "companion/person_art.h"
#include "companion/pet_art.h"
#include "pet_recorder.h"
#include "pet_render.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ink {
namespace {

using namespace test;

// The eye color is fixed so that the irises can be found by it among the recorded shapes.
Person grownUp(const QString &sex, const QString &style = QStringLiteral("short"))
{
    Person person;
    person.sex = sex;
    person.style = style;
    person.eyes = QStringLiteral("#3a6ab0");
    return person;
}

// Builds the look that is drawn. The hair style follows the sex and differs between me and the
// partner; without a partner the record is left empty, as for someone living alone.
PetLook humanLook(qint64 stage, const QString &me, std::optional<QString> partner, const QString &hat = {})
{
    PetLook look;
    look.kind = QStringLiteral("human");
    look.stage = stage;
    look.hat = hat;
    HumanState state;
    state.me = grownUp(me, me == QLatin1String("girl") ? QStringLiteral("long") : QStringLiteral("short"));
    if (partner)
        state.partner = grownUp(*partner, *partner == QLatin1String("girl") ? QStringLiteral("bob") : QStringLiteral("spiky"));
    look.human = state;
    return look;
}

// Anchors are the points and scales to which hats and other extras are fitted. The figure's scale
// of 0.86 becomes 0.86 * 12 / 13, about 0.794, at the head and 0.86 * 12 / 14, about 0.737, at
// eyes and neck. The neck height of 57.26 comes back below, where the bow tie is placed.
TEST(PersonArt, AnchorsFollowTheProportions)
{
    PetRecorder recorder;
    const PersonArt::Anchors a =
        PersonArt::person(PetPen(recorder), grownUp(QStringLiteral("boy")), 4, 41, 0.86, {}, 1);
    EXPECT_NEAR(a.head.x, 41, 1e-9);
    EXPECT_NEAR(a.head.y, 35.8976, 1e-9);
    EXPECT_NEAR(a.head.s, 0.86 * 12 / 13, 1e-12);
    EXPECT_NEAR(a.eyes.y, 47.0432, 1e-9);
    EXPECT_NEAR(a.eyes.s, 0.86 * 12 / 14, 1e-12);
    EXPECT_NEAR(a.neck.y, 57.26, 1e-9);
    EXPECT_NEAR(a.neck.s, 0.86 * 12 / 14, 1e-12);
}

TEST(PersonArt, EyeRadiusByAge)
{
    // Indexed by age from 0 to 4. The figure is drawn at scale 1, so half the width of an iris can
    // be compared directly; the eyes shrink until age 3 and then keep their size.
    const double radii[] = {2.21, 1.65, 1.54, 1.4, 1.4};
    for (qint64 age = 0; age <= 4; ++age) {
        PetRecorder recorder;
        Person person = grownUp(QStringLiteral("boy"));
        PersonArt::person(PetPen(recorder), person, age, 60, 1, {}, 1);
        const auto irises = recorder.withColor(PetInk::hex("#3a6ab0"));
        ASSERT_EQ(irises.size(), 2) << age;
        EXPECT_NEAR(irises[0].bounds.width() / 2, radii[age], 1e-9) << age;
    }
}

TEST(PersonArt, HumanStagesPlaceTheFamily)
{
    // Stage 7: the couple steps closer, under five hearts.
    PetRecorder kiss;
    PersonArt::human(PetPen(kiss), humanLook(7, QStringLiteral("girl"), QStringLiteral("boy")), stillFrame());
    const auto lips = kiss.withColor(PetInk::hex("#c4505e"));
    ASSERT_EQ(lips.size(), 2);
    // The right-hand person is recorded first. They stand at 73 and 47 instead of 79 and 41, and
    // the lips lie 0.86 * 0.15 * 12 = 1.548 towards the other one, at 71.452 and 48.548.
    EXPECT_NEAR(lips[0].bounds.center().x(), 73 - 0.86 * 0.15 * 12, 1e-6);
    EXPECT_NEAR(lips[1].bounds.center().x(), 47 + 0.86 * 0.15 * 12, 1e-6);
    EXPECT_EQ(kiss.withColor(PetInk::hex("#ff5d8f")).size(), 5);

    // Stage 9: the belly of 0.7 on whoever carries.
    for (auto [me, partner, carrierX] : {std::tuple{"girl", "boy", 41.0}, std::tuple{"boy", "girl", 79.0}}) {
        PetRecorder expecting;
        PersonArt::human(PetPen(expecting), humanLook(9, QString::fromLatin1(me), QString::fromLatin1(partner)),
                         stillFrame());
        const auto shine = expecting.withColor(Qt::white);
        bool found = false;
        for (const auto &shape : shine) {
            // Other parts are white too, so the shine on the belly is told apart by its opacity of
            // 0.28. Its center lies 0.86 * 0.25 * 12 = 2.58 to the left of the carrier.
            if (std::abs(shape.color.alphaF() - 0.28) < 0.01) {
                EXPECT_NEAR(shape.bounds.center().x(), carrierX - 0.86 * 0.25 * 12, 1e-6) << me;
                found = true;
            }
        }
        // Without this, a drawing with no belly at all would pass, as the loop would compare
        // nothing.
        EXPECT_TRUE(found) << me;
    }

    // A same-sex couple at stage 10 gets the 2.6 heart about (60, 46), twice that of stage 8.
    QList<QRectF> big;
    for (qint64 stage : {8, 10}) {
        PetRecorder hearts;
        PersonArt::human(PetPen(hearts), humanLook(stage, QStringLiteral("girl"), QStringLiteral("girl")),
                         stillFrame());
        const auto found = hearts.withColor(PetInk::hex("#ff5d8f"));
        ASSERT_EQ(found.size(), 1);
        big.append(found[0].bounds);
    }
    EXPECT_NEAR(big[1].width() / big[0].width(), 2, 1e-9);
    // The distance of the top edge from 46 doubles as well, so the heart grows about that height
    // and does not move.
    EXPECT_NEAR((big[1].top() - 46) / (big[0].top() - 46), 2, 1e-9);

    // The bow tie sits at me's neck anchor.
    PetRecorder bow;
    PersonArt::human(PetPen(bow), humanLook(5, QStringLiteral("boy"), QStringLiteral("girl"), QStringLiteral("bowtie")),
                     stillFrame());
    const auto knot = bow.withColor(petHSL(350, 75, 40));
    ASSERT_EQ(knot.size(), 1);
    // At stage 5 me stands at 41 with scale 0.86, the same values as in the anchor test, so the
    // knot must meet that neck.
    EXPECT_NEAR(knot[0].bounds.center().x(), 41, 1e-6);
    EXPECT_NEAR(knot[0].bounds.center().y(), 57.26, 1e-6);
}

TEST(PersonArt, EveryStageAndOddRecordDraws)
{
    const std::optional<QString> partners[] = {std::nullopt, QStringLiteral("boy"), QStringLiteral("girl"),
                                               QStringLiteral("nb")};
    for (const auto &partner : partners) {
        // Stages below 0 and far above 10 can come from stored data and must still give a picture,
        // as must late stages without a partner.
        for (qint64 stage : {-3LL, 0LL, 1LL, 2LL, 3LL, 4LL, 5LL, 6LL, 7LL, 8LL, 9LL, 10LL, 11LL, 1LL << 50}) {
            PetLook look = humanLook(stage, QStringLiteral("girl"), partner, QStringLiteral("crown"));
            // The largest outfit number shows that any stored value leads to some outfit.
            look.human->me.outfit = std::numeric_limits<qint64>::max();
            look.human->me.extra[QStringLiteral("beard")] = JSONValue(true);
            look.human->me.glasses = true;
            PetFrame frame = movingFrame(double(stage) * 0.7);
            // The remainder is 0 for even stages only, also below zero, so both mouth positions
            // get drawn over the run.
            frame.chomp = stage % 2 == 0;
            const QImage image = renderPet([&](const PetPen &pen) { PersonArt::human(pen, look, frame); });
            EXPECT_GT(paintedPixels(image), 1500) << stage;
        }
    }
    // A look without any human record has to draw a person as well.
    PetLook none;
    none.kind = QStringLiteral("human");
    none.stage = 4;
    EXPECT_GT(paintedPixels(renderPet([&](const PetPen &pen) { PersonArt::human(pen, none, stillFrame()); })), 1500);
}

TEST(PersonArt, Screenshots)
{
    const std::pair<const char *, std::optional<QString>> couples[] = {
        {"alone", std::nullopt}, {"couple", QStringLiteral("boy")}, {"samesex", QStringLiteral("girl")}};
    for (const auto &[name, partner] : couples) {
        for (qint64 stage = 0; stage <= 10; ++stage) {
            // Someone alone is saved for stages 0 to 5 and the couples for 5 to 10, six pictures
            // each and 18 in all.
            if (!partner && stage > 5)
                continue;
            if (partner && stage < 5)
                continue;
            const PetLook look = humanLook(stage, QStringLiteral("girl"), partner);
            savePetGrabs([&](const PetPen &pen) { PersonArt::human(pen, look, stillFrame()); },
                         QStringLiteral("companion_human_%1_stage%2").arg(QLatin1String(name)).arg(stage));
        }
    }
}

} // namespace
} // namespace ink

/*
 * Checks the cat drawing at three levels. Recorded shapes give exact positions and colours for the
 * body, accessories and treats. Rendered images show that each coat and trick paints something and
 * that dark coats stay visible on dark pages. catLook() makes the look, and bodyBounds() reduces a
 * drawing to one rectangle, so tests can compare two states of the same cat. Tricks are timed by
 * the gap between the look's eventStart and the frame's time, which is why both are set around
 * 1000.
 */
#include "companion/cat_art.h"
#include "companion/companion.h"
#include "companion/pet_art.h"
#include "pet_recorder.h"
#include "pet_render.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

using namespace test;

// Only the stage is required; the defaults give an orange cat with no trick and no hat. eventStart
// is left to the caller, which has to set it when a trick's timing matters.
PetLook catLook(qint64 stage, const QString &coat = QStringLiteral("orange"), const QString &event = {},
                const QString &hat = {})
{
    PetLook look;
    look.kind = QStringLiteral("cat");
    look.stage = stage;
    CatState cat;
    cat.coat = coat;
    look.cat = cat;
    look.event = event;
    look.hat = hat;
    return look;
}

// The body outline in the coat's base colour: its bounds.
QRectF bodyBounds(const PetLook &look, const PetFrame &frame)
{
    PetRecorder recorder;
    CatArt::draw(PetPen(recorder), look, frame);
    const QColor base = PetInk::hex(Companion::coat(look.cat->coat).base.toLatin1().constData());
    // Relies on the body being the first shape drawn in the base colour. Drawing another part in
    // that colour earlier would make the tests measure that part instead. The look must also have
    // its cat record, since the coat is read from it above.
    return recorder.withColor(base).first().bounds;
}

TEST(CatArt, BoxHidesEveryAccessory)
{
    for (const char *hat : {"crown", "bowtie", "glasses"}) {
        PetRecorder shown, boxed;
        CatArt::draw(PetPen(shown), catLook(3, QStringLiteral("orange"), {}, QString::fromLatin1(hat)),
                     stillFrame());
        CatArt::draw(PetPen(boxed),
                     catLook(3, QStringLiteral("orange"), QStringLiteral("box"), QString::fromLatin1(hat)),
                     stillFrame());
        // All three accessory colours are looked for under each hat, so nothing else in the boxed
        // drawing may use them either.
        for (const QColor &colour : {PetInk::hex("#f2c230"), petHSL(350, 75, 50), PetInk::hex("#1d1d22")}) {
            EXPECT_TRUE(boxed.withColor(colour).isEmpty()) << hat;
        }
        // This allows the boxed drawing at most two shapes more than the plain one: with 40 shapes
        // shown, 42 boxed pass and 43 fail.
        EXPECT_GT(shown.shapes.size(), boxed.shapes.size() - 3) << hat;
    }
}

TEST(CatArt, PurrShakesTheBodyOnly)
{
    PetFrame frame = movingFrame(1000);
    frame.chomp = true; // no breathing, so the shift is in design units
    const QRectF calm = bodyBounds(catLook(3), frame);
    frame.purr = 0.04;
    const QRectF purring = bodyBounds(catLook(3), frame);
    // At 0.04 the body stands 0.3 units to the right of its calm place; by 1.12 it is back there.
    EXPECT_NEAR(purring.left() - calm.left(), 0.3, 1e-6);
    frame.purr = 1.12;
    EXPECT_NEAR(bodyBounds(catLook(3), frame).left(), calm.left(), 1e-9);
}

TEST(CatArt, StagesScaleTheCatAndClamp)
{
    const QRectF kitten = bodyBounds(catLook(0), stillFrame());
    const QRectF grown = bodyBounds(catLook(3), stillFrame());
    // The kitten is drawn at 0.58 of the grown size, so a body 100 wide at stage 3 is 58 wide at
    // stage 0. Stages outside 0 to 3 take the nearer end: -4 draws as 0 and 40 as 3.
    EXPECT_NEAR(kitten.width() / grown.width(), 0.58, 1e-6);
    EXPECT_EQ(bodyBounds(catLook(-4), stillFrame()), kitten);
    EXPECT_EQ(bodyBounds(catLook(40), stillFrame()), grown);
}

TEST(CatArt, EveryCoatTrickAndOddInputDraws)
{
    QStringList coats;
    for (const Companion::Coat &coat : Companion::catCoats())
        coats.append(coat.id);
    // Ids found in neither list are added, so the fallbacks for an unknown coat and an unknown
    // event are drawn as well.
    coats.append(QStringLiteral("no such coat"));
    QStringList events{QString(), QStringLiteral("unknown")};
    for (const Companion::Trick &trick : Companion::catTricks())
        events.append(trick.id);
    for (const QString &coat : coats) {
        for (const QString &event : events) {
            for (double since : {0.0, 0.5, 2.0, 5.0}) {
                PetLook look = catLook(2, coat, event, QStringLiteral("tophat"));
                look.eventStart = 1000;
                // Comparing doubles exactly works here because since holds the very literals of
                // the loop. The cat is stuffed at 2.0 and hungry at the other times, and it chomps
                // at 5.0.
                look.mood = since == 2.0 ? QStringLiteral("stuffed") : QStringLiteral("hungry");
                PetFrame frame = movingFrame(1000 + since);
                frame.chomp = since == 5.0;
                const QImage image = renderPet([&](const PetPen &pen) { CatArt::draw(pen, look, frame); });
                EXPECT_GT(paintedPixels(image), 2000) << coat.toStdString() << event.toStdString() << since;
            }
        }
    }
    // One look has no cat record and the other has a record with no eye colour. Both must still
    // show the same default green.
    PetLook noRecord = catLook(1);
    noRecord.cat.reset();
    PetLook noEyes = catLook(1);
    noEyes.cat->eyes.clear();
    for (const PetLook &look : {noRecord, noEyes}) {
        PetRecorder recorder;
        CatArt::draw(PetPen(recorder), look, stillFrame());
        EXPECT_FALSE(recorder.withColor(PetInk::hex("#69b84a")).isEmpty());
    }
}

TEST(CatArt, FishTreatFliesThenHides)
{
    // Calls frontProps() directly, so the list holds the treat alone, without the cat's shapes.
    auto treat = [](double since, bool motion) {
        PetRecorder recorder;
        CatArt::frontProps(PetPen(recorder), QStringLiteral("fish"), since, 0, motion);
        return recorder.shapes;
    };
    // The size is asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(treat(0, true).size(), 1);
    EXPECT_NEAR(treat(0, true)[0].bounds.left(), 100, 0.01);
    EXPECT_TRUE(treat(1.5, true).isEmpty());
    // With motion off the treat does not vanish: it is still there at 1.5, with its left edge at
    // 80.
    EXPECT_NEAR(treat(1.5, false)[0].bounds.left(), 80, 0.01);
}

// How far the first pixels of the drawing on row `y`, from the left, stand
// out in lightness from the page they are drawn on.
int edgeContrast(const QImage &image, QColor page, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        const QColor at = image.pixelColor(x, y);
        if (at == page)
            continue;
        // The outermost pixel may be a faint blend with the page, so the strongest of the first
        // three counts. On a page of lightness 20, pixels of 30, 70 and 65 differ by 10, 50 and
        // 45, which gives 50.
        int most = 0;
        for (int edge = x; edge < std::min(x + 3, image.width()); ++edge)
            most = std::max(most, std::abs(image.pixelColor(edge, y).lightness() - page.lightness()));
        return most;
    }
    // A row that shows nothing but the page gives 0, so a missing cat fails the contrast check
    // too.
    return 0;
}

TEST(CatArt, ADarkCoatKeepsItsEdgeOnADarkPage)
{
    const Theme dark = Theme::darkBase();
    for (const QString coat : {QStringLiteral("black"), QStringLiteral("tuxedo")}) {
        for (const QColor &page : {dark.bg, dark.paper, dark.panel}) {
            const PetLook look = catLook(3, coat);
            const QImage image =
                renderPet([&](const PetPen &pen) { CatArt::draw(pen, look, stillFrame()); }, 240, page);
            // Through the body, and through the tail's upright.
            EXPECT_GE(edgeContrast(image, page, 180), 40) << qPrintable(coat + " " + page.name());
            // edgeContrast() scans from the left, so the image is flipped sideways to meet the
            // tail first.
            EXPECT_GE(edgeContrast(image.mirrored(true, false), page, 160), 40) << qPrintable(coat + " tail");
        }
    }
}

TEST(CatArt, Screenshots)
{
    for (const Companion::Coat &coat : Companion::catCoats()) {
        // The range matches the stages that draw differently; the file name carries coat and stage
        // so that no picture replaces another.
        for (qint64 stage = 0; stage <= 3; ++stage) {
            const PetLook look = catLook(stage, coat.id);
            savePetGrabs([&](const PetPen &pen) { CatArt::draw(pen, look, stillFrame()); },
                         QStringLiteral("companion_cat_%1_stage%2").arg(coat.id).arg(stage));
        }
    }
    for (const Companion::Trick &trick : Companion::catTricks()) {
        PetLook look = catLook(3, QStringLiteral("orange"), trick.id, QStringLiteral("party"));
        look.eventStart = 1000;
        // The frame is 0.5 after eventStart, which catches each trick under way and not at its
        // first moment.
        savePetGrabs([&](const PetPen &pen) { CatArt::draw(pen, look, movingFrame(1000.5)); },
                     QStringLiteral("companion_cat_trick_%1").arg(trick.id));
    }
}

} // namespace
} // namespace ink

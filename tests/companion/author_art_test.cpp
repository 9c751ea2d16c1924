/*
 * Checks the author scene by what reaches the painter. Most geometry tests draw into a PetRecorder
 * and pick shapes out by colour, size or text, with numbers in the drawing's own units. The
 * broader tests render to an image and count painted pixels, which shows that odd input still
 * draws a full scene. authorLook() builds the look for all of them, and a still or moving frame
 * supplies the animation state.
 */
#include "companion/author_art.h"
#include "companion/pet_art.h"
#include "pet_recorder.h"
#include "pet_render.h"
#include "theme/bundled_fonts.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ink {
namespace {

using namespace test;

PetLook authorLook(qint64 tier, double frac, qint64 books, const QString &mood = QStringLiteral("happy"))
{
    PetLook look;
    look.kind = QStringLiteral("author");
    look.hue = 200;
    // Tier and stage are kept equal, so a test cannot set them apart by accident.
    look.authorTier = look.stage = tier;
    look.authorFrac = frac;
    look.mood = mood;
    AuthorState author;
    author.books = books;
    author.look.style = QStringLiteral("bob");
    look.author = author;
    return look;
}

// Draws the look once and returns just the shapes in one colour. Other parts may share that
// colour, so callers often narrow the result further by position or width.
QList<PetRecorder::Shape> shapesIn(const PetLook &look, const QColor &colour, const PetFrame &frame = stillFrame())
{
    PetRecorder recorder;
    AuthorArt::draw(PetPen(recorder), look, frame);
    return recorder.withColor(colour);
}

TEST(AuthorArt, ScreenLinesCaretAndPagesFollowTheBook)
{
    const QColor lineInk = PetInk::hex("#9aa0aa");
    const QColor caretInk = PetInk::hex("#2c2f36");
    // Half a book at tier 2: four lines, the last 13 wide, the caret at 82.
    const auto half = shapesIn(authorLook(2, 0.5, 4), lineInk);
    ASSERT_EQ(half.size(), 4);
    EXPECT_NEAR(half.last().bounds.width(), 13, 1e-9);
    // The caret's ink may be used elsewhere in the scene, so the caret is known by its left edge
    // at 82 and its width of 1.4.
    bool caret = false;
    for (const auto &shape : shapesIn(authorLook(2, 0.5, 4), caretInk))
        caret |= std::abs(shape.bounds.left() - 82) < 1e-9 && std::abs(shape.bounds.width() - 1.4) < 1e-9;
    EXPECT_TRUE(caret);

    // A whole book at tier 4: lines 30, 26, 30, 26, 9 and twelve pages up to y 54.
    const auto whole = shapesIn(authorLook(4, 1, 4), lineInk);
    QList<double> widths;
    for (const auto &shape : whole)
        if (std::abs(shape.bounds.left() - 64.5) < 1e-9) // the screen's, not the framed sheet's
            widths.append(std::round(shape.bounds.width()));
    EXPECT_EQ(widths, (QList<double>{30, 26, 30, 26, 9}));
    const auto pages = shapesIn(authorLook(4, 1, 4), PetInk::hex("#f1eee4"));
    const auto whitePages = shapesIn(authorLook(4, 1, 4), Qt::white);
    // Starts at 200, well below the expected 54, so that the first sheet found replaces it.
    double top = 200;
    int sheets = 0;
    // The pages come in two colours, so both lists are searched, and a width of 14 marks a sheet
    // in either.
    for (const auto &list : {pages, whitePages})
        for (const auto &shape : list)
            if (std::abs(shape.bounds.width() - 14) < 1e-9) {
                top = std::min(top, shape.bounds.top());
                ++sheets;
            }
    EXPECT_EQ(sheets, 12);
    EXPECT_NEAR(top, 54, 1e-9);
}

TEST(AuthorArt, ShelfAndTiers)
{
    PetRecorder eleven;
    AuthorArt::draw(PetPen(eleven), authorLook(1, 0, 11), stillFrame());
    bool label = false;
    // Eleven books give "+1 more", which leaves ten for the shelf itself.
    for (const auto &shape : eleven.shapes)
        label |= shape.text == QStringLiteral("+1 more");
    EXPECT_TRUE(label);

    // Out of range tiers draw as the nearest: the desk colour tells.
    EXPECT_FALSE(shapesIn(authorLook(-1, 0, 0), PetInk::hex("#cfae80")).isEmpty());
    EXPECT_FALSE(shapesIn(authorLook(9, 0, 0), PetInk::hex("#3d2018")).isEmpty());
    // A negative fraction and a negative book count both end up as 0, not as negative pages or
    // books.
    const AuthorArt::Scene odd = AuthorArt::scene(authorLook(3, -2, -5));
    EXPECT_EQ(odd.books, 0);
    EXPECT_EQ(odd.pages, 0);
}

TEST(AuthorArt, HungerSlumpsTheFigureAndStillsTheHands)
{
    PetRecorder calm, hungry;
    // Both figures get the same frame, so the mood is the only difference between them.
    const PetFrame moving = movingFrame(0.32);
    AuthorArt::draw(PetPen(calm), authorLook(2, 0.2, 2), moving);
    AuthorArt::draw(PetPen(hungry), authorLook(2, 0.2, 2, QStringLiteral("hungry")), moving);
    const QColor torso = petHSL(200, 50, 52);
    // The torso colour follows from the hue of 200 set in authorLook() and has to change with it.
    const QRectF upright = calm.withColor(torso).first().bounds;
    const QRectF slumped = hungry.withColor(torso).first().bounds;
    // A tilted shape has a wider upright bounding box, so the slump shows as extra width. The
    // margin of 1 keeps rounding from passing for a tilt.
    EXPECT_GT(slumped.width(), upright.width() + 1); // turned 6 degrees
}

TEST(AuthorArt, EveryTierAndOddInputDraws)
{
    // 1 << 40 does not fit in 32 bits; cut down to an int it would turn into tier 0.
    for (qint64 tier : {-5LL, 0LL, 1LL, 2LL, 3LL, 4LL, 5LL, 6LL, 7LL, 1LL << 40}) {
        for (qint64 books : {0LL, 3LL, 9LL, 12LL, std::numeric_limits<qint64>::max()}) {
            // The remainder keeps the fraction within 0 to 1 for any count here: 9 books give 2 /
            // 6 and 12 give 5 / 6. Odd counts are hungry, even ones stuffed.
            PetLook look = authorLook(tier, double(books % 7) / 6, books, books % 2 ? QStringLiteral("hungry")
                                                                                      : QStringLiteral("stuffed"));
            look.author->look.outfit = std::numeric_limits<qint64>::max();
            look.hat = QStringLiteral("tophat");
            PetFrame frame = movingFrame(double(books % 13));
            frame.chomp = tier == 3;
            // The floor of 3000 pixels rules out an empty or mostly missing scene, but says
            // nothing about how it looks.
            EXPECT_GT(paintedPixels(renderPet([&](const PetPen &pen) { AuthorArt::draw(pen, look, frame); })), 3000);
        }
    }
    PetLook none = authorLook(0, 0, 0);
    // A look can be of kind author and carry no author record; it still has to draw.
    none.author.reset();
    EXPECT_GT(paintedPixels(renderPet([&](const PetPen &pen) { AuthorArt::draw(pen, none, stillFrame()); })), 3000);
}

TEST(AuthorArt, Screenshots)
{
    BundledFonts::registerAll();
    for (qint64 tier = 0; tier <= 6; ++tier) {
        // The table has one book count for each tier from 0 to 6, so a longer loop needs more
        // entries. The last two, 12 and 20, go past the ten that fit on the shelf.
        const qint64 books = std::array<qint64, 7>{0, 1, 3, 5, 8, 12, 20}[std::size_t(tier)];
        PetLook look = authorLook(tier, 0.6, books);
        savePetGrabs([&](const PetPen &pen) { AuthorArt::draw(pen, look, stillFrame()); },
                     QStringLiteral("companion_author_tier%1").arg(tier));
    }
}

} // namespace
} // namespace ink

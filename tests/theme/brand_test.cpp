/*
 * Checks brand colours, sizes and painting by grabbing widgets into images and comparing single
 * pixels with colours worked out in the test. A flat stage gives a known background, so
 * translucent paint over it can be predicted with a plain blend. The light or dark choice is set
 * on an ancestor and read by the pieces inside it, so each stage gets its brand before anything is
 * drawn. Tests that depend on a layout show the stage and run pending events before they measure
 * or grab. The last test asserts nothing and just saves two screenshots to look at.
 */
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/system_appearance.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"
#include "theme/brand_quiet_style.h"
#include "theme/brand_stage.h"
#include "theme/centered_flow_layout.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/kicker.h"
#include "theme/mirelo_key.h"
#include "theme/paper_sheet.h"
#include "feedback/typed_text.h"
#include "view_test_support.h"

using namespace ink;
using namespace ink::test;

namespace {

QColor hex(const char *text)
{
    // Expected colours go through the same parser as the program's hex colours, so a parser error
    // can surface here as well as in its own test.
    return colorFromHex(QString::fromLatin1(text));
}

// Source-over blending for an opaque bottom colour; the result is opaque too. For example, #D42A26
// at 0.35 over white gives red 212 * 0.35 + 255 * 0.65, about 240, and green 42 * 0.35 + 255 *
// 0.65, about 180.
QColor over(const QColor &top, qreal opacity, const QColor &bottom)
{
    return QColor::fromRgbF(top.redF() * opacity + bottom.redF() * (1 - opacity),
                            top.greenF() * opacity + bottom.greenF() * (1 - opacity),
                            top.blueF() * opacity + bottom.blueF() * (1 - opacity));
}

// A plain backdrop of the stage colour (without glows), so pixels can be predicted.
std::unique_ptr<QWidget> flatStage(bool dark, QSize size)
{
    auto stage = std::make_unique<QWidget>();
    // Set on the stage itself, so that children added later find it as their nearest brand.
    Brand::setFor(stage.get(), {dark});
    // Without this a child-level or grabbed plain QWidget need not paint its palette's window
    // colour, and the pixel predictions would lose their known background.
    stage->setAutoFillBackground(true);
    QPalette palette = stage->palette();
    palette.setColor(QPalette::Window, Brand{dark}.stageBase());
    stage->setPalette(palette);
    stage->resize(size);
    return stage;
}

} // namespace

TEST(Brand, PaletteAndStageColours)
{
    EXPECT_EQ(Brand::red(), hex("#D42A26"));
    EXPECT_EQ(Brand::ink(), hex("#141416"));
    EXPECT_EQ(Brand::copper(), hex("#C46A33"));
    EXPECT_EQ(Brand::green(), hex("#2F8F5B"));
    EXPECT_EQ(Brand::sheetDot(), hex("#FBF9F4"));
    const Brand light;
    const Brand dark{true};
    EXPECT_EQ(light.stageBase(), hex("#F6F1E8"));
    // The dark base is tied to the ink colour, not to a hex value of its own: changing one without
    // the other fails here.
    EXPECT_EQ(dark.stageBase(), Brand::ink());
    EXPECT_EQ(light.quietText(), hex("#6B6460"));
    EXPECT_EQ(dark.quietText(), hex("#A9A3A0"));
    EXPECT_EQ(light.sheetPaper(), Qt::white);
    EXPECT_EQ(dark.sheetPaper(), hex("#FBF9F4"));
}

// Colours are asked for again after each change of brand, on the same widgets, so a kicker that
// kept the colour from its construction would fail. A kicker given its own colour keeps it on
// either stage.
TEST(Brand, PiecesReadTheNearestBrandAndDefaultToTheLightStage)
{
    QWidget screen;
    auto *inner = new QWidget(&screen);
    auto *kicker = new Kicker(QStringLiteral("Step 2 of 6"), std::nullopt, inner);
    auto *tinted = new Kicker(QStringLiteral("Ready"), hex("#2F8F5B"), inner);
    EXPECT_FALSE(Brand::of(kicker).dark);
    EXPECT_EQ(kicker->text(), QStringLiteral("STEP 2 OF 6"));
    EXPECT_EQ(kicker->color(), hex("#A9552A"));
    Brand::setFor(&screen, {true});
    EXPECT_TRUE(Brand::of(kicker).dark);
    EXPECT_EQ(kicker->color(), hex("#E08A55"));
    EXPECT_EQ(tinted->color(), hex("#2F8F5B"));
    Brand::setFor(inner, {false}); // the nearer setting wins
    EXPECT_EQ(kicker->color(), hex("#A9552A"));
}

TEST(Brand, CallToActionFillsTheWidthAndHalvesWhenDisabled)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        auto stage = flatStage(dark, {360, 140});
        auto *layout = new QVBoxLayout(stage.get());
        layout->setContentsMargins(20, 30, 20, 30);
        StyledButton *button = BrandCTAStyle::make(QStringLiteral("Continue"), Brand::red(), stage.get());
        layout->addWidget(button);
        stage->show();
        QCoreApplication::processEvents();
        // 360 less the two side margins of 20.
        EXPECT_EQ(button->width(), 320);
        EXPECT_EQ(button->height(), 54);
        EXPECT_EQ(QFontInfo(button->font()).family(), QStringLiteral("Public Sans"));
        EXPECT_TRUE(QFontInfo(button->font()).bold());

        // Ten pixels in from the left edge and at half of the 54 pixel height, so the sample
        // avoids the button's edges.
        const QPoint fill = button->geometry().topLeft() + QPoint(10, 27);
        QImage image = stage->grab().toImage();
        EXPECT_TRUE(near(pixel(image, fill), Brand::red()));
        // The red glow spreads below the button.
        const QPoint below = button->geometry().bottomLeft() + QPoint(160, 5);
        // Red minus blue measures warmth whatever the brightness. The bare stage gives 246 - 232 =
        // 14 in light and 20 - 22 = -2 in dark, so a red glow has to raise the difference above
        // that.
        EXPECT_GT(pixel(image, below).red() - pixel(image, below).blue(),
                  Brand{dark}.stageBase().red() - Brand{dark}.stageBase().blue());

        // Disabled, the whole button, its glow included, is drawn at half strength:
        // the fill shows the stage and the glow through it.
        button->setEnabled(false);
        image = stage->grab().toImage();
        // On the light stage the plain blend is about (229, 142, 135). The wide tolerance of 24 is
        // for the faded glow, which lies between stage and fill and is not part of that blend.
        EXPECT_TRUE(near(pixel(image, fill), over(Brand::red(), 0.5, Brand{dark}.stageBase()), 24));
        // Guards the other side: a button still painted in full red must not pass.
        EXPECT_FALSE(near(pixel(image, fill), Brand::red(), 12));
    }
}

TEST(Brand, QuietButtonTakesTheStageGrey)
{
    for (bool dark : {false, true}) {
        auto stage = flatStage(dark, {200, 60});
        StyledButton *button = BrandQuietStyle::make(QStringLiteral("Skip"), stage.get());
        button->adjustSize();
        const QSizeF label = button->labelSize();
        // The label size is fractional and is rounded up before the padding of 14 a side and 10
        // above and below is added. A label of 25.3 by 14.2 would give 26 + 28 = 54 by 15 + 20 =
        // 35.
        EXPECT_EQ(button->size(), QSize(int(std::ceil(label.width())) + 28, int(std::ceil(label.height())) + 20));
        const QImage image = button->grab().toImage();
        bool seen = false;
        // Where the glyphs fall depends on the font, so the whole image is searched for one pixel
        // close to the text colour, and the search stops at the first hit.
        for (int x = 0; x < image.width() && !seen; ++x)
            for (int y = 0; y < image.height() && !seen; ++y)
                seen = near(pixel(image, {x, y}), Brand{dark}.quietText(), 6);
        EXPECT_TRUE(seen);
    }
}

TEST(Brand, PaperSheetKeepsItsMarginRuleSixteenIn)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The sheet's left edge is put at x = 30, so the rule is expected at x = 46, with bare
        // paper at x = 38 and again at x = 47. The last sample keeps the rule from growing wider
        // to the right.
        auto stage = flatStage(dark, {400, 200});
        auto *sheet = new PaperSheet(0, stage.get());
        auto *label = new QLabel(QStringLiteral("Your plan"));
        sheet->setContent(label);
        sheet->setGeometry(30, 30, 340, 120);
        stage->show();
        QCoreApplication::processEvents();
        const QImage image = stage->grab().toImage();
        const QColor paper = Brand{dark}.sheetPaper();
        EXPECT_TRUE(near(pixel(image, {30 + 8, 30 + 60}), paper));
        EXPECT_TRUE(near(pixel(image, {30 + 16, 30 + 60}), over(Brand::red(), 0.35, paper), 3));
        EXPECT_TRUE(near(pixel(image, {30 + 17, 30 + 60}), paper));
        // Relative to the label's parent: the content starts ten pixels to the right of the rule.
        EXPECT_EQ(label->geometry().topLeft(), QPoint(26, 22));
        // The shadow darkens the stage below the sheet, more on the dark stage.
        EXPECT_LT(pixel(image, {200, 156}).lightness(), Brand{dark}.stageBase().lightness());
    }
}

// With a side of 100, offsets from the centre read directly as percentages of the key. The top
// edge is 50 above the centre, so the samples at -46 and -40 lie 4 and 10 pixels inside it, and
// the one at +54 lies 4 pixels below the key.
TEST(Brand, MireloKeyScalesEveryMeasure)
{
    auto stage = flatStage(false, {160, 160});
    auto *key = new MireloKey(100, stage.get());
    key->move(30, 20);
    stage->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(key->size(), QSize(100, 100));
    // The letter is half as tall in pixels as the key's side.
    EXPECT_EQ(QFontInfo(key->font()).pixelSize(), 50);
    const QImage image = stage->grab().toImage();
    const QPoint centre(30 + 50, 20 + 50);
    EXPECT_TRUE(near(pixel(image, centre + QPoint(0, -46)), Brand::red())); // outside the ring
    EXPECT_TRUE(near(pixel(image, centre + QPoint(0, -40)), over(Qt::white, 0.9, Brand::red()), 6)); // the ring
    EXPECT_TRUE(near(pixel(image, centre + QPoint(-33, 0)), Brand::red())); // inside the ring, beside the letter
    // Its red shadow falls below it.
    const QColor below = pixel(image, centre + QPoint(0, 54));
    EXPECT_GT(below.red() - below.blue(), Brand{}.stageBase().red() - Brand{}.stageBase().blue());
}

// The screen is made tall so that its middle lies away from both ends. Warmth is compared as red
// minus blue: the top against the middle, the bottom against the bare base colour.
TEST(Brand, StageGlowsFromAboveAndBelow)
{
    for (bool dark : {false, true}) {
        QWidget screen;
        Brand::setFor(&screen, {dark});
        auto *stage = new BrandStage(&screen);
        screen.resize(600, 1400);
        // No layout manages the stage here, so it needs its size set by hand to cover the screen.
        stage->resize(600, 1400);
        const QImage image = screen.grab().toImage();
        const QColor base = Brand{dark}.stageBase();
        const QColor top = pixel(image, {300, 0});
        const QColor middle = pixel(image, {300, 700});
        const QColor bottom = pixel(image, {300, 1399});
        const QColor side = pixel(image, {0, 700}); // beyond the reach of both glows
        EXPECT_TRUE(near(side, base, 2));
        EXPECT_GT(top.red() - top.blue(), middle.red() - middle.blue());
        EXPECT_GT(bottom.red() - bottom.blue(), base.red() - base.blue());
    }
}

// A screenshot of the pieces together on each stage. A failure of looks has to be noticed by eye,
// since no expectation is checked.
TEST(Brand, Gallery)
{
    SystemAppearance::shared().setReduceMotionForTesting(true); // typed text shows whole at once
    for (bool dark : {false, true}) {
        QWidget screen;
        Brand::setFor(&screen, {dark});
        screen.resize(520, 720);
        // Created before the other children, so it lies beneath them, and kept out of the column
        // layout, which would otherwise give it a row instead of the whole screen.
        auto *stage = new BrandStage(&screen);
        stage->resize(screen.size());
        auto *column = new QVBoxLayout(&screen);
        column->setContentsMargins(40, 40, 40, 40);
        column->setSpacing(18);
        column->addWidget(new MireloKey(72), 0, Qt::AlignHCenter);
        column->addWidget(new Kicker(QStringLiteral("Welcome")), 0, Qt::AlignHCenter);
        // The typed title is handed its colour outright, so the test picks one that can be read on
        // each stage.
        const QColor inkColor = dark ? hex("#F4EFE6") : Brand::ink();
        column->addWidget(new TypedText(QStringLiteral("Inkvale"), fontFamily(QStringLiteral("Special Elite"), 58, false, false),
                                        inkColor, 0.09, 0.7, false, std::nullopt),
                          0, Qt::AlignHCenter);

        auto *sheet = new PaperSheet(-0.6);
        QBoxLayout *lines = sheet->column(10);
        auto *line = new QLabel(QStringLiteral("A novel in 161 writing days."));
        line->setFont(fontFamily(QStringLiteral("Courier Prime"), 15, false, false));
        lines->addWidget(line);
        column->addWidget(sheet);

        auto *chips = new QWidget;
        auto *flow = new CenteredFlowLayout(10, chips);
        for (const char *genre : {"Fantasy", "Romance", "Mystery", "Thriller", "Science fiction", "Literary",
                                  "Historical", "Horror"}) {
            auto *chip = BrandQuietStyle::make(QString::fromLatin1(genre));
            flow->addWidget(chip);
        }
        column->addWidget(chips);
        column->addStretch();
        column->addWidget(BrandCTAStyle::make(QStringLiteral("Continue"), Brand::red()));
        column->addWidget(BrandQuietStyle::make(QStringLiteral("Skip for now")), 0, Qt::AlignHCenter);
        screen.show();
        // Lets the layout and first paint happen before the screenshot is taken.
        QCoreApplication::processEvents();
        saveScreenshot(&screen, QStringLiteral("brand_") + QString::fromLatin1(dark ? "dark" : "light"));
    }
    // The setting is shared by the whole process; left in place it would carry over into tests
    // that expect motion.
    SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
}

/*
 * Drives the controls of the rewards screens and checks their sizes, lit states and the values
 * they write. Rows do not own their data: they reach a local variable through a binding or
 * callbacks, a click writes there, and a redraw brings the lit state up to date. Arithmetic such
 * as bar widths and hue rounding is tested through static functions, while live layouts are shown
 * and given a turn of the event loop before their geometry is read. The last test saves pictures
 * of the controls in both looks.
 */
#include "companion/cat_look_rows.h"
#include "companion/hue_row.h"
#include "companion/partner_rows.h"
#include "companion/person_look_rows.h"
#include "companion/pet_bar.h"
#include "companion/pet_brand_style.h"
#include "companion/pet_chip.h"
#include "companion/pet_evo_chip.h"
#include "companion/pet_flow_layout.h"
#include "companion/pet_look_box.h"
#include "companion/pet_look_row.h"
#include "companion/pet_swatch.h"
#include "companion/rewards_section_head.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace ink {
namespace {

using test::near;

// findChildren searches at every depth, so controls inside rows inside a box are found from the
// outermost widget.
template <typename T>
QList<T *> all(const QWidget &widget)
{
    return widget.findChildren<T *>();
}

// Gives the first control with exactly this accessible name, or null if there is none, which lets
// a test prove that a chip is absent.
template <typename T>
T *named(const QWidget &widget, const QString &name)
{
    for (T *control : all<T>(widget)) {
        if (control->accessibleName() == name)
            return control;
    }
    return nullptr;
}

TEST(PetFlowLayoutTest, WrapsLikeWordsAndReportsTheProposedWidth)
{
    const QList<QSizeF> items{{30, 20}, {40, 20}, {50, 20}};
    // 30 + 4 + 40 = 74 fits into 80, but 74 + 4 + 50 = 128 does not, so the third item starts a
    // second line: 20 + 4 + 20 = 44 high. The width reported is the 80 proposed, not the 74 used.
    EXPECT_EQ(PetFlowLayout::sizeThatFits(80.0, items, 4, 4), QSizeF(80, 44));
    const QList<QPointF> at = PetFlowLayout::placements(QRectF(0, 0, 80, 44), items, 4, 4);
    EXPECT_EQ(at, (QList<QPointF>{{0, 0}, {34, 0}, {0, 24}}));
    // Without a proposed width nothing wraps, and the width is that of the single line.
    EXPECT_EQ(PetFlowLayout::sizeThatFits(std::nullopt, items, 4, 4), QSizeF(128, 20));
    // An item ending exactly on the edge stays; one wider than the line overflows alone.
    EXPECT_EQ(PetFlowLayout::sizeThatFits(74.0, {{30, 20}, {40, 20}}, 4, 4), QSizeF(74, 20));
    EXPECT_EQ(PetFlowLayout::sizeThatFits(50.0, {{90, 20}}, 4, 4), QSizeF(50, 20));
    EXPECT_EQ(PetFlowLayout::sizeThatFits(50.0, {}, 4, 4), QSizeF(50, 0));
    EXPECT_EQ(PetFlowLayout::sizeThatFits(std::nullopt, {}, 4, 4), QSizeF(0, 0));
}

TEST(PetFlowLayoutTest, PlacesLiveWidgetsWithTheLineGapOfItsSpacing)
{
    QWidget host;
    // Without a line gap of its own the layout uses its spacing of 4, which gives the 44 expected
    // below.
    auto *flow = new PetFlowLayout(4, std::nullopt, &host);
    flow->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> items;
    for (int w : {30, 40, 50}) {
        auto *item = new QWidget;
        item->setFixedSize(w, 20);
        flow->addWidget(item);
        items.append(item);
    }
    EXPECT_EQ(flow->heightForWidth(80), 44);
    host.resize(80, 44);
    // A layout places its items once the window is shown and events have run; before that the
    // geometry would not be the final one.
    host.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(items[1]->geometry(), QRect(34, 0, 40, 20));
    EXPECT_EQ(items[2]->geometry(), QRect(0, 24, 50, 20));
}

TEST(PetBarTest, FillWidthFollowsTheFractionTheFloorAndTheHeight)
{
    // The track is 200 wide and 8 high. 0.05 of it is 10, while 0.01 is only 2 and rises to the
    // height of 8. That floor does not apply to an empty bar, where zero, negative and NaN
    // fractions give 0.
    const struct {
        double frac, minFrac;
        qreal expected;
    } cases[] = {
        {0, 0, 0},          // the track alone
        {0, 0.05, 10},      // a sliver asked for
        {0.01, 0, 8},       // never narrower than a circle
        {0.5, 0, 100},
        {1.7, 0, 200},      // never past the track
        {-0.3, 0, 0},
        {std::nan(""), 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(PetBar::fillWidth(200, 8, c.frac, c.minFrac), c.expected) << c.frac << " " << c.minFrac;
}

TEST(RewardsSectionHeadTest, TheNoteSharesTheLineOrWrapsBelowWhenNarrow)
{
    RewardsSectionHead bare(QStringLiteral("Paper"), std::nullopt);
    RewardsSectionHead head(QStringLiteral("Your companions"),
                            QStringLiteral("Only the companion you pick grows. The rest pause and keep their progress."));
    // The size hint is exactly the width at which title and note fit side by side, so one pixel
    // less must wrap.
    const int wide = head.sizeHint().width();
    EXPECT_TRUE(head.noteBeside(wide));
    EXPECT_EQ(head.heightForWidth(wide), head.sizeHint().height());
    EXPECT_FALSE(head.noteBeside(wide - 1));
    EXPECT_GT(head.heightForWidth(300), head.sizeHint().height());
    // With no note there is nothing to wrap, however narrow the line.
    EXPECT_TRUE(bare.noteBeside(10));
}

TEST(HueRowTest, LightsTheNearestPresetWithinSixDegrees)
{
    const auto litPresets = [](qint64 hue) {
        QList<qint64> out;
        for (qint64 preset : HueRow::presets()) {
            if (HueRow::lit(hue, preset))
                out.append(preset);
        }
        return out;
    };
    // 28 is 6 away from 22 and still lights it, 29 is 7 away and lights nothing. Distance runs
    // round the circle, so 357 is 3 from 0, and 265 + 1080 = 1345 counts as 265.
    EXPECT_EQ(litPresets(28), QList<qint64>{22});
    EXPECT_EQ(litPresets(29), QList<qint64>{});
    EXPECT_EQ(litPresets(357), QList<qint64>{0});
    EXPECT_EQ(litPresets(12), QList<qint64>{});
    EXPECT_EQ(litPresets(265 + 360 * 3), QList<qint64>{265});
    EXPECT_EQ(litPresets(-3), QList<qint64>{0});
    EXPECT_EQ(litPresets(std::numeric_limits<qint64>::min()).size(), 0); // no overflow, whatever it lights
}

TEST(HueRowTest, SliderStoresTheNearestWholeDegreeInsideTheCircle)
{
    EXPECT_EQ(HueRow::storedHue(122.5), 123);
    EXPECT_EQ(HueRow::storedHue(122.49), 122);
    EXPECT_EQ(HueRow::storedHue(-4), 0);
    // Rounding would give 360, which lies outside the circle, so the value stops at 359 and does
    // not jump round to 0.
    EXPECT_EQ(HueRow::storedHue(359.9), 359);

    qint64 hue = 200;
    HueRow row(ScrBinding<qint64>::of(hue));
    // The slider works in tenths of a degree: 1225 means 122.5, which is stored as 123.
    row.slider()->setValue(1225);
    EXPECT_EQ(hue, 123);
}

TEST(HueRowTest, PresetColoursAreTheCompanionColours)
{
    // Colours and presets are paired by index, so this list must keep the presets' order and
    // length.
    const QStringList expected{"#8951d6", "#d651d6", "#d65189", "#d65151", "#d68251", "#d6b551",
                               "#89d651", "#51d689", "#51d6d6", "#519fd6", "#5168d6"};
    for (int i = 0; i < HueRow::presets().size(); ++i)
        EXPECT_TRUE(near(HueRow::colorOf(HueRow::presets()[i]), QColor(expected[i]), 1)) << expected[i].toStdString();
}

TEST(PetChipTest, AClickRunsTheActionAndLeavesTheStateToTheOwner)
{
    int runs = 0;
    PetChip chip(QStringLiteral("Calico"), false, [&runs] { ++runs; });
    // The chip is in no layout, so it needs a size of its own for the click at its centre to land
    // inside.
    chip.resize(chip.sizeHint());
    QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center());
    EXPECT_EQ(runs, 1);
    // The action here changes no state, and the chip must not light itself: its owner decides
    // that.
    EXPECT_FALSE(chip.isOn());
}

TEST(LookRowsTest, AClickWritesTheBoundValueAsItIsThenWithOneFieldChanged)
{
    Person person;
    // Stored colours are compared as exact text, so the same colour in other letter case is no
    // match.
    person.skin = QStringLiteral("#F9D9C6"); // upper case lights nothing
    person.style = QStringLiteral("bun");
    PersonLookRows rows(ScrBinding<Person>::of(person), false);
    for (PetSwatch *dot : all<PetSwatch>(rows))
        EXPECT_FALSE(dot->isOn() && dot->accessibleName() == QLatin1String("skin"));
    // With false there are 14 swatches and no chip for glasses; with true, in the next test, there
    // are 18 and the chip exists.
    EXPECT_EQ(all<PetSwatch>(rows).size(), 7 + 7);
    EXPECT_EQ(named<PetChip>(rows, QStringLiteral("Glasses")), nullptr);

    // Someone else renames the person after the rows were drawn: the click keeps the new name.
    person.name = QStringLiteral("Ada");
    PetChip *male = named<PetChip>(rows, QStringLiteral("Male"));
    ASSERT_TRUE(male);
    male->click();
    EXPECT_EQ(person.sex, QStringLiteral("boy"));
    EXPECT_EQ(person.name, QStringLiteral("Ada"));
    EXPECT_EQ(person.style, QStringLiteral("bun"));
    EXPECT_FALSE(male->isOn()); // lit only by the redraw
    rows.refresh();
    EXPECT_TRUE(male->isOn());
}

TEST(LookRowsTest, AuthorExtrasStoreTheOppositeOfWhatTheyShowed)
{
    Person person;
    // Only a real boolean true lights the beard chip. The text "yes" shows as off, so the first
    // click stores true and replaces it.
    person.extra.insert(QStringLiteral("beard"), JSONValue(QStringLiteral("yes")));
    person.extra.insert(QStringLiteral("scar"), JSONValue(true));
    PersonLookRows rows(ScrBinding<Person>::of(person), true);
    EXPECT_EQ(all<PetSwatch>(rows).size(), 7 + 11);
    PetChip *glasses = named<PetChip>(rows, QStringLiteral("Glasses"));
    PetChip *beard = named<PetChip>(rows, QStringLiteral("Beard"));
    ASSERT_TRUE(glasses && beard);
    // A new Person shows glasses as on although nothing was set, so the first click stores false.
    EXPECT_TRUE(glasses->isOn());
    EXPECT_FALSE(beard->isOn());
    glasses->click();
    EXPECT_EQ(person.glasses, false);
    glasses->click();
    EXPECT_EQ(person.glasses, true);
    beard->click();
    EXPECT_EQ(person.extra.value(QStringLiteral("beard")), JSONValue(true));
    // No refresh lies between the clicks, yet the value flips back, so a click must not depend on
    // the rows being redrawn first.
    beard->click();
    EXPECT_EQ(person.extra.value(QStringLiteral("beard")), JSONValue(false));
    // Writing one extra must leave the others in the same map alone.
    EXPECT_EQ(person.extra.value(QStringLiteral("scar")), JSONValue(true));
}

TEST(LookRowsTest, PartnerAndCatRowsLightOnlyExactValues)
{
    QStringList chosen;
    // "someone" matches none of the choices, so no chip may light as a default. These rows read
    // through the first function and report a click to the second, with the id and not the
    // caption.
    PartnerRows partner(QStringLiteral("Falls for"), [] { return QStringLiteral("someone"); },
                        [&chosen](const QString &id) { chosen.append(id); });
    for (PetChip *chip : all<PetChip>(partner))
        EXPECT_FALSE(chip->isOn());
    named<PetChip>(partner, QStringLiteral("A man"))->click();
    EXPECT_EQ(chosen, QStringList{QStringLiteral("boy")});

    CatState cat;
    cat.eyes = QStringLiteral("#69B84A");
    CatLookRows rows(ScrBinding<CatState>::of(cat));
    EXPECT_FALSE(named<PetSwatch>(rows, QStringLiteral("Green eyes"))->isOn());
    named<PetSwatch>(rows, QStringLiteral("Gold eyes"))->click();
    named<PetChip>(rows, QStringLiteral("Calico"))->click();
    EXPECT_EQ(cat.eyes, QStringLiteral("#e0b02a"));
    EXPECT_EQ(cat.coat, QStringLiteral("calico"));
}

TEST(PetLookRowTest, ItemsWrapBesideTheCaptionAndTheRowGrowsForThem)
{
  // Both styles are tried because the brand changes the caption's width, and with it the room left
  // for the chips.
  for (const bool brand : {false, true}) {
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    CatState cat;
    auto *rows = new CatLookRows(ScrBinding<CatState>::of(cat));
    column->addWidget(new PetLookBox({rows}));
    // The stretch takes the spare height of the 400, so the box gets only what it asks for and a
    // row that asks for too little would cut off its chips.
    column->addStretch(1);
    PetBrandStyle::setFor(&host, brand);
    host.resize(260, 400);
    host.show();
    QCoreApplication::processEvents();
    PetLookRow *coat = all<PetLookRow>(*rows).first();
    const QList<PetChip *> chips = all<PetChip>(*coat);
    ASSERT_EQ(chips.size(), 8);
    // Chips have coordinates relative to their own parent, so the bottom edge is converted to the
    // row's before it is compared with the row's height.
    const int lastBottom = chips.last()->mapTo(coat, QPoint(0, chips.last()->height())).y();
    EXPECT_GT(chips.last()->y(), chips.first()->y()); // wrapped
    EXPECT_LE(lastBottom, coat->height());            // and not cut off
    EXPECT_EQ(coat->caption()->y(), 0);
    for (PetChip *chip : chips)
        EXPECT_GE(chip->mapTo(coat, QPoint()).x(), (brand ? 66 : 56) + 8);
    EXPECT_LE(chips.last()->mapTo(&host, QPoint(chips.last()->width(), 0)).x(), 260);
  }
}

TEST(PetLookBoxTest, TheBrandFlagOnTheBoxReachesEveryControlInside)
{
    PetLookBox empty;
    // Without rows only the box's own margins are left: 24 in all, or 32 with the brand.
    EXPECT_EQ(empty.sizeHint().height(), 24);
    PetBrandStyle::setFor(&empty, true);
    EXPECT_EQ(empty.sizeHint().height(), 32);

    CatState cat;
    PetLookBox box({new CatLookRows(ScrBinding<CatState>::of(cat))});
    PetChip *chip = all<PetChip>(box).first();
    PetSwatch *dot = all<PetSwatch>(box).first();
    PetLookRow *row = all<PetLookRow>(box).first();
    const QSize chipBefore = chip->sizeHint();
    EXPECT_EQ(dot->sizeHint(), QSize(28, 28));
    EXPECT_EQ(row->caption()->width(), 56);
    // Set on the box alone and read back with no events in between, so the controls inside must
    // report their new sizes at once.
    PetBrandStyle::setFor(&box, true);
    EXPECT_EQ(dot->sizeHint(), QSize(32, 32));
    EXPECT_EQ(row->caption()->width(), 66);
    EXPECT_GT(chip->sizeHint().height(), chipBefore.height());
}

TEST(RewardsControlsTest, ControlsScreenshots)
{
    for (const test::LookCase &look : test::bothLooks) {
        ThemeContext::shared().setTheme(Theme::resolve(QString::fromLatin1(look.look), false));
        QWidget *frame = test::backdrop();
        auto *column = new QVBoxLayout(frame);
        column->addWidget(new RewardsSectionHead(QStringLiteral("Achievements"), QStringLiteral("4 of 19 unlocked")));
        column->addWidget(new PetBar(0.4, 12, 0, false));
        column->addWidget(new PetBar(0, 6, 0.02, true));
        auto *evo = new QWidget;
        auto *flow = new PetFlowLayout(4, std::nullopt, evo);
        flow->addWidget(new PetEvoChip(QStringLiteral("Egg"), true, false));
        flow->addWidget(new PetEvoChip(QStringLiteral("Blob"), true, true));
        flow->addWidget(new PetEvoChip(QStringLiteral("Chomper"), false, false));
        column->addWidget(evo);
        Person person;
        column->addWidget(new PetLookBox({new PersonLookRows(ScrBinding<Person>::of(person), true)}));
        // 28 is the farthest hue that still lights the preset 22, so the picture shows one lit.
        qint64 hue = 28;
        column->addWidget(new PetLookBox({new HueRow(ScrBinding<qint64>::of(hue))}));
        CatState cat;
        auto *branded = new PetLookBox({new CatLookRows(ScrBinding<CatState>::of(cat))});
        column->addWidget(branded);
        PetBrandStyle::setFor(branded, true);
        frame->resize(520, frame->sizeHint().height());
        frame->show();
        QCoreApplication::processEvents();
        // Rows that wrap need a height for this exact width, which is asked for again once the
        // widgets are shown. A layout with no such height gives a value that is not positive, and
        // then the size hint is used.
        frame->resize(520, frame->heightForWidth(520) > 0 ? frame->heightForWidth(520) : frame->sizeHint().height());
        QCoreApplication::processEvents();
        test::saveScreenshot(frame, QStringLiteral("rewards_controls_") + look.name);
        // Deletes the child controls too, and does so while person, hue and cat still exist, as
        // the rows hold bindings to these locals.
        delete frame;
    }
    // The theme is shared by the whole process, so later tests would otherwise run in the last
    // look of the loop.
    ThemeContext::shared().setTheme(Theme::light());
}

} // namespace
} // namespace ink

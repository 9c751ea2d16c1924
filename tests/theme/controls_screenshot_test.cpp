/*
 * Draws the themed controls together in one sheet under four looks, saves a picture of the sheet
 * and of one picker's menu for each, and checks that a widget's palette keeps up with the current
 * look. The controls are bound to a plain struct owned by the test, so a picture shows that
 * struct's values and nothing else has to be set up. Both tests steer ThemeContext and
 * SystemAppearance through their shared() objects. They finish by putting the light theme back and
 * withdrawing their overrides, since other tests in the process use the same objects.
 */
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/system_appearance.h"
#include "support/layout_check.h"
#include "theme/kr_button_style.h"
#include "theme/scr_armed_button.h"
#include "theme/scr_check.h"
#include "theme/scr_chip.h"
#include "theme/scr_empty.h"
#include "theme/scr_field.h"
#include "theme/scr_flow.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_look_tile.h"
#include "theme/scr_picker.h"
#include "theme/scr_segmented.h"
#include "theme/scr_settings_section.h"
#include "theme/scr_sheet.h"
#include "theme/scr_stepper.h"
#include "theme/scr_themed.h"
#include "theme/theme_context.h"

namespace ink {
namespace {

// The values the gallery's controls are bound to.
struct Values
{
    // Equals one of the options gallery() gives the picker, unlike the writing font below.
    QVariant uiFont = QStringLiteral("Public Sans");
    QVariant writeFont = QStringLiteral("Comic Neue"); // in no list: empty label
    // Must lie within the stepper's range of 13 to 32 set in gallery(); it reads "19 pt" there.
    qint64 fontSize = 19;
    bool typewriter = true;
    bool inspector = false;
    // The value, not the label, of the first segment, so "Profiles" is the one shown selected.
    QString view = QStringLiteral("profiles");
};

// The holder is returned without a parent but becomes the parent of the widgets, so the caller has
// to put it in a layout.
QWidget *row(std::initializer_list<QWidget *> widgets, int spacing = 8)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    // Takes the spare width, so the widgets gather at the left instead of being spread over the
    // row.
    layout->addStretch(1);
    return holder;
}

// Builds the whole sheet from its sections. The bindings refer to the fields of `v` rather than to
// copies, so `v` has to outlive the returned sheet.
std::unique_ptr<ScrSheet> gallery(Values &v)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);

    auto *look = new ScrSettingsSection(QStringLiteral("Look"));
    auto *tiles = new QWidget;
    auto *grid = new QGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    int i = 0;
    for (const ThemeLook &entry : Theme::looks()) {
        auto *tile = new ScrLookTile(entry);
        // Decided once, while building: a tile is on when its look is the current theme's, so the
        // look has to be chosen before this runs.
        tile->setOn(entry.id == ThemeContext::current().id);
        // Four tiles to a row: index 3 ends row 0, and index 5 lands in row 1, column 1.
        grid->addWidget(tile, i / 4, i % 4);
        ++i;
    }
    look->addWidget(tiles);
    const QList<ScrPicker::Option> fonts = {{QStringLiteral("Public Sans"), QStringLiteral("Public Sans")},
                                            {QStringLiteral("Gelasio"), QStringLiteral("Gelasio")}};
    auto *size = new ScrStepper(ScrBinding<qint64>::of(v.fontSize), 13, 32, 1);
    size->setBoxed(true);
    size->setLabel([](qint64 value) { return QString::number(value) + QStringLiteral(" pt"); });
    auto *uiField = new ScrField(QStringLiteral("Interface font"),
                                 new ScrPicker(fonts, ScrBinding<QVariant>::of(v.uiFont)));
    auto *writeField = new ScrField(QStringLiteral("Writing font"),
                                    new ScrPicker(fonts, ScrBinding<QVariant>::of(v.writeFont)));
    auto *sizeField = new ScrField(QStringLiteral("Writing text size"), size);
    // The three minimums and the two gaps of 14 come to 160 + 160 + 150 + 28 = 498, which leaves
    // room within the sheet's 760.
    uiField->setMinimumWidth(160);
    writeField->setMinimumWidth(160);
    sizeField->setMinimumWidth(150);
    look->addWidget(row({uiField, writeField, sizeField}, 14));
    column->addWidget(look);

    auto *writing = new ScrSettingsSection(QStringLiteral("Writing"));
    writing->addWidget(new ScrCheck(QStringLiteral("Typewriter scrolling in the editor"),
                                    QStringLiteral("Keeps the line you're typing in the middle of the screen."),
                                    ScrBinding<bool>::of(v.typewriter)));
    // An empty help text makes a check without a help label, so the picture has both forms.
    writing->addWidget(new ScrCheck(QStringLiteral("Show the inspector"), QString(),
                                    ScrBinding<bool>::of(v.inspector)));
    column->addWidget(writing);

    auto *controls = new ScrSettingsSection(QStringLiteral("Buttons and chips"));
    auto *armed = new ScrArmedButton(QStringLiteral("Delete character"),
                                     QStringLiteral("Click again to delete"), QStringLiteral("trash"));
    auto *armedNow = new ScrArmedButton(QStringLiteral("Delete scene"),
                                        QStringLiteral("Click again to delete"), QStringLiteral("trash"));
    // One click, sent before the button is in any layout, leaves it asking for confirmation, so
    // the picture has the waiting button beside the untouched one.
    QTest::mouseClick(armedNow, Qt::LeftButton);
    auto *small = new ScrArmedButton(QStringLiteral("Delete novel"), QStringLiteral("Sure?"), {}, true);
    controls->addWidget(row({armed, armedNow, small}));

    // Four states of the same button side by side: plain, on, tinted and disabled.
    auto *pin = new ScrIconButton(QStringLiteral("pin"), QStringLiteral("Pin"));
    auto *pinned = new ScrIconButton(QStringLiteral("pin.fill"), QStringLiteral("Unpin"));
    pinned->setOn(true);
    auto *tinted = new ScrIconButton(QStringLiteral("trash"), QStringLiteral("Delete"));
    tinted->setTint(QColor(0x2f, 0x7a, 0x4f));
    auto *disabled = new ScrIconButton(QStringLiteral("chevron.up"), QStringLiteral("Move up"));
    disabled->setEnabled(false);
    controls->addWidget(row({pin, pinned, tinted, disabled}, 4));

    auto *chips = new QWidget;
    auto *flow = new ScrFlow(6, 6, chips);
    // An absent count is not the same as a count of 0: "All" and "notes" pass none, "rain" passes
    // 0. The long name and 1234 add wide chips to the narrow ones for the flow to place.
    const std::pair<const char *, std::optional<qint64>> chipData[] = {
        {"All", std::nullopt}, {"harbor", 3},     {"plot-twist", 12}, {"rain", 0},
        {"villain", 1234},     {"ch_3", 1},       {"mystery", 7},     {"notes", std::nullopt},
        {"letters", 5},        {"the lighthouse keeper", 2}, {"storm", 9}, {"backstory", 4},
        {"red herring", 1},    {"ending", 2},     {"dialogue", 15},   {"theme", 3}};
    for (const auto &[text, count] : chipData) {
        auto *chip = new ScrChip(QString::fromUtf8(text), count);
        chip->setOn(QString::fromUtf8(text) == QStringLiteral("harbor"));
        flow->addWidget(chip);
    }
    controls->addWidget(chips);
    controls->addWidget(new ScrSegmented({{QStringLiteral("profiles"), QStringLiteral("Profiles")},
                                          {QStringLiteral("map"), QStringLiteral("Relationship map")},
                                          {QStringLiteral("list"), QStringLiteral("List")}},
                                         ScrBinding<QString>::of(v.view)));
    column->addWidget(controls);

    auto *empty = new ScrEmpty;
    empty->addText(QStringLiteral("No ideas yet. Jot down a line, a name or a scene you can't stop thinking "
                                  "about; tag it with #words to find it later."));
    empty->addWidget(new QPushButton(QStringLiteral("New idea")));
    column->addWidget(empty);

    auto sheet = std::make_unique<ScrSheet>(QStringLiteral("The control kit"), body);
    sheet->addFooterWidget(KRButtonStyle::make(QStringLiteral("Cancel"), false, false));
    sheet->addFooterWidget(KRButtonStyle::make(QStringLiteral("Done"), true, false));
    ScrThemed::apply(sheet.get(), QStringLiteral("Public Sans"));
    // The screenshot test resizes the sheet to this same 760; change the two together.
    scrSheetFrame(sheet.get(), 760);
    return sheet;
}

// Each look gets values and a gallery of its own, so nothing carries over from the look before.
TEST(ControlsScreenshots, EachControlInLightAndDarkLooks)
{
    // Grabbed at rest: the armed button's change of text shows at once.
    SystemAppearance::shared().setReduceMotionForTesting(true);
    for (const char *lookId : {"light", "dark", "sepia", "neon"}) {
        const QString id = QString::fromLatin1(lookId);
        // Has to come before gallery(), which compares each tile with the current theme.
        ThemeContext::shared().setLook(id);
        // Declared before the sheet and so destroyed after it, which keeps the bindings valid for
        // the sheet's whole life.
        Values values;
        std::unique_ptr<ScrSheet> sheet = gallery(values);
        sheet->resize(760, 1180);
        sheet->show();
        // Lets the pending show, layout and paint events run before the picture is taken.
        QApplication::processEvents();
        test::saveScreenshot(sheet.get(), QStringLiteral("controls_%1").arg(id));
        // The point checked below is two pixels from the left edge at half height, on the bare
        // sheet beside the controls. Both height() and pixelColor() count the image's own pixels,
        // so the row is the middle one at any device pixel ratio.
        const QImage image = sheet->grab().toImage();
        // The sheet is drawn in the look's panel colour.
        EXPECT_EQ(image.pixelColor(2, image.height() / 2), ThemeContext::current().panel) << lookId;

        // value(0) gives null for an empty list where indexing would read past it, so a missing
        // picker fails the assertion instead of crashing.
        auto *picker = sheet->findChildren<ScrPicker *>().value(0);
        ASSERT_NE(picker, nullptr);
        // The menu belongs to the test and is never popped up, so adjustSize() has to give it its
        // size before it is drawn.
        std::unique_ptr<QMenu> menu = picker->buildMenu();
        menu->adjustSize();
        test::saveScreenshot(menu.get(), QStringLiteral("controls_menu_%1").arg(id));
    }
    ThemeContext::shared().setTheme(Theme::light());
    SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
}

// The palette is applied once, before the loop; the cases change only the shared look and
// appearance, so a match shows that the widget follows them by itself.
TEST(ScrThemed, PaletteFollowsTheLookAndItsForcedAppearance)
{
    // Fixed before the first apply, so the outcome does not hang on the setting of the machine
    // running the test.
    SystemAppearance::shared().setDarkForTesting(false);
    QWidget sheet;
    ScrThemed::apply(&sheet, QStringLiteral("Public Sans"));
    EXPECT_EQ(sheet.font().family(), QStringLiteral("Public Sans"));
    EXPECT_EQ(sheet.font().pixelSize(), 14);
    // A named look keeps its own appearance whatever the system says: sepia stays light on a dark
    // system and neon dark on a light one. An empty name and the unknown "ocean" both end as
    // "system", which is dark or light as the system is.
    const struct
    {
        const char *look;
        bool systemDark;
        const char *id;
        bool dark;
    } cases[] = {
        {"sepia", true, "sepia", false}, {"neon", false, "neon", true},
        {"forest", false, "forest", true}, {"rainbow", true, "rainbow", true},
        {"", true, "system", true},       {"ocean", false, "system", false},
    };
    for (const auto &c : cases) {
        SystemAppearance::shared().setDarkForTesting(c.systemDark);
        ThemeContext::shared().setLook(QString::fromLatin1(c.look));
        // Read after both settings are made, since the "system" theme depends on the appearance as
        // well as on the look.
        const Theme &t = ThemeContext::current();
        EXPECT_EQ(t.id, QString::fromLatin1(c.id)) << c.look;
        EXPECT_EQ(t.dark, c.dark) << c.look;
        EXPECT_EQ(sheet.palette().color(QPalette::Window), t.panel) << c.look;
        EXPECT_EQ(sheet.palette().color(QPalette::Highlight), t.accent) << c.look;
        EXPECT_EQ(sheet.palette().color(QPalette::WindowText), t.ink) << c.look;
    }
    SystemAppearance::shared().setDarkForTesting(std::nullopt);
    ThemeContext::shared().setTheme(Theme::light());
}

} // namespace
} // namespace ink

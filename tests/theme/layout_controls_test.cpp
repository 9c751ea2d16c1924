/*
 * Checks where the layout controls put their parts and when they read or write the value they are
 * bound to. Most controls here are tied to a local variable of the test, so a test can change the
 * value behind the control's back or see exactly what a click wrote. Clicks go to points worked
 * out from the control's own geometry, which ties the drawn parts to the parts that react.
 * QRect::right() and bottom() name the last pixel inside a rectangle, hence the many steps of one.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/layout_check.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/kr_button_style.h"
#include "theme/scr_alert.h"
#include "theme/scr_check.h"
#include "theme/scr_empty.h"
#include "theme/scr_look_tile.h"
#include "theme/scr_segmented.h"
#include "theme/scr_settings_section.h"
#include "theme/scr_sheet.h"
#include "theme/scr_stepper.h"
#include "theme/theme_context.h"

namespace ink {
namespace {

// A value that records each write made through its binding, even one that changes nothing.
// Assigning `value` directly leaves no record and stands for a change made elsewhere. The binding
// holds a pointer to this object, which must stay in place and outlive the control.
struct BoundText
{
    QString value;
    QStringList writes;
    ScrBinding<QString> binding()
    {
        return {[this] { return value; },
                [this](const QString &v) {
                    value = v;
                    writes.append(v);
                }};
    }
};

// Each option is a value and its label. The dividers test cuts the list short to get controls of
// one and two segments.
const QList<ScrSegmented::Option> profilesAndMap = {
    {"profiles", "Profiles"}, {"map", "Relationship map"}, {"list", "List"}};

TEST(ScrSegmented, DividersSitBetweenSegments)
{
    BoundText bound{"map", {}};
    // One divider fewer than there are segments, so a single segment has none.
    for (int n : {1, 2, 3}) {
        ScrSegmented control(profilesAndMap.mid(0, n), bound.binding());
        EXPECT_EQ(control.dividerRects().size(), n - 1);
    }
    ScrSegmented control(profilesAndMap, bound.binding());
    const QList<QRect> segments = control.segmentRects();
    const QList<QRect> dividers = control.dividerRects();
    ASSERT_EQ(dividers.size(), 2);
    // The parts touch without gap or overlap: a segment covering 0 to 59 has its divider at 60 and
    // the next segment from 61.
    EXPECT_EQ(dividers[0].left(), segments[0].right() + 1);
    EXPECT_EQ(segments[1].left(), dividers[0].right() + 1);
    EXPECT_EQ(dividers[0].width(), 1);
    // Each segment is its label plus 20; a longer label widens only its own.
    EXPECT_GT(segments[1].width(), segments[0].width());
    EXPECT_EQ(control.sizeHint().width(), segments[2].right() + 1);
}

TEST(ScrSegmented, SelectionFollowsTheValueAndIsNeverCorrected)
{
    // Matches no option, so nothing is selected, and showing the control must not write a value
    // that would.
    BoundText bound{"elsewhere", {}};
    ScrSegmented control(profilesAndMap, bound.binding());
    control.resize(control.sizeHint());
    control.show();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(control.isSelected(i));
    EXPECT_TRUE(bound.writes.isEmpty());

    // Changed without telling the control; isSelected() still answers from the bound value.
    bound.value = "map";
    EXPECT_TRUE(control.isSelected(1));
    // Clicking the segment that is already selected writes its value again, which is why "map" is
    // in the list below.
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRects()[1].center());
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRects()[2].center());
    EXPECT_EQ(bound.writes, (QStringList{"map", "list"}));
    // A divider belongs to no segment, so a click on it writes nothing and the count stays at 2.
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.dividerRects()[0].center());
    EXPECT_EQ(bound.writes.size(), 2);
}

// Selection compares values and not positions, so two options sharing a value light up together.
TEST(ScrSegmented, EqualValuesAreBothSelected)
{
    BoundText bound{"a", {}};
    ScrSegmented control({{"a", "One"}, {"a", "Two"}, {"b", "Three"}}, bound.binding());
    EXPECT_TRUE(control.isSelected(0));
    EXPECT_TRUE(control.isSelected(1));
    EXPECT_FALSE(control.isSelected(2));
}

TEST(ScrSettingsSection, HeadingInCapitals)
{
    for (const auto &[title, shown] : {std::pair{"Look", "LOOK"}, std::pair{"BACKUPS", "BACKUPS"},
                                      std::pair{"Goals & companion", "GOALS & COMPANION"}}) {
        ScrSettingsSection section(QString::fromUtf8(title));
        EXPECT_EQ(section.heading()->text(), QString::fromUtf8(shown));
        // Keeps a title with an ampersand or angle brackets from being read as markup.
        EXPECT_EQ(section.heading()->textFormat(), Qt::PlainText);
    }
}

TEST(ScrCheck, FlipsItsBindingAndWrapsHelp)
{
    bool on = false;
    ScrCheck bare(QStringLiteral("Show the inspector"), QString(), ScrBinding<bool>::of(on));
    EXPECT_EQ(bare.helpLabel(), nullptr);
    bare.show();
    QTest::mouseClick(&bare, Qt::LeftButton, {}, QPoint(5, bare.height() / 2));
    EXPECT_TRUE(on);
    EXPECT_TRUE(bare.isChecked());
    // isOn() reads the variable straight away; isChecked() only has to agree once refresh() has
    // been called.
    on = false; // changed elsewhere
    EXPECT_FALSE(bare.isOn());
    bare.refresh();
    EXPECT_FALSE(bare.isChecked());
    QTest::keyClick(&bare, Qt::Key_Space);
    EXPECT_TRUE(on);

    // Repeated so that it needs more lines at 260 than at 2000; the height asked for must grow as
    // the width shrinks.
    const QString help = QStringLiteral("Keeps the line you're typing in the middle of the screen. ").repeated(4);
    ScrCheck helped(QStringLiteral("Typewriter scrolling in the editor"), help, ScrBinding<bool>::of(on));
    ASSERT_NE(helped.helpLabel(), nullptr);
    EXPECT_TRUE(helped.helpLabel()->wordWrap());
    EXPECT_GT(helped.heightForWidth(260), helped.heightForWidth(2000));
}

TEST(ScrLookTile, NamesAndSelection)
{
    const QList<ThemeLook> &looks = Theme::looks();
    // The tests pick looks by position, so the order matters: system first, light second, dark
    // third.
    ASSERT_EQ(looks.first().id, QStringLiteral("system"));
    ScrLookTile system(looks.first());
    EXPECT_EQ(system.name(), QStringLiteral("Match my system"));
    ScrLookTile dark(looks.at(2));
    EXPECT_EQ(dark.name(), QStringLiteral("Dark"));

    QSignalSpy clicks(&dark, &QAbstractButton::clicked);
    dark.resize(dark.sizeHint());
    dark.show();
    // Two pixels in from the bottom left corner: the whole tile takes the click, not just its
    // middle.
    QTest::mouseClick(&dark, Qt::LeftButton, {}, QPoint(2, dark.height() - 2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(dark.isOn()); // the owner passes the choice back
    dark.setOn(true);
    EXPECT_TRUE(dark.isOn());
    // Clicking a tile that is on does not turn it off, as a plain toggle would.
    QTest::mouseClick(&dark, Qt::LeftButton);
    EXPECT_TRUE(dark.isOn());
}

TEST(ScrLookTile, LongLabelStaysOneLine)
{
    // Eighty wide letters would need several lines if the label wrapped, and the tile would then
    // ask for more height than the light one.
    ThemeLook look{QStringLiteral("ocean"), QString(80, QChar(u'O')), {}, Qt::blue, Qt::white};
    ScrLookTile tile(look);
    ScrLookTile light(Theme::looks().at(1));
    EXPECT_EQ(tile.sizeHint().height(), light.sizeHint().height());
}

TEST(ScrStepper, WritesOnlyWhenStepped)
{
    // `written` is what the binding must receive, and nullopt means no write at all. Results are
    // held to the range: 99990 + 50 passes the top and becomes 100000, and 200000 going down also
    // lands on 100000. From 0, below the minimum of 50, a step up gives 50 while a step down
    // writes nothing rather than jumping up. The last row needs whole-number arithmetic, since a
    // double near 9'000'000'000'000'000'000 moves in steps of 1024 and cannot hold the added 1000.
    const struct
    {
        const char *name;
        qint64 start, min, max, step;
        int direction;
        std::optional<qint64> written;
    } cases[] = {
        {"up", 19, 13, 32, 1, +1, 20},
        {"down", 19, 13, 32, 1, -1, 18},
        {"at the top", 32, 13, 32, 1, +1, std::nullopt},
        {"at the bottom", 13, 13, 32, 1, -1, std::nullopt},
        {"below the range steps in", 0, 50, 100000, 50, +1, 50},
        {"below the range cannot go down", 0, 50, 100000, 50, -1, std::nullopt},
        {"above the range steps back to the top", 200000, 50, 100000, 50, -1, 100000},
        {"near the top stops at it", 99990, 50, 100000, 50, +1, 100000},
        {"a 19-digit value is kept whole", 9'000'000'000'000'000'000, 1000, 9'100'000'000'000'000'000, 1000, +1,
         9'000'000'000'000'001'000},
    };
    for (const auto &c : cases) {
        qint64 value = c.start;
        std::optional<qint64> written;
        ScrStepper stepper({[&value] { return value; },
                            [&](const qint64 &v) {
                                value = v;
                                written = v;
                            }},
                           c.min, c.max, c.step);
        stepper.setLabel([](qint64 v) { return QString::number(v) + QStringLiteral(" pt"); });
        stepper.show();
        // Some starts, such as 0 and 200000, lie outside their range; merely showing the stepper
        // must leave them alone.
        EXPECT_EQ(written, std::nullopt) << c.name << ": showing wrote a value";
        stepper.stepBy(c.direction);
        EXPECT_EQ(written, c.written) << c.name;
    }
}

TEST(ScrStepper, ArrowsStepByClick)
{
    qint64 size = 19;
    ScrStepper stepper(ScrBinding<qint64>::of(size), 13, 32, 1);
    stepper.setBoxed(true);
    stepper.setLabel([](qint64 v) { return QString::number(v) + QStringLiteral(" pt"); });
    stepper.resize(stepper.sizeHint());
    stepper.show();
    EXPECT_EQ(stepper.labelText(), QStringLiteral("19 pt"));
    const QRect r = stepper.rect();
    // Both arrows sit 15 pixels in from the right edge: 4 above the middle hits the upper one, 4
    // below the lower one. One click up and two down take 19 to 20 and then to 18.
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, QPoint(r.right() - 15, r.center().y() - 4));
    EXPECT_EQ(size, 20);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, QPoint(r.right() - 15, r.center().y() + 4));
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, QPoint(r.right() - 15, r.center().y() + 4));
    EXPECT_EQ(size, 18);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, QPoint(3, r.center().y())); // the label
    EXPECT_EQ(size, 18);
}

TEST(ScrEmpty, MutesPlainTextOnlyAndSpansTheWidth)
{
    ThemeContext::shared().setTheme(Theme::darkBase());
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *empty = new ScrEmpty;
    QLabel *text = empty->addText(QStringLiteral("Nothing on the board yet."));
    auto *button = new QPushButton(QStringLiteral("New card"));
    empty->addWidget(button);
    layout->addWidget(empty);
    host.resize(900, 300);
    host.show();
    // The box fills all the width its layout has, although its text and button need far less.
    EXPECT_EQ(empty->width(), 900 - layout->contentsMargins().left() - layout->contentsMargins().right());
    EXPECT_EQ(text->palette().color(QPalette::WindowText), Theme::darkBase().muted);
    // Masked, so a vertical flag set beside the centring does not matter.
    EXPECT_EQ(text->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // The muted colour must stay with the label and not pass down to a button in the same box.
    EXPECT_NE(button->palette().color(QPalette::ButtonText), Theme::darkBase().muted);
    // Halving whole pixels can be off by one, hence the tolerance.
    EXPECT_NEAR(button->geometry().center().x(), empty->width() / 2, 1);
    ThemeContext::shared().setTheme(Theme::light());
}

TEST(ScrSheet, FooterStaysAndGathersButtonsRight)
{
    auto *body = new QLabel(QStringLiteral("body"));
    // More than twice the sheet's height of 400, so the checks below show that a tall body does
    // not push the footer out of the sheet.
    body->setMinimumHeight(900);
    ScrSheet sheet(QStringLiteral("New novel"), body);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    auto *create = new QPushButton(QStringLiteral("Create"));
    sheet.addFooterWidget(cancel);
    sheet.addFooterWidget(create);
    scrSheetFrame(&sheet, 520, 400);
    sheet.resize(520, 400);
    sheet.show();
    EXPECT_EQ(sheet.width(), 520);
    EXPECT_EQ(sheet.minimumHeight(), 400);
    // The footer ends on the sheet's last row of pixels, 399 for a height of 400.
    EXPECT_EQ(sheet.footer()->geometry().bottom(), sheet.height() - 1);
    // The free pixels to the right of the last button, which is also the margin the title keeps on
    // the left.
    EXPECT_EQ(sheet.footer()->width() - create->geometry().right() - 1, 24);
    EXPECT_EQ(create->x() - cancel->geometry().right() - 1, 8);
    EXPECT_EQ(sheet.titleLabel()->x(), 24);
    EXPECT_EQ(sheet.titleLabel()->font().family(), QStringLiteral("Special Elite"));

    // Without a body or buttons the sheet still has a footer, with a height of its own.
    ScrSheet empty(QStringLiteral("Empty"), nullptr);
    empty.show();
    EXPECT_EQ(empty.footer()->sizeHint().height(), 28);
}

TEST(AdaptiveGridLayout, CellsStayInsideTheirRowAtEveryWidth)
{
    // Widths whose columns fall on half pixels and whole ones.
    for (const int width : {461, 463, 700, 701, 919}) {
        QWidget grid;
        auto *layout = new AdaptiveGridLayout(220, 1e6, 18, 14, &grid);
        QList<QWidget *> cells;
        for (int i = 0; i < 4; ++i) {
            cells << new QWidget(&grid);
            layout->addWidget(cells.last());
        }
        grid.resize(width, 400);
        // The grid is never shown, so activate() is what puts the cells in place before they are
        // measured.
        layout->activate();
        for (QWidget *cell : cells)
            EXPECT_LE(cell->geometry().right(), width - 1) << width;
    }
}

TEST(ScrAlert, ChoicesTooLongForARowStandOneUnderAnotherInFull)
{
    // The first alert has labels too long to share a row, the second has short ones, so both
    // arrangements are covered.
    ScrAlert alert(QStringLiteral("Restore this backup"), QStringLiteral("It has 3 novels."));
    const QStringList choices{QStringLiteral("Add its novels to my library"),
                              QStringLiteral("Replace everything with this backup"), QStringLiteral("Cancel")};
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons << alert.addButton(choice, false);
    alert.show();
    // The positions are read only once the window is up and its layout has run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&alert));
    EXPECT_TRUE(test::soundLayout(&alert));
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // The 48 is a margin of 24 at each side. Every button takes the full width between them,
        // whatever the length of its own label.
        EXPECT_EQ(buttons[i]->width(), ScrAlert::alertWidth - 48) << choices[i].toStdString();
        if (i > 0)
            EXPECT_GT(buttons[i]->y(), buttons[i - 1]->geometry().bottom());
    }

    // Short choices keep their row at the right end.
    ScrAlert plain(QStringLiteral("Delete?"), QStringLiteral("It goes to the trash."));
    QAbstractButton *cancel = plain.addButton(QStringLiteral("Cancel"), false);
    QAbstractButton *remove = plain.addButton(QStringLiteral("Delete"), true);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    EXPECT_EQ(cancel->y(), remove->y());
    // In a row a button keeps the width it asks for and is not stretched as the stacked ones are.
    EXPECT_EQ(cancel->width(), cancel->sizeHint().width());
    EXPECT_EQ(plain.width() - remove->geometry().right() - 1, 24);
}

} // namespace
} // namespace ink

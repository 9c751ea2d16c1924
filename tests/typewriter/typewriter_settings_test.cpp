/*
 * Runs the typewriter settings pane and the model sheet against a real store and checks both
 * directions. A click or a KRSettingsWrites call must reach the stored settings, and a change made
 * in the store must show in widgets that are already open. The fixture prepares the store and
 * theme before a test builds its pane, and drops the pane before the store is torn down. The last
 * test checks no values and saves pictures of both looks.
 */
#include <QMenu>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "feedback/kr_checkbox.h"
#include "model/settings.h"
#include "store/store_fixture.h"
#include "theme/scr_picker.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "typewriter/kr_model.h"
#include "typewriter/kr_model_card.h"
#include "typewriter/kr_model_tile.h"
#include "typewriter/kr_prize_grid.h"
#include "typewriter/kr_settings_writes.h"
#include "typewriter/kr_skin_tones.h"
#include "typewriter/kr_swatch.h"
#include "typewriter/typewriter_model_sheet.h"
#include "typewriter/typewriter_settings_section.h"
#include "write/write_seams.h"

namespace ink::test {
namespace {

class TypewriterSettingsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The theme context is shared between tests and Screenshots switches its look, so each
        // test sets the light theme for itself.
        ThemeContext::shared().setTheme(Theme::light());
        startOnSample();
        setSettings([](Settings &s) { s.sound = false; });
    }
    void TearDown() override
    {
        // The pane was built on *m_store, so it has to go before the base class takes the store
        // down.
        pane.reset();
        StoreTest::TearDown();
    }
    // Changes a copy of the current settings and stores it whole, so fields that `change` leaves
    // alone keep their values. It goes past the ownership check in KRSettingsWrites, which lets a
    // test store a locked or unknown id.
    void setSettings(const std::function<void(Settings &)> &change)
    {
        Settings settings = m_store->settings();
        change(settings);
        m_store->setSettings(settings);
    }
    // Replaces the pane of an earlier call, so a reference from that call must not be used
    // afterwards. The pane is never shown, hence the size set by hand.
    TypewriterSettingsSection &open()
    {
        pane = std::make_unique<TypewriterSettingsSection>(*m_store);
        pane->resize(640, pane->sizeHint().height());
        return *pane;
    }
    const KRSettings &kr() const { return m_store->settings().kr; }
    // Builds the menu anew at each call, so the list follows the store as it is now. In "Cherry
    // red (locked) [off]" the picker supplies "(locked)", and "[off]" is added here for a disabled
    // action.
    static QStringList menuItems(ScrPicker *picker)
    {
        QStringList items;
        const std::unique_ptr<QMenu> menu = picker->buildMenu();
        for (QAction *action : menu->actions())
            items.append(action->text() + (action->isEnabled() ? "" : " [off]"));
        return items;
    }
    static QStringList statuses(const QList<KRSwatch *> &tiles)
    {
        QStringList lines;
        for (KRSwatch *tile : tiles)
            lines.append(tile->status());
        return lines;
    }

    std::unique_ptr<TypewriterSettingsSection> pane;
};

TEST_F(TypewriterSettingsTest, FreshLibraryShowsTheDefaults)
{
    TypewriterSettingsSection &p = open();
    EXPECT_EQ(p.finishPicker()->shownLabel(), "Factory finish");
    EXPECT_EQ(p.paperPicker()->shownLabel(), "Bond white");
    EXPECT_EQ(p.ribbonPicker()->shownLabel(), "Black");
    EXPECT_EQ(p.typefacePicker()->shownLabel(), "Courier Prime");
    // The slider counts steps of 0.05, so 16 stands for a volume of 0.8.
    EXPECT_EQ(p.volumeSlider()->value(), 16);
    EXPECT_EQ(p.modelCard()->modelName(), "Royal Quiet De Luxe");
    EXPECT_EQ(p.skinTones()->selectedIndex(), 1);
    QList<bool> checks;
    for (KRCheckbox *box : p.checks())
        checks.append(box->isOn());
    // Sounds (switched off by the fixture), keyboard, hands, scrolling.
    EXPECT_EQ(checks, (QList<bool>{false, true, false, true}));
}

TEST_F(TypewriterSettingsTest, LockedFinishesAndPapersCannotBeEquipped)
{
    TypewriterSettingsSection &p = open();
    EXPECT_EQ(menuItems(p.finishPicker()),
              (QStringList{"Factory finish", "Cream", "Cherry red (locked) [off]", "Seafoam mint (locked) [off]",
                           "Ocean blue (locked) [off]", "Gilded gold (locked) [off]", "Rainbow (locked) [off]"}));
    EXPECT_EQ(menuItems(p.paperPicker()),
              (QStringList{"Bond white", "Cream laid", "Onionskin (locked) [off]", "Parchment (locked) [off]",
                           "Kraft (locked) [off]", "Graph paper"}));
    // The disabled menu item is one guard and the write itself another: it returns false and
    // leaves the stored id as it was.
    EXPECT_FALSE(KRSettingsWrites::setMachine(*m_store, "cherry"));
    EXPECT_FALSE(KRSettingsWrites::setPaper(*m_store, "kraft"));
    EXPECT_EQ(kr().machine, "classic");
    EXPECT_EQ(kr().paper, "white");

    // The pane stays open across the unlock, so the menu and the label below must follow the store
    // without a new pane.
    setSettings([](Settings &s) { s.stats.unlocked.insert("thousand", 1); });
    EXPECT_EQ(menuItems(p.finishPicker()).at(2), "Cherry red");
    EXPECT_TRUE(KRSettingsWrites::setMachine(*m_store, "cherry"));
    EXPECT_EQ(kr().machine, "cherry");
    EXPECT_EQ(p.finishPicker()->shownLabel(), "Cherry red");
}

TEST_F(TypewriterSettingsTest, PrizeGridShowsOwnershipAndEquips)
{
    TypewriterSettingsSection &p = open();
    KRPrizeGrid *grid = p.prizeGrid();
    // A tile that is owned but not in use has a single space as its status, not an empty string.
    EXPECT_EQ(statuses(grid->finishTiles()),
              (QStringList{"In use", " ", "Locked · Thousand-Word Day", "Locked · Week of Words",
                           "Locked · Clackety-Clack", "Locked · Iron Quill", "Locked · Novelist"}));
    EXPECT_EQ(statuses(grid->paperTiles()),
              (QStringList{"In use", " ", "Locked · Polished", "Locked · Marathon", "Locked · It's Alive!", " "}));
    KRSwatch *cherry = grid->finishTiles().at(2);
    EXPECT_EQ(cherry->toolTip(), "Locked · Thousand-Word Day");
    EXPECT_EQ(grid->finishTiles().at(1)->toolTip(), "Cream");
    EXPECT_FALSE(cherry->isEnabled());
    // Qt gives a disabled widget no mouse clicks, so the stored finish must stay the same.
    QTest::mouseClick(cherry, Qt::LeftButton);
    EXPECT_EQ(kr().machine, "classic");

    // One click has to show in four places: the stored id, the new tile, the tile that was in use
    // before, and the picker beside the grid.
    QTest::mouseClick(grid->paperTiles().at(5), Qt::LeftButton);
    EXPECT_EQ(kr().paper, "graph");
    EXPECT_EQ(statuses(grid->paperTiles()).at(5), "In use");
    EXPECT_EQ(statuses(grid->paperTiles()).at(0), " ");
    EXPECT_EQ(p.paperPicker()->shownLabel(), "Graph paper");

    // A stored finish not owned is outlined but not "In use"; an unknown one outlines nothing.
    setSettings([](Settings &s) { s.kr.machine = "gold"; });
    EXPECT_TRUE(grid->finishTiles().at(5)->isOn());
    EXPECT_FALSE(statuses(grid->finishTiles()).contains("In use"));
    setSettings([](Settings &s) { s.kr.machine = "chrome"; });
    for (KRSwatch *tile : grid->finishTiles())
        EXPECT_FALSE(tile->isOn());
}

TEST_F(TypewriterSettingsTest, VolumeStepsAndSkinRule)
{
    // Volumes go to the nearest step of 0.05: 0.73 is 14.6 steps and becomes 15, or 0.75. 0.125
    // lies exactly between two steps, at 2.5, and goes up to 3, or 0.15.
    const struct {
        double written, stored;
    } volumes[] = {{0.73, 0.75}, {0.125, 0.15}, {0, 0}, {1, 1}, {0.8, 0.8}};
    for (const auto &v : volumes) {
        KRSettingsWrites::setVolume(*m_store, v.written);
        EXPECT_DOUBLE_EQ(kr().volume, v.stored) << v.written;
    }

    TypewriterSettingsSection &p = open();
    setSettings([](Settings &s) {
        // The author needs a state before the next line can reach its look.
        s.pet.author = AuthorState{};
        s.pet.author->look.skin = "#c98a60";
    });
    EXPECT_EQ(p.skinTones()->selectedIndex(), 3);
    setSettings([](Settings &s) { s.pet.author->look.skin = "#123456"; });
    // With no hand skin chosen yet the selection follows the author's skin, and a colour outside
    // the row selects nothing.
    EXPECT_EQ(p.skinTones()->selectedIndex(), -1);
    QTest::mouseClick(p.skinTones()->buttons().at(5), Qt::LeftButton);
    // The author still has the unknown colour, so index 5 below shows that a chosen hand skin goes
    // before the author's.
    EXPECT_EQ(kr().handSkin, "#7b4a2b");
    EXPECT_EQ(p.skinTones()->selectedIndex(), 5);

    p.volumeSlider()->setValue(5);
    EXPECT_DOUBLE_EQ(kr().volume, 0.25);
    // The other fields ride along untouched.
    EXPECT_EQ(kr().handSkin, "#7b4a2b");
}

TEST_F(TypewriterSettingsTest, RewardsClosesTheSheetWithOrWithoutANovel)
{
    // The round with a novel comes first, because the reset of pid lasts into whatever follows.
    for (const bool novel : {true, false}) {
        if (!novel)
            m_store->setUI([](UIState &ui) { ui.pid.reset(); });
        TypewriterSettingsSection &p = open();
        m_store->setShowSettings(true);
        // The first round ends on the rewards view. Without going back to the library the second
        // would pass even if the button did nothing.
        m_store->go(AppView::library);
        auto *rewards = p.findChild<QAbstractButton *>("rewardsButton");
        ASSERT_TRUE(rewards);
        rewards->click();
        EXPECT_FALSE(m_store->showSettings());
        EXPECT_EQ(m_store->view(), AppView::rewards) << novel;
    }
}

TEST_F(TypewriterSettingsTest, ModelSheetChoosesAndSays)
{
    TypewriterModelSheet sheet(*m_store);
    EXPECT_GE(sheet.minimumWidth(), 720);
    EXPECT_EQ(sheet.tiles().size(), 13);
    // Collects every outlined tile, so two outlines at once fail the comparison just as none
    // would.
    const auto outlined = [&sheet] {
        QStringList ids;
        for (KRModelTile *tile : sheet.tiles())
            if (tile->isCurrent())
                ids.append(tile->objectName());
        return ids;
    };
    EXPECT_EQ(outlined(), QStringList{"model:royalqdl"});
    QTest::mouseClick(sheet.tiles().at(3), Qt::LeftButton);
    // Drops the six characters of "model:" and keeps the id that the settings store.
    const QString chosen = sheet.tiles().at(3)->objectName().mid(6);
    EXPECT_EQ(kr().model, chosen);
    EXPECT_EQ(outlined(), QStringList{"model:" + chosen});
    ASSERT_TRUE(m_store->toast());
    EXPECT_EQ(m_store->toast()->text, KRModel::get(chosen).name + " is ready");

    setSettings([](Settings &s) { s.kr.model = "nonesuch"; });
    EXPECT_TRUE(outlined().isEmpty());
}

TEST_F(TypewriterSettingsTest, WritingScreenPresentsTheModelSheet)
{
    // Declared before the window and so destroyed after it: the callback holds a reference to this
    // flag, which must outlive the window.
    bool closed = false;
    QWidget window;
    QPointer<QWidget> dialog = WriteSeams::typewriterModelSheet(*m_store, &window, [&closed] { closed = true; });
    ASSERT_TRUE(dialog);
    auto *sheet = dialog->findChild<TypewriterModelSheet *>();
    ASSERT_TRUE(sheet);
    auto *done = sheet->findChild<QAbstractButton *>("doneButton");
    ASSERT_TRUE(done);
    done->click();
    // Delivers events still queued after the click, so that a close that comes through the event
    // loop is seen by the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(closed);
}

TEST_F(TypewriterSettingsTest, Screenshots)
{
    setSettings([](Settings &s) { s.stats.unlocked.insert("streak7", 1); });
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        QWidget *frame = backdrop();
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(24, 24, 24, 24);
        // The layout hands the section to the frame as its child, so deleting the frame frees
        // both.
        layout->addWidget(new TypewriterSettingsSection(*m_store));
        frame->setFixedWidth(668);
        // The section's height depends on its width: 668 less two margins of 24 leaves it 620, and
        // the frame takes the height that follows.
        frame->resize(668, layout->totalHeightForWidth(668));
        saveScreenshot(frame, QStringLiteral("settings-typewriter-") + look.name);
        delete frame;

        TypewriterModelSheet sheet(*m_store);
        sheet.resize(760, 720);
        sheet.show();
        // Lets the shown sheet finish its layout and painting events before the picture is taken.
        QCoreApplication::processEvents();
        saveScreenshot(&sheet, QStringLiteral("model-sheet-") + look.name);
    }
}

} // namespace
} // namespace ink::test

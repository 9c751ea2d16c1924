/*
 * Checks the settings sheet, both alone over a store and inside the main window: what its controls
 * show, what they put into the store, and what then reaches library.json or the machine's
 * settings. Tests of a bare sheet go through openSheet(), with the store in m_store and the sheet
 * in sheet_; those that need a real window use startSession() or settingsInTheWindow(), which fill
 * session_ instead. A control changes the store at once but the file only after a delay, so a test
 * that reads the file first flushes, waits for the save or quits. Process-wide objects such as the
 * look, the system appearance and the icon manager outlive each test, so the fixture puts them
 * back.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include "typewriter/kr_prize_grid.h"
#include "typewriter/kr_swatch.h"
#include "typewriter/typewriter_settings_section.h"

#include "app/app_icon_manager.h"
#include "app/app_icon_picker.h"
#include "app/main_window.h"
#include "app/settings_sheet.h"
#include "app/shell_session.h"
#include "app/shortcuts_box.h"
#include "app/updater.h"
#include "app/updates_settings_section.h"
#include "app/window_sheets.h"
#include "feedback/type_sounds.h"
#include "onboarding/onboarding_model.h"
#include "platform/system_appearance.h"
#include "store/store_fixture.h"
#include "support/layout_check.h"
#include "theme/font_family.h"
#include "theme/keyboard_focus.h"
#include "theme/kr_field.h"
#include "theme/scr_adaptive_grid.h"
#include "theme/scr_check.h"
#include "theme/scr_fit_row.h"
#include "theme/scr_look_tile.h"
#include "theme/scr_picker.h"
#include "theme/scr_sheet.h"
#include "theme/scr_stepper.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "model/json_value.h"
#include "write/counter_goal.h"
#include "write/word_counter_sheet.h"
#include "support/run_past.h"

namespace ink::test {
namespace {

// A settings sheet over a Store on a temporary library, with machine
// settings of its own.
class SettingsSheetTest : public StoreTest
{
protected:
    // The base fixture is set up first because path() and the store helpers used below are its
    // own.
    void SetUp() override
    {
        StoreTest::SetUp();
        // setPath() counts only for QSettings objects made after it, so it has to stand before
        // clear(); the other way round, clear() would empty the settings of whoever runs the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(QStringLiteral("machine")));
        QSettings().clear();
        // The onboarding counts as done, so it does not come up in the tests that open a window.
        // The test of the update rows also compares this value before and after its previews.
        QSettings().setValue(OnboardingModel::settingsKey(), QVariantMap{{"done", true}, {"path", "new"}});
        // The icon manager is shared by the whole process and may still hold what an earlier test
        // stored, so it reads the emptied settings again.
        AppIconManager::shared().reloadForTesting();
    }
    void TearDown() override
    {
        // The sheet works on a reference to the store, so it goes before the base fixture is torn
        // down.
        sheet_.reset();
        session_.reset();
        // An empty value ends the forced light or dark appearance, and the next line does the same
        // for the look. Either would otherwise leak into the next test of this process.
        SystemAppearance::shared().setDarkForTesting(std::nullopt);
        ThemeContext::shared().setLook(QStringLiteral("light"));
        StoreTest::TearDown();
    }
    // A sheet over a saved library with nothing left to write.
    SettingsSheet &openSheet()
    {
        // A store the test has already started is kept, so a test can call start() for a fresh
        // library, or reopen a saved one, and still come through here. Only without one is the
        // sample library loaded.
        Store &store = m_store ? *m_store : startOnSample();
        // Whatever loading left to write is written now, so a store that is dirty later was made
        // so by the test itself.
        store.flush();
        sheet_ = std::make_unique<SettingsSheet>(store);
        return *sheet_;
    }
    // Looks in sheet_ only, so openSheet() must have run; tests with a session search their dialog
    // instead. A missing name is reported with EXPECT, since ASSERT needs a function that returns
    // nothing, and the caller then gets null.
    template <typename T>
    T *find(const QString &name) const
    {
        T *found = sheet_->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    // Replaces the text with real key events, so the field sees first an empty text and then one
    // key after another, and may store a goal for every partial number on the way. It needs a
    // field whose editor is a QLineEdit.
    void typeInto(KRField *field, const QString &text)
    {
        auto *line = qobject_cast<QLineEdit *>(field->editor());
        line->selectAll();
        line->del();
        QTest::keyClicks(line, text);
    }
    // The session reads library.json as it comes up, so a test writes that file before calling
    // this.
    ShellSession &startSession()
    {
        session_ = std::make_unique<ShellSession>();
        MainWindow &window = *session_->window();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A widget has the keyboard focus only in the active window, and the tests of shortcuts,
        // Tab and Return rest on that.
        window.activateWindow();
        return *session_;
    }

    // The settings sheet over the window, on the sample library.
    QDialog *settingsInTheWindow()
    {
        writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("plan")));
        startSession().showSettings();
        QDialog *dialog = session_->sheets()->settings();
        // This function returns a value and so cannot use ASSERT; the dialog may come back null,
        // which is why each caller checks it before use.
        EXPECT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    // Both pointers are null until a helper fills them, and a test uses one or the other: sheet_
    // for a bare sheet on m_store, session_ for a window with a store of its own.
    std::unique_ptr<SettingsSheet> sheet_;
    std::unique_ptr<ShellSession> session_;
};

// Two changes 200 ms apart must end in a single write, timed from the second one.
TEST_F(SettingsSheetTest, ABurstOfChangesIsWrittenOnce)
{
    SettingsSheet &sheet = openSheet();
    Store &store = *m_store;
    int writes = 0;
    // Left unstarted on purpose: the second change starts it, so times count from the last change.
    // If the save came before that change the clock is still invalid, which the check after the
    // wait reports.
    QElapsedTimer clock;
    // If the second change did not restart the delay, this would end up about 200 ms short of
    // Store::saveDelayMs.
    qint64 writtenAt = -1;
    // Counts arrivals at the saved state, not file accesses. The state is already "saving" from
    // the first change on, so each separate save would add one here.
    QObject::connect(&store, &Store::saveStateChanged, [&] {
        if (store.saveState().kind == SaveState::Kind::saved) {
            ++writes;
            writtenAt = clock.elapsed();
        }
    });

    sheet.s(&Settings::dailyGoal).set(1200);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.saveState().kind, SaveState::Kind::saving);
    // The second change comes a moment later, before the save is due: a timer
    // that comes due earlier runs first, however late a busy machine runs both.
    QTimer::singleShot(200, &sheet, [&] {
        // Started before the change is made, so the measured time can only be a little too long
        // and never too short for the lower bound below.
        clock.start();
        sheet.s(&Settings::dailyGoal).set(1300);
    });
    // However long a busy machine takes to write it, the file is written once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes > 0; }, 10'000));
    ASSERT_TRUE(clock.isValid()) << "written before the second change";
    // The second change restarted the delay; a coarse timer may fire up to 5% early.
    EXPECT_GE(writtenAt, Store::saveDelayMs * 95 / 100);
    // Nothing is left to write.
    EXPECT_FALSE(store.isDirty());
    // The first change got no write of its own; the file checked next holds only the second value,
    // 1300.
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(readFile(QStringLiteral("library.json")).contains("\"dailyGoal\":1300"));

    // The same value again still counts as a change to save.
    sheet.s(&Settings::dailyGoal).set(1300);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.saveState().kind, SaveState::Kind::saving);
}

TEST_F(SettingsSheetTest, OpeningAndClosingWritesNothing)
{
    openSheet();
    // Read after openSheet(), whose flush may itself have written the file, so a difference later
    // can come only from showing and closing the sheet.
    const QByteArray before = readFile(QStringLiteral("library.json"));
    sheet_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet_.get()));
    // Closed before the wait, not after it, so that a save set off by the closing would also have
    // time to happen.
    sheet_.reset();
    ASSERT_TRUE(test::runPast(Store::saveDelayMs)) << "past a save's delay";
    EXPECT_FALSE(m_store->isDirty());
    EXPECT_EQ(m_store->saveState().kind, SaveState::Kind::saved);
    EXPECT_EQ(readFile(QStringLiteral("library.json")), before);
}

TEST_F(SettingsSheetTest, AFreshLibraryShowsTheDefaults)
{
    // Starting the store here keeps openSheet() from loading the sample library, whose values are
    // not the defaults.
    start();
    openSheet();
    EXPECT_EQ(find<ScrPicker>("uiFontPicker")->shownLabel(), "Public Sans");
    EXPECT_EQ(find<ScrPicker>("writeFontPicker")->shownLabel(), "Courier Prime");
    EXPECT_EQ(find<ScrStepper>("fontSizeStepper")->labelText(), "19 pt");
    EXPECT_EQ(find<KRField>("goalField")->text(), "1000");
    EXPECT_EQ(find<KRField>("authorField")->text(), "");
    QList<bool> checks;
    for (ScrCheck *check : sheet_->findChildren<ScrCheck *>())
        checks << check->isOn();
    // The whole list is compared, so this pins the number of checks and their order in the sheet
    // as well as their states. Adding or moving a check means changing this line.
    EXPECT_EQ(checks, QList<bool>({true, true, true, false}));
    EXPECT_EQ(sheet_->width(), 760);
    EXPECT_EQ(sheet_->maximumHeight(), 700) << "as tall as the window allows, up to 700";
    EXPECT_EQ(sheet_->frame()->titleLabel()->text(), "Settings");
}

TEST_F(SettingsSheetTest, TheGoalFieldStoresTheNumbersItHolds)
{
    openSheet();
    KRField *field = find<KRField>("goalField");
    // Only the digits of the text count. The comma, the sign, the point and the letter drop out,
    // so "2.5k" leaves 2 and 5 and gives 25, and a text without digits gives 0.
    const struct
    {
        QString typed;
        qint64 goal;
    } cases[] = {
        {"1,500", 1500}, {"-200", 200}, {"2.5k", 25}, {"", 0},
    };
    for (const auto &c : cases) {
        typeInto(field, c.typed);
        EXPECT_EQ(m_store->settings().dailyGoal, c.goal) << qPrintable(c.typed);
        // The text is rewritten from the stored number: "1,500" reads back as "1500", and the
        // emptied field as "0".
        EXPECT_EQ(field->text(), QString::number(c.goal)) << "the field reads back the stored goal";
    }
}

// The largest goal is 2^53 - 1, up to which a double holds each whole number exactly. The cases
// lie on both sides of it: 9,007,199,254,740,991 is taken and the next number, 9007199254740992,
// is refused.
TEST_F(SettingsSheetTest, AGoalPastWhatTheFileKeepsIsRefusedInTheField)
{
    const struct
    {
        QString typed;
        bool refused;
        // Read only for the cases that are not refused; for the others the test asks just that the
        // stored goal is within the limit.
        qint64 stored = 0;
    } cases[] = {
        {"12345678901234567", true},
        {"9223372036854775807", true},
        {"9007199254740992", true},
        {"9,007,199,254,740,991", false, CounterGoal::largest},
        {"12345678901234567890", false, 0}, // past 64 bits: no usable number
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        openSheet();
        KRField *field = find<KRField>("goalField");
        QLabel *message = find<QLabel>("goalTooLarge");
        typeInto(field, c.typed);
        // The message label is there all the time and is empty while nothing is refused, so it can
        // be found in each case.
        EXPECT_EQ(message->text(), c.refused ? "A goal can be at most 9,007,199,254,740,991 words." : "");
        if (c.typed == "12345678901234567") {
            sheet_->show();
            if (auto *scroll = sheet_->findChild<QScrollArea *>())
                scroll->ensureWidgetVisible(message, 0, 120);
            saveScreenshot(sheet_.get(), "settings_goal_too_large");
        }
        // Typing reaches a refused number through shorter ones that are allowed: before its last
        // 7, "12345678901234567" is 1234567890123456, which is below the limit. What stays stored
        // therefore depends on the typing, and only its range is checked here.
        const qint64 stored = m_store->settings().dailyGoal;
        EXPECT_LE(stored, CounterGoal::largest);
        if (c.refused)
            EXPECT_EQ(field->text(), c.typed) << "what was typed stays to be mended";
        else
            EXPECT_EQ(stored, c.stored);

        // The stored goal is the one library.json holds and a new start reads.
        m_store->flush();
        const std::optional<JSONValue> file = JSONValue::parse(readFile(QStringLiteral("library.json")));
        ASSERT_TRUE(file);
        const JSONValue *saved = file->member(QStringLiteral("settings"))->member(QStringLiteral("dailyGoal"));
        ASSERT_TRUE(saved && saved->number());
        // Numbers in the file are read as doubles. The comparison can be exact because a stored
        // goal never passes 2^53 - 1; beyond that, two different goals could look equal.
        EXPECT_EQ(*saved->number(), double(stored));
        // The sheet goes before the store it refers to. start() then makes a new store on the same
        // folder, which has only library.json to learn the goal from, and openSheet() picks up
        // that store.
        sheet_.reset();
        m_store.reset();
        start();
        EXPECT_EQ(m_store->settings().dailyGoal, stored);
        openSheet();
        EXPECT_EQ(find<KRField>("goalField")->text(), QString::number(stored));
        // The refusal belongs to the typing and not to the library, so a newly opened sheet starts
        // without it.
        EXPECT_EQ(find<QLabel>("goalTooLarge")->text(), "");
    }
}

TEST_F(SettingsSheetTest, SteppersKeepTheirRanges)
{
    openSheet();
    ScrStepper *goal = find<ScrStepper>("goalStepper");
    // Sets the goal through the sheet's binding and not through the stepper, so that a test can
    // begin at values the stepper would not reach, such as 0.
    const auto setGoal = [&](qint64 value) { sheet_->s(&Settings::dailyGoal).set(value); };

    setGoal(50);
    goal->stepBy(-1);
    EXPECT_EQ(m_store->settings().dailyGoal, 50) << "never below 50";
    setGoal(0);
    // From 0 a step up lands on 50, the lowest goal the stepper gives; from 1000 a step down gives
    // 950, so a step is 50 too.
    goal->stepBy(+1);
    EXPECT_EQ(m_store->settings().dailyGoal, 50) << "a typed 0 steps up to 50";
    setGoal(1000);
    goal->stepBy(-1);
    EXPECT_EQ(m_store->settings().dailyGoal, 950);

    ScrStepper *size = find<ScrStepper>("fontSizeStepper");
    const auto setSize = [&](qint64 value) { sheet_->s(&Settings::fontSize).set(value); };
    // Sizes run from 13 to 32. At either end a step outwards changes neither the stored size nor
    // the label.
    setSize(13);
    size->stepBy(-1);
    EXPECT_EQ(m_store->settings().fontSize, 13);
    EXPECT_EQ(size->labelText(), "13 pt");
    setSize(32);
    size->stepBy(+1);
    EXPECT_EQ(m_store->settings().fontSize, 32);
    EXPECT_EQ(size->labelText(), "32 pt");
    setSize(40);  // from an older library
    // A stored size above the range comes back to its top with the first step down, 40 to 32, and
    // does not stop at a value that is still too large.
    size->stepBy(-1);
    EXPECT_EQ(m_store->settings().fontSize, 32);
}

TEST_F(SettingsSheetTest, TheAuthorIsStoredAsTyped)
{
    openSheet();
    KRField *author = find<KRField>("authorField");
    // The spaces at both ends are part of what is stored; nothing is trimmed.
    typeInto(author, "  Ada Lovelace ");
    EXPECT_EQ(m_store->settings().lastAuthor, std::optional<QString>("  Ada Lovelace "));
    typeInto(author, "");
    // Clearing the field stores an empty string, which is not the same as an author that was never
    // set.
    EXPECT_EQ(m_store->settings().lastAuthor, std::optional<QString>(""));
}

TEST_F(SettingsSheetTest, TurningSoundsOnStrikesOneKey)
{
    openSheet();
    QStringList strikes;
    // The sound object is shared by the process, so the spy is put on it before the first click
    // and sees only what this test sets off.
    QSignalSpy fired(&TypeSounds::shared(), &TypeSounds::fired);
    ScrCheck *sounds = nullptr;
    for (ScrCheck *check : sheet_->findChildren<ScrCheck *>())
        if (check->accessibleName() == "Typewriter sounds")
            sounds = check;
    ASSERT_NE(sounds, nullptr);
    // The sample library has sounds on, so the first click turns them off and the second is the
    // one that must be heard.
    sounds->click();
    EXPECT_FALSE(m_store->settings().sound);
    EXPECT_TRUE(fired.isEmpty()) << "turning sounds off is silent";
    sounds->click();
    EXPECT_TRUE(m_store->settings().sound);
    ASSERT_EQ(fired.size(), 1);
    strikes << fired.first().at(1).toString();
    // The sound's name is the signal's second argument, and any of the seventeen names from k0 to
    // k16 will do.
    EXPECT_TRUE(QRegularExpression("^k([0-9]|1[0-6])$").match(strikes.first()).hasMatch()) << qPrintable(strikes.first());
}

TEST_F(SettingsSheetTest, TheLookGridAdaptsToItsWidth)
{
    // Five columns of 104 with four gaps of 10 need 560, which fits into 600, while six would need
    // 674. The 560 left after the gaps then gives five columns of 112. At 559 the fifth no longer
    // fits, and at 50 there is still one column.
    EXPECT_EQ(ScrAdaptiveGrid::columnCount(600, 104, 10), 5);
    EXPECT_EQ(ScrAdaptiveGrid::columnWidth(600, 5, 10), 112);
    EXPECT_EQ(ScrAdaptiveGrid::columnCount(559, 104, 10), 4);
    EXPECT_EQ(ScrAdaptiveGrid::columnCount(50, 104, 10), 1);

    openSheet();
    QWidget *grid = find<QWidget>("lookGrid");
    // Taken out of the sheet, the grid can be laid out at exactly 600 without the sheet's own
    // layout changing it again. It has no parent from here on, so the test deletes it at the end.
    grid->setParent(nullptr);
    grid->layout()->setGeometry(QRect(0, 0, 600, grid->layout()->heightForWidth(600)));
    // The columns are as many as fit at the width the longest name needs
    // ("Match my system" asks for more than 104), sharing the width evenly.
    QList<QRect> cells;
    int widest = 0;
    for (const ThemeLook &look : Theme::looks()) {
        const ScrLookTile *tile = grid->findChild<ScrLookTile *>("lookTile_" + look.id);
        cells << tile->geometry();
        widest = std::max(widest, tile->minimumSizeHint().width());
    }
    ASSERT_EQ(cells.size(), 7);
    const int columns = ScrAdaptiveGrid::columnCount(600, std::max(104, widest), 10);
    const int column = int(ScrAdaptiveGrid::columnWidth(600, columns, 10));
    // With fewer columns than looks there is a second row, which the check of the row gap below
    // needs.
    EXPECT_LT(columns, 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(cells[i].width(), column) << i;
        EXPECT_GE(cells[i].width(), widest) << i;
        // Tile i stands in column i % columns, and i - i % columns is the first tile of its row.
        // With 4 columns, tile 6 is in column 2 and lines up with tile 4. One pixel is allowed for
        // rounding.
        EXPECT_NEAR(cells[i].left(), (i % columns) * (column + 10), 1) << i;
        EXPECT_EQ(cells[i].top(), cells[i - i % columns].top()) << i;
    }
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a tile ending at 9
    // and the next starting at 20 leave 20 - 9 - 1 = 10 between them.
    EXPECT_EQ(cells[columns].top() - cells[0].bottom() - 1, 10);
    delete grid;
}

TEST_F(SettingsSheetTest, OnlyTheStoredLookIsMarked)
{
    openSheet();
    const auto marked = [&] {
        QStringList on;
        for (ScrLookTile *tile : sheet_->findChildren<ScrLookTile *>())
            if (tile->isOn())
                on << tile->look().id;
        return on;
    };
    EXPECT_EQ(marked(), QStringList{"system"});
    // An unknown look marks no tile at all, rather than falling back to the system one, and names
    // are compared with their case: "Dark" is not "dark".
    for (const QString unknown : {"", "purple", "Dark"}) {
        sheet_->s(&Settings::look).set(unknown);
        EXPECT_TRUE(marked().isEmpty()) << qPrintable(unknown);
    }
    find<ScrLookTile>("lookTile_forest")->click();
    EXPECT_EQ(m_store->settings().look, "forest");
    EXPECT_EQ(marked(), QStringList{"forest"});
    // Clears the mark the first click left, so that the store can be dirty below only because of
    // the second click on the same tile.
    m_store->flush();
    find<ScrLookTile>("lookTile_forest")->click();
    EXPECT_TRUE(m_store->isDirty()) << "pressing the chosen look writes it again";
}

TEST_F(SettingsSheetTest, TheAppIconChoiceIsKeptOnThisMachine)
{
    // Names are matched exactly, so none of these is the valentine icon or any other. The choice
    // falls back to automatic, and the odd value stays in the settings as it was.
    for (const QString stored : {"Red", "RED", ""}) {
        QSettings().setValue(AppIconManager::settingsKey(), stored);
        AppIconManager::shared().reloadForTesting();
        EXPECT_EQ(AppIconManager::shared().choice(), AppIconChoice::automatic) << qPrintable(stored);
        EXPECT_EQ(QSettings().value(AppIconManager::settingsKey()).toString(), stored) << "not rewritten";
    }
    openSheet();
    auto *picker = find<AppIconPicker>("appIconPicker");
    const auto selected = [&] {
        QStringList on;
        for (AppIconTile *tile : picker->tiles())
            if (tile->isSelected())
                on << AppIconChoices::rawValue(tile->choice());
        return on;
    };
    EXPECT_EQ(selected(), QStringList{"automatic"});
    EXPECT_EQ(find<AppIconTile>("appIcon_valentine")->accessibleName(), "Valentine Red app icon");

    // Forces a light appearance, so that what "automatic" picks further down does not depend on
    // the machine the test runs on.
    SystemAppearance::shared().setDarkForTesting(false);
    find<AppIconTile>("appIcon_valentine")->click();
    EXPECT_EQ(QSettings().value(AppIconManager::settingsKey()).toString(), "valentine");
    EXPECT_EQ(selected(), QStringList{"valentine"});
    EXPECT_EQ(AppIconManager::shared().appliedValentine(), true);

    find<AppIconTile>("appIcon_automatic")->click();
    EXPECT_EQ(AppIconManager::shared().appliedValentine(), false) << "automatic in a light appearance";
    SystemAppearance::shared().setDarkForTesting(true);
    // Automatic follows the appearance: the valentine icon in a dark one, the other in a light
    // one. The change may arrive through the event loop, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([] { return AppIconManager::shared().appliedValentine() == true; }, 1000))
        << "an appearance change applies the icon again";
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
}

TEST_F(SettingsSheetTest, TheUpdateRowsSayWhereUpdatesComeFromAndChangeNothing)
{
    openSheet();
    auto *updates = find<UpdatesSettingsSection>("updatesSection");
    // The build's own version, and no build number it was not given.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$"))
                    .match(find<QLabel>("versionLabel")->text()).hasMatch())
        << qPrintable(find<QLabel>("versionLabel")->text());
    EXPECT_EQ(find<QLabel>("versionLabel")->text(), "Version " + Updater::version());
    // No update feed: no switch and no button that could do nothing, but where updates come from.
    EXPECT_TRUE(updates->findChildren<QCheckBox *>().isEmpty());
    // Any button other than the one for the onboarding fails here, so a new button in this section
    // has to be added to the test.
    for (QAbstractButton *button : updates->findChildren<QAbstractButton *>())
        EXPECT_EQ(button->objectName(), "replayOnboarding");
    EXPECT_TRUE(find<QLabel>("updateSource")->text().contains("package manager"));

    // The onboarding preview starts on the first page and saves nothing.
    const QVariant answers = QSettings().value(OnboardingModel::settingsKey());
    // The second round shows that a preview played to its end leaves nothing behind: the next one
    // again starts undone and on the "new" path.
    for (int round = 0; round < 2; ++round) {
        find<QAbstractButton>("replayOnboarding")->click();
        ASSERT_NE(updates->preview(), nullptr);
        ASSERT_TRUE(updates->previewModel()->isPreview());
        EXPECT_EQ(updates->previewModel()->path(), "new");
        EXPECT_FALSE(updates->previewModel()->done()) << "a fresh preview each time";
        // 980 by 720 at least, unless the screen is smaller (the offscreen one is 800 by 600).
        const QSize room = updates->preview()->screen()->availableGeometry().size();
        // On a screen 800 wide both this and the lower bound below come to 800; on one of 1100 or
        // more the preview is 1100 wide.
        EXPECT_EQ(updates->preview()->width(), std::min(1100, room.width()));
        EXPECT_LE(updates->preview()->height(), room.height());
        EXPECT_GE(updates->preview()->width(), std::min(980, room.width()));
        for (int page = 0; page < 10; ++page) // through to the end
            updates->previewModel()->next();
        // The preview goes away on its own after the last page, but not necessarily within the
        // call, so events have to run first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return updates->preview() == nullptr; }, 1000));
    }
    find<QAbstractButton>("replayOnboarding")->click();
    ASSERT_NE(updates->preview(), nullptr);
    // The other way out: the close button on the first page, which must leave the stored answers
    // alone as well.
    updates->preview()->findChild<QAbstractButton *>("closePreview")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return updates->preview() == nullptr; }, 1000));
    EXPECT_EQ(QSettings().value(OnboardingModel::settingsKey()), answers);
}

TEST_F(SettingsSheetTest, TheSheetInTheWindow)
{
    QDialog *dialog = settingsInTheWindow();
    ASSERT_NE(dialog, nullptr);
    ShellSession &session = *session_;
    auto *sheet = dialog->findChild<SettingsSheet *>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(sheet->size(), QSize(760, std::min(700, session.window()->height())))
        << "700 tall where the window has room, else as tall as the window";

    // The word counter sheet opens over the settings, and again after it closed.
    for (int round = 0; round < 2; ++round) {
        // The second round would fail if the sheet kept a pointer to the closed counter sheet or
        // opened it only once.
        sheet->findChild<QAbstractButton *>("customizeCounter")->click();
        ASSERT_NE(sheet->counterSheet(), nullptr);
        EXPECT_NE(sheet->counterSheet()->findChild<WordCounterSheet *>(), nullptr);
        sheet->counterSheet()->findChild<QAbstractButton *>("doneButton")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->counterSheet() == nullptr; }, 1000));
        // Done in the counter sheet closes that sheet alone, not the settings it lies over.
        EXPECT_TRUE(session.store().showSettings()) << "the settings stay open under it";
    }

    // Choosing a look re-colours the open sheet.
    sheet->findChild<ScrLookTile *>("lookTile_dark")->click();
    // There is no wait after the click: the store, the theme and the open dialog have to agree on
    // the new look by the time click() returns.
    EXPECT_EQ(dialog->palette().color(QPalette::Window), ThemeContext::current().panel);
    EXPECT_EQ(ThemeContext::current().id, "dark");

    // Return, wherever the focus is in a field, means Done.
    auto *goal = sheet->findChild<KRField *>("goalField");
    goal->editor()->setFocus();
    QTest::keyClick(goal->editor(), Qt::Key_Return);
    EXPECT_FALSE(session.store().showSettings());
}

// The wheel over the sheet scrolls it, even with the pointer on a slider; the
// slider takes wheel turns only once the keyboard is on it.
TEST_F(SettingsSheetTest, TheWheelScrollsTheSheetPastASliderWithoutTheFocus)
{
    QDialog *dialog = settingsInTheWindow();
    ASSERT_NE(dialog, nullptr);
    ShellSession &session = *session_;
    auto *volume = dialog->findChild<QSlider *>("volumeSlider");
    ASSERT_NE(volume, nullptr);
    QScrollArea *scroll = dialog->findChild<ScrSheet *>()->scrollArea();
    // Brings the slider into view with some room around it. The sheet is then scrolled down, so a
    // wheel turn up has somewhere to go and its effect can be seen.
    scroll->ensureWidgetVisible(volume, 0, 120);
    const int scrolled = scroll->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the slider lies below the sheet's first screen";
    const double stored = session.store().settings().kr.volume;
    const int position = volume->value();

    // A turn up with the pointer on the slider, as the window system delivers it.
    const auto turnOverVolume = [&] {
        const QPoint at = volume->mapTo(dialog, volume->rect().center());
        // The position is given in the dialog's coordinates because the event goes to its window,
        // and Qt then finds the widget under the pointer itself. An angle of 120 is one notch of a
        // usual wheel, and positive means up.
        QWheelEvent turn(at, dialog->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dialog->windowHandle(), &turn);
        QApplication::processEvents();
    };
    turnOverVolume();
    EXPECT_EQ(volume->value(), position);
    EXPECT_EQ(session.store().settings().kr.volume, stored);
    EXPECT_LT(scroll->verticalScrollBar()->value(), scrolled) << "the sheet scrolled instead";

    // With the keyboard on it, the slider moves and the volume is stored.
    scroll->ensureWidgetVisible(volume, 0, 120);
    // hasFocus() holds only inside the active window, so the dialog is made active before the
    // slider gets the focus.
    QApplication::setActiveWindow(dialog);
    volume->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(volume->hasFocus());
    const int before = scroll->verticalScrollBar()->value();
    turnOverVolume();
    // One notch moves the slider by exactly one position, so the sample's volume must lie below
    // the maximum.
    EXPECT_EQ(volume->value(), position + 1);
    EXPECT_NE(session.store().settings().kr.volume, stored);
    // The slider used up the turn, so the sheet behind it did not move as well.
    EXPECT_EQ(scroll->verticalScrollBar()->value(), before);
}

// Return means Done wherever the keyboard is in the sheet, a picker or a
// check as much as a field; and the keyboard's focus on a look is drawn
// unlike the outline of the chosen one.
TEST_F(SettingsSheetTest, ReturnIsDoneAndTheFocusIsNoSecondChoice)
{
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("plan")));
    ShellSession &session = startSession();
    // Opens the settings anew each time, because the Return in each round closes the dialog and
    // the sheet inside it is gone.
    const auto open = [&] {
        session.showSettings();
        QDialog *dialog = session.sheets()->settings();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog->findChild<SettingsSheet *>();
    };
    for (const char *control : {"picker", "check", "look"}) {
        SCOPED_TRACE(control);
        SettingsSheet *sheet = open();
        // The branches give different widget types, so two are cast to QWidget to give the
        // expression a common type; the third then converts by itself.
        QWidget *focus = control == QByteArray("picker")  ? static_cast<QWidget *>(sheet->findChild<ScrPicker *>())
                         : control == QByteArray("check") ? static_cast<QWidget *>(sheet->findChild<ScrCheck *>())
                                                           : sheet->findChild<ScrLookTile *>("lookTile_dark");
        ASSERT_NE(focus, nullptr);
        // A copy and not a reference, so that it still holds the old values if Return should
        // choose something.
        const Settings before = session.store().settings();
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !session.store().showSettings(); }, 1000));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
        EXPECT_EQ(session.store().settings(), before) << "nothing chosen";
        // Waits until the closed dialog is really gone, or the next open() could find the old one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.sheets()->settings() == nullptr; }, 1000));
    }

    SettingsSheet *sheet = open();
    auto *chosen = sheet->findChild<ScrLookTile *>("lookTile_" + session.store().settings().look);
    auto *other = sheet->findChild<ScrLookTile *>("lookTile_dark");
    ASSERT_NE(chosen, other);
    // The same tile is drawn without and then with the focus, so the pixels that differ between
    // the two pictures are the focus mark and nothing else.
    const QImage plain = other->grab().toImage();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(other->showsKeyboardFocus());
    EXPECT_NE(KeyboardFocus::ringTarget(), other) << "no accent ring like the chosen outline";
    const QImage focused = other->grab().toImage();
    // Adds up the differences in red, green and blue: 0 for equal colours, 765 between black and
    // white.
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    int marked = 0;
    int accented = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (distance(plain.pixelColor(x, y), focused.pixelColor(x, y)) < 60)
                continue;
            ++marked;
            // Of the pixels that changed, counts those close to the accent colour; the comparison
            // adds 1 or 0.
            accented += distance(focused.pixelColor(x, y), ThemeContext::current().accent) < 90;
        }
    }
    EXPECT_GT(marked, 40) << "the focus is drawn";
    EXPECT_EQ(accented, 0) << "in the ink, not in the accent of the chosen outline";
    EXPECT_FALSE(chosen->showsKeyboardFocus());
    // The focus comes from the mouse this time, and the tile must tell that from the keyboard
    // focus given above with TabFocusReason.
    QTest::mouseClick(chosen, Qt::LeftButton);
    EXPECT_FALSE(chosen->showsKeyboardFocus()) << "a click shows no keyboard mark";
    QDir().mkpath(INKVALE_SCREENSHOT_DIR);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(sheet->grab().save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/settings_look_focus.png")));
}

TEST_F(SettingsSheetTest, EveryShortcutInTheBoxWorks)
{
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("library")));
    ShellSession &session = startSession();
    MainWindow &window = *session.window();
    Store &store = session.store();
    // The test reads the very line the box shows, so a shortcut that is listed but does not work
    // fails here.
    const QStringList entries = ShortcutsBox::line().split(QStringLiteral(" · "));
    ASSERT_EQ(entries.size(), 4);
    const QStringList pages = {"desk", "plan", "ideas", "chars", "write", "compile"};
    for (const QString &entry : entries) {
        // The first word of an entry is the keys and the rest says what they do. Entries are tried
        // in the order of the line, and the one that leaves focus mode needs the one that enters
        // it to have come before.
        const QString keys = entry.section(' ', 0, 0);
        const QString does = entry.section(' ', 1);
        SCOPED_TRACE(qPrintable(entry));
        if (does == "focus mode") {
            ASSERT_FALSE(store.zen());
            QTest::keySequence(&window, QKeySequence::fromString(keys));
            EXPECT_TRUE(store.zen());
        } else if (does == "leave focus mode") {
            ASSERT_TRUE(store.zen());
            QTest::keySequence(&window, QKeySequence::fromString(keys));
            EXPECT_FALSE(store.zen());
        } else if (does == "switch views") {
            ASSERT_TRUE(keys.endsWith(QStringLiteral("1–6")));
            // "1–6" is three characters, the dash being one, so cutting three leaves the
            // modifiers: "Ctrl+1–6" would become "Ctrl+", and then "Ctrl+1" up to "Ctrl+6".
            const QString prefix = keys.chopped(3);
            for (int digit = 1; digit <= 6; ++digit) {
                QTest::keySequence(&window, QKeySequence::fromString(prefix + QString::number(digit)));
                EXPECT_EQ(AppViews::rawValue(store.view()), pages[digit - 1]) << digit;
            }
        } else if (does == "save now") {
            Settings settings = store.settings();
            // Gives the shortcut something to save. The file is read straight afterwards, so the
            // keys must write at once and not after the usual delay.
            settings.dailyGoal = 777;
            store.setSettings(settings);
            QTest::keySequence(&window, QKeySequence::fromString(keys));
            EXPECT_FALSE(store.isDirty());
            EXPECT_TRUE(readFile(QStringLiteral("library.json")).contains("\"dailyGoal\":777"));
        } else {
            ADD_FAILURE() << "a shortcut the test does not know";
        }
    }
    // Out of focus mode, Esc is left to whatever has the focus.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(store.zen());
}

// Choosing a look draws the prize tiles anew. Should the sheet lay itself
// out again before the new tiles come up (on a busy machine the queued
// layout can come first), the strips still hold their tiles whole.
TEST_F(SettingsSheetTest, PrizeTilesStayWholeWhenTheGridIsDrawnAnew)
{
    QDialog *dialog = settingsInTheWindow();
    ASSERT_NE(dialog, nullptr);
    auto *dark = dialog->findChild<ScrLookTile *>(QStringLiteral("lookTile_dark"));
    ASSERT_NE(dark, nullptr);
    // The layout is checked before the click too, so a failure at the end can be put down to the
    // drawing anew.
    ASSERT_TRUE(soundLayout(dialog));
    QTest::mouseClick(dark, Qt::LeftButton);
    ASSERT_EQ(session_->store().settings().look, "dark");
    // Every layout pass the click set going, and those they set going in
    // turn, runs before anything else that waits.
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Now the rest of what is posted is delivered, and the layout has to hold after that as well.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(soundLayout(dialog));
}

// A prize tile chosen with the mouse: the tiles are drawn anew with the
// choice, and the keyboard stays on the chosen one rather than going on to
// the next field (the goal, where the writer's next keys would land). The
// writer then quits with the sheet still open, and the app ends cleanly
// with the choice saved.
TEST_F(SettingsSheetTest, AChosenPrizeKeepsTheKeyboardAndQuittingOverTheSheetEndsCleanly)
{
    QDialog *dialog = settingsInTheWindow();
    ASSERT_NE(dialog, nullptr);
    const QList<KRSwatch *> tiles = dialog->findChildren<KRSwatch *>();
    // The tile has to be owned and not yet chosen, so that the click makes a real change and the
    // tiles are drawn anew.
    const auto other = std::find_if(tiles.begin(), tiles.end(),
                                    [](KRSwatch *tile) { return tile->isOwned() && !tile->isOn(); });
    ASSERT_NE(other, tiles.end());
    // The name is copied before the click, because the click replaces the tiles and the old
    // pointer may not be used after it. The new tile is recognised by this name.
    const QString chosen = (*other)->objectName();
    QTest::mouseClick(*other, Qt::LeftButton);
    auto *focused = qobject_cast<KRSwatch *>(QApplication::focusWidget());
    EXPECT_TRUE(focused && focused->objectName() == chosen && focused->isOn());

    // Quits while the sheet is open, and the session is then destroyed with the sheet still
    // belonging to it. The file is read only after both, when the choice must be in it.
    session_->quit();
    session_.reset();
    // A tile's name is a settings key and its value joined by a colon, so "a:b" is looked for in
    // the file as "a":"b". Only the first colon divides them.
    const QString stored = QStringLiteral("\"%1\":\"%2\"").arg(chosen.section(QLatin1Char(':'), 0, 0),
                                                                 chosen.section(QLatin1Char(':'), 1));
    EXPECT_TRUE(readFile(QStringLiteral("library.json")).contains(stored.toUtf8())) << qPrintable(stored);
}

// Tab walks the owned prize tiles and goes on down the sheet to the control
// below the strips; Shift+Tab walks back up to the control above them. The
// tiles are drawn anew as the sheet comes up and at every choice.
TEST_F(SettingsSheetTest, TabWalksOnPastThePrizeStrips)
{
    QDialog *dialog = settingsInTheWindow();
    ASSERT_NE(dialog, nullptr);
    auto *section = dialog->findChild<TypewriterSettingsSection *>();
    ASSERT_NE(section, nullptr);
    KRPrizeGrid *grid = section->prizeGrid();
    // Asks the grid for its tiles at each call and keeps none, since every choice replaces them.
    const auto ownedTiles = [grid] {
        QList<KRSwatch *> owned;
        for (KRSwatch *tile : grid->finishTiles() + grid->paperTiles())
            if (tile->isOwned())
                owned.append(tile);
        return owned;
    };
    ASSERT_GE(ownedTiles().size(), 2);
    // The hint below the strips, with its button to the rewards page.
    QWidget *rewards = section->findChild<QWidget *>(QStringLiteral("rewardsButton"));
    ASSERT_NE(rewards, nullptr);
    // True if the focus is on the widget itself or on anything inside it, as a picker may hand the
    // focus to an inner part.
    const auto within = [](const QWidget *outer) {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == outer || outer->isAncestorOf(focus));
    };
    const struct
    {
        const char *way;
        bool choose; // a click on a tile draws the tiles anew first
        Qt::KeyboardModifiers modifiers;
        QWidget *next; // where the keyboard lands past the strips
    } walks[] = {
        {"Tab from the first tile", false, Qt::NoModifier, rewards},
        {"Tab from a chosen tile", true, Qt::NoModifier, rewards},
        {"Shift+Tab from the last tile", false, Qt::ShiftModifier, section->typefacePicker()},
        {"Shift+Tab from a chosen tile", true, Qt::ShiftModifier, section->typefacePicker()},
    };
    for (const auto &walk : walks) {
        SCOPED_TRACE(walk.way);
        const bool forward = walk.modifiers == Qt::NoModifier;
        // This pointer is good only up to the click below, which draws the tiles anew; from there
        // on the walk goes by the focused widget.
        KRSwatch *start = forward ? ownedTiles().first() : ownedTiles().last();
        if (walk.choose)
            QTest::mouseClick(start, Qt::LeftButton);
        else
            start->setFocus(Qt::MouseFocusReason);
        // After a choice the focus has to come back to one of the new tiles before the first Tab,
        // or the walk would start somewhere else.
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<KRSwatch *>(QApplication::focusWidget()); }, 10000));
        QStringList walked;
        // The limit of 40 keys ends the walk if the focus goes round inside the strips for ever;
        // the count below then shows it.
        for (int keys = 0; keys < 40 && within(grid); ++keys) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, walk.modifiers);
        }
        // Starting from one end, the walk has to stop once on each owned tile; a tile left out or
        // visited twice changes the count.
        EXPECT_EQ(walked.size(), ownedTiles().size()) << qPrintable(walked.join(QLatin1Char(' ')));
        EXPECT_TRUE(within(walk.next)) << (QApplication::focusWidget()
                                               ? qPrintable(QApplication::focusWidget()->objectName())
                                               : "nothing");
    }
}

TEST_F(SettingsSheetTest, ScreenshotsInLightAndDark)
{
    writeFile(QStringLiteral("library.json"), sampleJson());
    ShellSession &session = startSession();
    session.showSettings();
    QDialog *dialog = session.sheets()->settings();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto *sheet = dialog->findChild<SettingsSheet *>();
    QScrollArea *scroll = sheet->frame()->scrollArea();
    for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
        Settings settings = session.store().settings();
        settings.look = look;
        session.store().setSettings(settings);
        // Lets the event loop run for a moment so that the sheet can take on the new look before
        // it is measured and drawn.
        QTest::qWait(50);
        const QString base = QStringLiteral("settings_sheet_") + look;
        // Every look tile shows its whole name in the font it is drawn in
        // (the tile less 6 of padding each side and 2 before the name), once
        // the sheet has taken the look's fonts.
        const auto cutNames = [sheet] {
            QStringList cut;
            for (const ScrLookTile *tile : sheet->findChildren<ScrLookTile *>()) {
                // resolve() keeps the size and weight set here and takes what was not set, such as
                // the family, from the tile's own font.
                const QFontMetrics name(systemFont(12.5, QFont::DemiBold).resolve(tile->font()));
                // The 14 is twice 6 of padding and the 2 before the name, so a tile 112 wide has
                // 98 for its name.
                if (name.horizontalAdvance(tile->name()) > tile->width() - 14)
                    cut << tile->name() + QStringLiteral(" in ") + QString::number(tile->width());
            }
            return cut;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return cutNames().isEmpty(); }, 5000))
            << cutNames().join(QStringLiteral(", ")).toStdString();
        // The round before left the sheet scrolled to its end, so each look starts again from the
        // top.
        scroll->verticalScrollBar()->setValue(0);
        test::saveScreenshot(dialog, base);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        test::saveScreenshot(dialog, base + "_end");
        // The whole column at once, to look at every section.
        test::saveScreenshot(scroll->widget(), base + "_column");
    }
}

} // namespace
} // namespace ink::test

/*
 * Exercises the rewards page, its panels and the companion settings against a real Store. A test
 * usually starts the Store with chosen settings, calls a static function or works a widget, lets
 * queued work run with settle(), and reads back the settings, the toasts or the text on screen.
 * Where it matters whether something was written, saved() first clears the dirty flag. The gallery
 * fixture near the end renders the page in both looks, checks how the companion card is laid out
 * and saves screenshots.
 */
#include "companion/achievements_grid.h"
#include "companion/author_panel.h"
#include "companion/cat_panel.h"
#include "companion/companion_cards.h"
#include "companion/companion_settings_section.h"
#include "companion/companion.h"
#include "companion/hue_row.h"
#include "companion/human_panel.h"
#include "companion/person_look_rows.h"
#include "companion/pet_chip.h"
#include "companion/pet_look_row.h"
#include "companion/pet_swatch.h"
#include "companion/pet_bus.h"
#include "companion/pet_card_section.h"
#include "companion/pet_evo_chip.h"
#include "companion/pet_info.h"
#include "companion/pet_writes.h"
#include "companion/prize_section.h"
#include "companion/rewards_section_head.h"
#include "companion/rewards_view.h"
#include "planning/library_view.h"
#include "model/json_value.h"
#include "platform/system_appearance.h"
#include "store/backup_json.h"
#include "rewards_fixture.h"
#include "theme/graphemes.h"
#include "theme/color_from_hex.h"
#include "theme/kr_field.h"
#include "theme/wrapped_text.h"
#include "theme/scr_picker.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace ink::test {
namespace {

// Pins the default locale to US English, because the expected texts spell out grouped numbers such
// as "2,500" and dates such as "Mar 5, 2026" that would differ on a machine set to another
// language.
class RewardsPageTest : public RewardsTest
{
protected:
    void SetUp() override
    {
        RewardsTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // The theme, the dark override and the default locale belong to the whole process, so a
        // test that changed one would pass it on to the next. They are put back before the base
        // class takes the Store down.
        ThemeContext::shared().setTheme(Theme::light());
        SystemAppearance::shared().setDarkForTesting(std::nullopt);
        QLocale::setDefault(QLocale::system());
        RewardsTest::TearDown();
    }

    // Runs queued work until widgets have caught up with the Store. It takes three rounds because
    // handling one event can post another. Deferred deletes are sent by hand, since processEvents
    // alone does not deliver them here, and a replaced child would still turn up in findChildren.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A store whose save has just been written, so that a later write shows.
    void saved()
    {
        m_store->flush();
        ASSERT_FALSE(m_store->isDirty());
    }
};

// Makes the cat the companion with the given word count. It installs a default CatState over
// whatever was there, so callers set the name, event or tricks afterwards. The reference returned
// is the argument itself.
Settings &withCat(Settings &s, qint64 words)
{
    s.pet.kind = QStringLiteral("cat");
    s.pet.xpBy[QStringLiteral("cat")] = words;
    s.pet.cat = CatState{};
    return s;
}

// The author and the cat have words but no state, while the human has one. Each new state takes
// its start from the words that kind already has, 12000 and 700, so the author begins with no
// books in spite of the earlier words. The existing human must come through unchanged.
TEST_F(RewardsPageTest, PrepareCreatesEveryMissingStateInOneSave)
{
    Store &store = startWith([](Settings &s) {
        s.pet.xpBy[QStringLiteral("author")] = 12000;
        s.pet.xpBy[QStringLiteral("cat")] = 700;
        s.pet.human = HumanState{};
    });
    // Clears the dirty flag left by starting up, so that the isDirty check at the end speaks for
    // prepare alone.
    saved();
    // A copy and not a reference, because it has to keep the human as it was before prepare runs.
    const HumanState human = *store.settings().pet.human;
    RewardsView::prepare(store);
    const Pet &pet = store.settings().pet;
    ASSERT_TRUE(pet.author && pet.cat);
    EXPECT_EQ(pet.author->start, 12000);
    EXPECT_EQ(pet.author->books, 0);
    EXPECT_EQ(pet.cat->coat, QStringLiteral("orange"));
    EXPECT_EQ(pet.cat->eyes, QStringLiteral("#69b84a"));
    EXPECT_EQ(pet.cat->start, 700);
    EXPECT_EQ(*pet.human, human);
    EXPECT_TRUE(store.isDirty());
    EXPECT_TRUE(newToasts().isEmpty());
}

// With all three states present there is nothing to create. The yarn event carries a time one tick
// behind the clock, so the first prepare clears it. The second finds nothing left to change and
// must leave the library clean, or merely opening the page would cause a write.
TEST_F(RewardsPageTest, PrepareWithEveryStateOnlyEndsAFinishedTrick)
{
    Store &store = startWith([this](Settings &s) {
        withCat(s, 5000);
        s.pet.human = HumanState{};
        s.pet.author = AuthorState{};
        s.pet.cat->event = CatEvent{QStringLiteral("yarn"), now() - 1};
    });
    RewardsView::prepare(store);
    EXPECT_FALSE(store.settings().pet.cat->event.has_value());
    saved();
    RewardsView::prepare(store);
    EXPECT_FALSE(store.isDirty());
}

TEST_F(RewardsPageTest, NameFieldCutsAt24CharactersAndIgnoresTheNameShown)
{
    Store &store = startWith([](Settings &s) { withCat(s, 0); });
    saved();
    PetInfo::writeName(store, QStringLiteral("Mittens"));
    EXPECT_FALSE(store.isDirty()); // the name the field already shows

    // An e followed by a combining accent: two code units that read as one character.
    const QString accented = QString::fromUtf8("e\u0301");
    PetInfo::writeName(store, QString(30, QLatin1Char('a')));
    EXPECT_EQ(store.settings().pet.cat->name, QString(24, QLatin1Char('a')));
    // Builds 25 flags, with an accented e after each of the 12 at an odd index, which makes 37
    // visible characters. A flag takes four UTF-16 units, so the 24 characters kept span 80 units.
    // A limit counted in units would stop far earlier and could split a flag or an accent.
    QString flags;
    for (int i = 0; i < 25; ++i)
        flags += QString::fromUtf8("\U0001F1EB\U0001F1F7") + (i % 2 ? accented : QString());
    PetInfo::writeName(store, flags);
    EXPECT_EQ(graphemes(store.settings().pet.cat->name).size(), 24);

    // Clearing the field stores an empty name, and "Mittens" then comes back only as the text
    // shown. The default is not written into the cat's state.
    PetInfo::writeName(store, QString());
    EXPECT_EQ(store.settings().pet.cat->name, QString());
    EXPECT_EQ(PetInfo::nameField(store.settings()).shown, QStringLiteral("Mittens"));
}

TEST_F(RewardsPageTest, NameOfAMissingStateStoresNothingButMarksTheLibrary)
{
    Store &store = startWith([](Settings &s) { s.pet.kind = QStringLiteral("human"); });
    Settings without = store.settings(); // the check at start-up gave the human a state
    without.pet.human.reset();
    store.setSettings(without);
    saved();
    PetInfo::writeName(store, QStringLiteral("Ada"));
    // The whole pet is compared, which shows both that no human state was created to hold "Ada"
    // and that the name did not land in the shared pet.name instead.
    EXPECT_EQ(store.settings().pet, without.pet);
    EXPECT_TRUE(store.isDirty());
}

// Each typed letter goes to the Store and comes back to the field as a change. Putting the text in
// again with setText would send the caret to the end, so typing in the middle of a name would
// scatter the letters.
TEST_F(RewardsPageTest, TheNameFieldKeepsItsCaretWhileThePageFollows)
{
    Store &store = startWith([](Settings &s) { s.pet.name = QStringLiteral("Inky"); });
    PetInfo info(store);
    info.show();
    settle();
    QLineEdit *name = info.nameEdit();
    EXPECT_EQ(name->text(), QStringLiteral("Inky"));
    name->setFocus();
    // The caret stands between "In" and "ky". Typing x gives "Inxky" with the caret at 3; a caret
    // moved by a refresh would be at 5.
    name->setCursorPosition(2);
    QTest::keyClicks(name, QStringLiteral("x"));
    settle();
    EXPECT_EQ(store.settings().pet.name, QStringLiteral("Inxky"));
    EXPECT_EQ(name->cursorPosition(), 3);
    EXPECT_EQ(info.minis(), (QStringList{"0", "0", "0", "0"}));
    EXPECT_TRUE(info.hueRow()->isVisibleTo(&info));
}

// The human's page replaces the hue row with nothing and adds a line about the life so far, which
// uses the person's own name.
TEST_F(RewardsPageTest, InfoShowsTheLevelAndStagesOfAGrowingHuman)
{
    Store &store = startWith([](Settings &s) {
        s.pet.kind = QStringLiteral("human");
        s.pet.xpBy[QStringLiteral("human")] = 7000;
        HumanState h;
        h.me.name = QStringLiteral("Ada");
        s.pet.human = h;
    });
    PetInfo info(store);
    info.show();
    settle();
    const QList<PetEvoChip *> chips = info.stageChips()->findChildren<PetEvoChip *>();
    ASSERT_EQ(chips.size(), 11);
    // 7000 words bring the human to stage 4, so chips 0 to 4 are lit and 5 to 10 are not. Stages
    // already passed stay lit along with the current one.
    for (int i = 0; i < chips.size(); ++i)
        EXPECT_EQ(chips[i]->isOn(), i <= 4) << i;
    EXPECT_EQ(chips[1]->toolTip(), QStringLiteral("400 words"));
    EXPECT_FALSE(info.hueRow()->isVisibleTo(&info));
    EXPECT_TRUE(info.lifeLine()->text().contains(QStringLiteral("Generation 1.")));
    EXPECT_TRUE(info.lifeLine()->text().endsWith(QStringLiteral(" Ada hasn't eaten today.")));
}

TEST_F(RewardsPageTest, ChoosingACompanionCreatesTheCatAndSaysSoOnce)
{
    Store &store = startWith([](Settings &s) { s.pet.xpBy[QStringLiteral("cat")] = 900; });
    // Drops whatever was announced while starting, so the next call returns only what the choice
    // itself caused.
    newToasts();
    PetWrites::chooseCompanion(store, QStringLiteral("cat"));
    ASSERT_TRUE(store.settings().pet.cat);
    // The new cat starts counting from the 900 words stored for it earlier, not from zero.
    EXPECT_EQ(store.settings().pet.cat->start, 900);
    EXPECT_EQ(newToasts(), QStringList{QStringLiteral("Mittens is your companion now. The others are paused.")});

    saved();
    // Choosing the companion already chosen is no change: nothing is written and the announcement
    // is not repeated.
    PetWrites::chooseCompanion(store, QStringLiteral("cat"));
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(newToasts().isEmpty());

    PetWrites::chooseCompanion(store, QStringLiteral("human"));
    ASSERT_TRUE(store.settings().pet.human); // the silent check gave the human its state
    // The test gives this person no name, so the expected text takes it from the Store.
    EXPECT_EQ(newToasts(), QStringList{store.settings().pet.human->me.name
                                       + QStringLiteral(" is your companion now. The others are paused.")});
}

TEST_F(RewardsPageTest, CompanionCardsChooseOnClick)
{
    Store &store = startWith([](Settings &) {});
    CompanionCards cards(store);
    cards.resize(900, 400);
    cards.show();
    settle();
    // This list serves only for the first checks and the click. After the choice the cards are
    // asked for again, so the test does not depend on the old widgets outliving a rebuild.
    const QList<QWidget *> before = cards.cards();
    ASSERT_EQ(before.size(), 5);
    EXPECT_TRUE(static_cast<QAbstractButton *>(before[0])->isChecked());
    // The fifth card is the cat's, and the first, checked at the start, has to give up its mark
    // when the cat takes it.
    QTest::mouseClick(before[4], Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_EQ(store.settings().pet.kind, QStringLiteral("cat"));
    EXPECT_TRUE(static_cast<QAbstractButton *>(cards.cards()[4])->isChecked());
    EXPECT_FALSE(static_cast<QAbstractButton *>(cards.cards()[0])->isChecked());
}

TEST_F(RewardsPageTest, PrizesAreLockedUntilTheirAchievementAndSayWhatTheyDo)
{
    Store &store = startWith([](Settings &s) { s.pet.kind = QStringLiteral("cat"); });
    const PrizeSection::Tile locked = PrizeSection::tile(QStringLiteral("paper"), QStringLiteral("onion"), store.settings());
    EXPECT_FALSE(locked.owned);
    EXPECT_EQ(locked.status, QStringLiteral("Locked · Polished"));
    EXPECT_EQ(locked.help, QStringLiteral("Unlock with \u201CPolished\u201D"));
    // Some prizes need no achievement: the cream machine is owned from the start. An empty id
    // means no accessory, which counts as equipped while no hat is worn.
    EXPECT_TRUE(PrizeSection::tile(QStringLiteral("machine"), QStringLiteral("cream"), store.settings()).owned);
    EXPECT_EQ(PrizeSection::tile(QStringLiteral("hat"), QString(), store.settings()).status, QStringLiteral("Equipped"));

    newToasts();
    // Equipping a locked prize must do nothing at all: the paper stays white and no toast claims
    // otherwise.
    PrizeSection::equip(store, QStringLiteral("paper"), QStringLiteral("onion"));
    EXPECT_EQ(store.settings().kr.paper, QStringLiteral("white"));
    EXPECT_TRUE(newToasts().isEmpty());

    Settings settings = store.settings();
    // With both achievements recorded, the same onion call that was ignored above goes through,
    // and so does the party hat. The three toasts then come in the order of the calls, with the
    // empty hat id announced as a removal.
    settings.stats.unlocked.insert(QStringLiteral("theEnd"), now());
    settings.stats.unlocked.insert(QStringLiteral("firstInk"), now());
    store.setSettings(settings);
    PrizeSection::equip(store, QStringLiteral("paper"), QStringLiteral("onion"));
    PrizeSection::equip(store, QStringLiteral("hat"), QStringLiteral("party"));
    PrizeSection::equip(store, QStringLiteral("hat"), QString());
    EXPECT_EQ(store.settings().kr.paper, QStringLiteral("onion"));
    EXPECT_EQ(newToasts(), (QStringList{QStringLiteral("Onionskin is loaded in the typewriter"),
                                        QStringLiteral("Mittens is wearing the Party hat"),
                                        QStringLiteral("Accessory removed")}));
}

// Hats are previewed on a companion that has grown enough, even when the writer's own has not. A
// plant without words is shown at stage 2, and one with 30000 words at stage 4.
TEST_F(RewardsPageTest, HatPreviewsStandTheCompanionAtAGrownStage)
{
    Pet pet;
    pet.kind = QStringLiteral("plant");
    EXPECT_EQ(PrizeSection::previewStage(pet), 2);
    pet.xpBy[QStringLiteral("plant")] = 30000;
    EXPECT_EQ(PrizeSection::previewStage(pet), 4);
    // Only the plant has words in this Pet, so the cat's stage 1 and the human's stage 4 are
    // reached without any count of their own. The author gets no stage, which callers must handle
    // as an empty optional.
    pet.kind = QStringLiteral("cat");
    EXPECT_EQ(PrizeSection::previewStage(pet), 1);
    pet.kind = QStringLiteral("human");
    EXPECT_EQ(PrizeSection::previewStage(pet), 4);
    pet.kind = QStringLiteral("author");
    EXPECT_EQ(PrizeSection::previewStage(pet), std::nullopt);
}

TEST_F(RewardsPageTest, AchievementTilesCapTheirValueAndDateTheirUnlock)
{
    Store &store = startWith([](Settings &s) {
        // Noon in local time keeps the day at March 5 when the stored milliseconds are turned back
        // into a local date.
        s.stats.unlocked.insert(QStringLiteral("streak3"), QDateTime(QDate(2026, 3, 5), QTime(12, 0)).toMSecsSinceEpoch());
        s.stats.unlocked.insert(QStringLiteral("notAnAchievement"), 1);
    });
    Settings settings = store.settings();
    // This time is too large to be turned into a date. It is set on the running Store, so it does
    // not pass through library.json as the changes made by startWith do.
    settings.stats.unlocked.insert(QStringLiteral("k10"), std::numeric_limits<qint64>::max());
    store.setSettings(settings);
    // Three ids are stored, but only streak3 and k10 belong to known achievements. An unknown id
    // stays out of the count.
    EXPECT_EQ(AchievementsGrid::unlockedCount(store.settings()), 2);
    EXPECT_EQ(AchievementsGrid::unlockDate(std::numeric_limits<qint64>::max()), std::nullopt);
    AchievementsGrid grid(store);
    const QList<AchievementsGrid::Tile> tiles = grid.tiles();
    ASSERT_EQ(tiles.size(), 19);
    EXPECT_EQ(tiles[4].status, QStringLiteral("Unlocked Mar 5, 2026 · Prize: Beanie"));
    // An unlock without a usable date still reads as unlocked; only the date is left out of the
    // text.
    EXPECT_EQ(tiles[7].status, QStringLiteral("Unlocked · Prize: Crown"));
    EXPECT_TRUE(tiles[0].status.startsWith(QStringLiteral("0 / 100 · Prize: Party hat")));

    GStats stats;
    // 250000 words against a target of 100,000 show as the target itself, with the bar full at 1
    // instead of 2.5. The tile still counts as locked, because unlocking is read from the
    // settings, which are empty here, and not worked out from the progress.
    stats.xp = 250000;
    const AchievementsGrid::Tile capped = AchievementsGrid::tile(Achievements::all()[9], stats, Settings());
    EXPECT_EQ(capped.status, QStringLiteral("100,000 / 100,000 · Prize: Rainbow"));
    EXPECT_DOUBLE_EQ(capped.frac, 1);
    EXPECT_FALSE(capped.unlocked);
}

// The cat has seen yarn, which is a known trick, and juggle, which is not, so the count is 1.
// Tricks not yet seen keep their chip but show only a question mark.
TEST_F(RewardsPageTest, CatPanelCountsOnlyKnownTricksAndPetsOnceGrown)
{
    Store &store = startWith([](Settings &s) {
        withCat(s, 3000);
        s.pet.cat->seen.insert(QStringLiteral("yarn"), 1);
        s.pet.cat->seen.insert(QStringLiteral("juggle"), 1);
    });
    EXPECT_EQ(CatPanel::tricksSeen(*store.settings().pet.cat), 1);
    CatPanel panel(store);
    panel.show();
    settle();
    // At 3000 words the cat is too young to be petted and the button does not exist, which is why
    // the accessor may return null. At 4200 words it appears on the open panel.
    EXPECT_EQ(panel.petButton(), nullptr);
    const QList<PetEvoChip *> chips = panel.findChildren<PetEvoChip *>();
    ASSERT_EQ(chips.size(), 12);
    EXPECT_EQ(chips[2]->text(), QStringLiteral("a ball of yarn across the floor"));
    EXPECT_EQ(chips[0]->text(), QStringLiteral("?"));

    PetWrites::editPet(store, [](Pet &pet) { pet.xpBy[QStringLiteral("cat")] = 4200; });
    settle();
    ASSERT_TRUE(panel.petButton());
    EXPECT_EQ(panel.petButton()->text(), QStringLiteral("Pet Mittens"));
    saved();
    panel.petButton()->click();
    // Petting goes out over the bus as a bubble and a purr and is not stored. The purr time can be
    // compared exactly because the clock moves only when a test advances it.
    EXPECT_TRUE(PetBus::shared().bubble().has_value());
    EXPECT_EQ(PetBus::shared().purrAt(), now());
    EXPECT_FALSE(store.isDirty());
}

TEST_F(RewardsPageTest, HumanPanelEditsOnlyThePersonAndFollowsThePartner)
{
    Store &store = startWith([](Settings &s) {
        s.pet.kind = QStringLiteral("human");
        HumanState h;
        h.me.name = QStringLiteral("Ada");
        h.me.sex = QStringLiteral("girl");
        s.pet.human = h;
    });
    // Kept to show that changing the companion's looks does not count as work on the novel. The
    // clock is moved on by 5000 before the edit, since with a standing clock a fresh stamp would
    // equal the old one and go unnoticed.
    const qint64 updated = store.library().projects.first().updated;
    HumanPanel panel(store);
    panel.show();
    settle();
    // Collects the row captions anew at each call, because the rows change with the person: "Falls
    // for" while there is no partner, "Partner" once there is one.
    const auto captions = [&panel] {
        QStringList out;
        for (PetLookRow *row : panel.findChildren<PetLookRow *>())
            out.append(row->caption()->text());
        return out;
    };
    EXPECT_TRUE(captions().contains(QStringLiteral("Falls for")));
    EXPECT_TRUE(panel.findChild<WrappedText *>());

    saved();
    advance(5000);
    const QString skin = Companion::skins().last();
    for (PetSwatch *dot : panel.findChildren<PetSwatch *>()) {
        // Colour alone could also match a dot in another row, so the accessible name narrows the
        // click to skin.
        if (dot->color() == colorFromHex(skin) && dot->accessibleName() == QLatin1String("skin"))
            dot->click();
    }
    // Refers into the Store's settings, so it is read before the next edit; the later checks fetch
    // the human again.
    const HumanState &h = *store.settings().pet.human;
    EXPECT_EQ(h.me.skin, skin);
    EXPECT_EQ(h.me.name, QStringLiteral("Ada"));
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.library().projects.first().updated, updated);

    for (PetChip *chip : panel.findChildren<PetChip *>()) {
        if (chip->text() == QLatin1String("A woman"))
            chip->click();
    }
    // The chip's label and the stored value differ: "A woman" is saved as "girl".
    EXPECT_EQ(store.settings().pet.human->partnerSex, QStringLiteral("girl"));
    PetWrites::editHuman(store, [](HumanState &state) { state.partner = Companion::newPerson(QStringLiteral("girl")); });
    settle();
    EXPECT_TRUE(captions().contains(QStringLiteral("Partner")));

    Settings without = store.settings();
    without.pet.human.reset();
    store.setSettings(without);
    settle();
    // When the human's state goes away under an open panel, the look rows are hidden but still
    // exist, so findChild must find them.
    EXPECT_FALSE(panel.findChild<PersonLookRows *>()->isVisibleTo(&panel));
}

TEST_F(RewardsPageTest, AuthorLookEditKeepsTheCareerAndStoresTheAuthorStyle)
{
    Store &store = startWith([](Settings &s) {
        s.pet.kind = QStringLiteral("author");
        AuthorState a;
        a.look.style = QStringLiteral("buns");
        a.books = 4;
        a.readers = 9000;
        s.pet.author = a;
    });
    // The edit touches only the skin, yet the whole look is stored in the author's form, which
    // turns the style "buns" into "bun". Books and readers lie outside the look and must survive
    // it.
    AuthorPanel::set(store, [](Person &look) { look.skin = QStringLiteral("#5b3622"); });
    const AuthorState &a = *store.settings().pet.author;
    EXPECT_EQ(a.look.skin, QStringLiteral("#5b3622"));
    EXPECT_EQ(a.look.style, QStringLiteral("bun"));
    EXPECT_EQ(a.books, 4);
    EXPECT_EQ(a.readers, 9000);
}

// Checks the career line on both sides of a title: one book is singular and points to the title at
// 3, and three books point to the one at 5. The last title has nothing after it, so its line ends
// without a "Next". Readers that were never set are written as 0.
TEST_F(RewardsPageTest, AuthorCareerLineNamesTheNextTitle)
{
    const struct {
        qint64 books;
        std::optional<qint64> readers;
        const char *line;
    } cases[] = {
        {0, std::nullopt, "Aspiring writer · 0 books published · 0 readers. Next: Debut author at 1 book."},
        {1, 300, "Debut author · 1 book published · 300 readers. Next: Published novelist at 3 books."},
        {3, 2500, "Published novelist · 3 books published · 2,500 readers. Next: Book deal at 5 books."},
        {1000, 1234567, "Literary legend · 1,000 books published · 1,234,567 readers."},
    };
    for (const auto &c : cases) {
        AuthorState author;
        author.books = c.books;
        author.readers = c.readers;
        QString line;
        // The line comes back as separate runs of text, so they are joined before comparing.
        for (const LifeRun &run : AuthorPanel::careerLine(author))
            line += run.text;
        EXPECT_EQ(line, QString::fromUtf8(c.line));
    }
}

TEST_F(RewardsPageTest, SettingsClampGoalsAndLockHats)
{
    Store &store = startWith([](Settings &) {});
    Settings settings = store.settings();
    // Leaves the session goal missing altogether, to see below what its field shows for it.
    settings.counter.goals.remove(QStringLiteral("session"));
    store.setSettings(settings);
    // Goals below the least allowed are raised to it instead of refused: 20 becomes 50 for the
    // day, and 0 becomes 1 for a scene.
    CompanionSettingsSection::commitDailyGoal(store, 20);
    EXPECT_EQ(store.settings().dailyGoal, 50);
    CompanionSettingsSection::commitCounterGoal(store, QStringLiteral("scene"), 0);
    EXPECT_EQ(store.settings().counter.goals.value(QStringLiteral("scene")), 1);
    EXPECT_EQ(CompanionSettingsSection::wholeNumber(QStringLiteral("1,200"))->goal, 1200);
    EXPECT_EQ(CompanionSettingsSection::wholeNumber(QStringLiteral("lots")), std::nullopt);

    CompanionSettingsSection section(store);
    section.show();
    settle();
    QLineEdit *goal = qobject_cast<QLineEdit *>(section.goalField()->editor());
    goal->setFocus();
    goal->selectAll();
    // The same clamp through the keyboard. The 20 typed replaces the selected text, and after
    // Return the field itself must read 50, so it does not show a goal that was not stored.
    QTest::keyClicks(goal, QStringLiteral("20"));
    QTest::keyClick(goal, Qt::Key_Return);
    EXPECT_EQ(store.settings().dailyGoal, 50);
    EXPECT_EQ(goal->text(), QStringLiteral("50"));

    std::unique_ptr<QMenu> menu = section.accessoryPicker()->buildMenu();
    QAction *crown = nullptr;
    // Keeps the matching entry if there is one. The label carries the word "locked", and the entry
    // is listed but cannot be picked.
    for (QAction *item : menu->actions())
        crown = item->text() == QStringLiteral("Crown (locked)") ? item : crown;
    ASSERT_TRUE(crown);
    EXPECT_FALSE(crown->isEnabled());
    // A missing goal reads as 0. The field is filled in even while the counter part of the section
    // is hidden.
    EXPECT_EQ(section.counterField(QStringLiteral("session"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(section.counterField(QStringLiteral("session"))->isVisibleTo(&section));
}

// Each goal field of the section stores only a goal library.json gives back
// as typed: past 2^53 - 1 it is refused, with the reason under the field and
// the typed text kept to be mended; a number past 64 bits counts as none.
TEST_F(RewardsPageTest, GoalFieldsStoreOnlyWhatTheFileGivesBack)
{
    Store &store = startWith([](Settings &) {});
    CompanionSettingsSection section(store);
    section.show();
    // Shows the counter goals, so that the session field can take focus and its message can become
    // visible.
    section.counterToggle()->click();
    settle();
    const auto daily = [&] { return store.settings().dailyGoal; };
    // The fallback of -1 tells a goal that is missing from one stored as 0.
    const auto session = [&] { return store.settings().counter.goals.value(QStringLiteral("session"), -1); };
    KRField *sessionField = section.counterField(QStringLiteral("session"));
    const struct
    {
        const char *name;
        KRField *field;
        // Both goals have a label with the same object name. The daily one is a direct child of
        // the section, and the session one is looked up from two parents above its field, so
        // neither lookup returns the other's label.
        QLabel *message;
        std::function<qint64()> stored;
        qint64 least; // what the field stores for a goal of 0
    } fields[] = {
        {"daily goal", section.goalField(),
         section.findChild<QLabel *>(QStringLiteral("goalTooLarge"), Qt::FindDirectChildrenOnly), daily,
         CompanionSettingsSection::minDailyGoal},
        {"session goal", sessionField,
         sessionField->parentWidget()->parentWidget()->findChild<QLabel *>(QStringLiteral("goalTooLarge")), session,
         CompanionSettingsSection::minCounterGoal},
    };
    // 2^63 - 1 still fits 64 bits and is refused as too large. So are 2^53 + 1, which a double
    // cannot hold, and 2^53, which lies just past the limit. 2^53 - 1 is the largest goal taken.
    // 12345678901234567890 does not fit 64 bits, so it is read as no number and stores the field's
    // least.
    const struct
    {
        QString typed;
        bool refused;
        qint64 stored; // when not refused; 0 for the field's least
    } cases[] = {
        {"9223372036854775807", true, 0},
        {"9007199254740993", true, 0},
        {"9,007,199,254,740,992", true, 0},
        {"9,007,199,254,740,991", false, 9007199254740991LL},
        {"12345678901234567890", false, 0},
        {"2,500", false, 2500},
    };
    for (const auto &f : fields) {
        auto *line = qobject_cast<QLineEdit *>(f.field->editor());
        QLabel *message = f.message;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(f.name) + " " + c.typed.toStdString());
            // The cases run one after another on the same field, so a refused one has to leave
            // what the case before it stored.
            const qint64 before = f.stored();
            line->setFocus();
            // Needed because a refused text stays in the field; without the selection the next
            // case would be typed onto it.
            line->selectAll();
            QTest::keyClicks(line, c.typed);
            QTest::keyClick(line, Qt::Key_Return);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->isVisibleTo(&section), c.refused);
            if (c.refused) {
                EXPECT_EQ(message->text(), "A goal can be at most 9,007,199,254,740,991 words.");
                EXPECT_EQ(f.stored(), before) << "nothing is stored";
                EXPECT_EQ(line->text(), c.typed) << "what was typed stays to be mended";
                continue;
            }
            const qint64 expected = c.stored == 0 ? f.least : c.stored;
            EXPECT_EQ(f.stored(), expected);
            // What library.json holds is what a new start reads.
            store.flush();
            const std::optional<JSONValue> file = JSONValue::parse(readFile(QStringLiteral("library.json")));
            ASSERT_TRUE(file);
            const JSONValue *settings = file->member(QStringLiteral("settings"));
            const JSONValue *saved = f.field == section.goalField()
                                         ? settings->member(QStringLiteral("dailyGoal"))
                                         : settings->member(QStringLiteral("counter"))
                                               ->member(QStringLiteral("goals"))
                                               ->member(QStringLiteral("session"));
            ASSERT_TRUE(saved && saved->number());
            EXPECT_EQ(*saved->number(), double(expected));
            // Comparing as doubles is not enough: 2^53 + 1 rounds to 2^53, so a rounded value in
            // the file would pass the check above. Casting back to a whole number shows the
            // difference.
            EXPECT_EQ(qint64(*saved->number()), expected);
        }
    }
}

// The cat keeps a name in its own state, so typing in the settings changes that one and leaves the
// shared pet.name at "Inky".
TEST_F(RewardsPageTest, TheSettingsNameTheCompanionShown)
{
    Store &store = startWith([](Settings &s) {
        withCat(s, 0);
        s.pet.cat->name = QStringLiteral("Biscuit");
    });
    CompanionSettingsSection section(store);
    section.show();
    settle();
    QLineEdit *name = qobject_cast<QLineEdit *>(section.nameField()->editor());
    EXPECT_EQ(name->text(), "Biscuit");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Pepper"));
    EXPECT_EQ(store.settings().pet.cat->name, "Pepper");
    EXPECT_EQ(store.settings().pet.name, "Inky") << "the other kinds keep theirs";

    // Choosing another kind shows that kind's name.
    section.goalField()->editor()->setFocus();
    // The monster is shown under the shared name, so the field goes from "Pepper" back to "Inky".
    CompanionSettingsSection::choose(store, QStringLiteral("monster"));
    settle();
    EXPECT_EQ(name->text(), "Inky");
}

TEST_F(RewardsPageTest, CardStacksAt560AndBelow)
{
    Store &store = startWith([](Settings &) {});
    PetCardSection card(store);
    EXPECT_FALSE(card.isStacked());
    card.resize(560, 700);
    card.show();
    settle();
    EXPECT_TRUE(card.isStacked());
    // One pixel wider than the limit puts the parts side by side again, which shows that 560
    // itself still stacks and that the change works in both directions.
    card.resize(561, 700);
    settle();
    EXPECT_FALSE(card.isStacked());
}

TEST_F(RewardsPageTest, PageCountsUnlocksAndNamesTheCompanion)
{
    Store &store = startWith([](Settings &s) { s.pet.name = QStringLiteral("Quillbert"); });
    RewardsView view(store);
    EXPECT_EQ(view.achievementsHead()->note(), QStringLiteral("0 of 19 unlocked"));
    EXPECT_EQ(RewardsView::subtitle(QStringLiteral("Quillbert")),
              QStringLiteral("Words are food. Every word you write feeds Quillbert, keeps your streak alive, and "
                             "unlocks prizes."));
    view.resize(1100, 800);
    view.show();
    settle();
    // The test makes no call to prepare, so bringing up the page is what created the three states.
    EXPECT_TRUE(store.settings().pet.cat && store.settings().pet.author && store.settings().pet.human);
}

TEST_F(RewardsPageTest, AFreshWritersRecordHoldsOnlyTheDaysTheyWrote)
{
    // A fresh library: the example novel with its made-up fortnight of words.
    Store &store = start();
    // Started without startWith, because a changed sample library would not be the one a new
    // writer gets. The example's log covers 9 days, and none of them may reach the writer's own
    // record.
    ASSERT_EQ(store.library().projects.size(), 1);
    const Project example = store.library().projects.first();
    ASSERT_TRUE(example.example.value_or(false));
    EXPECT_EQ(example.log.size(), 9) << "the example keeps its own chart";
    RewardsView view(store);
    view.resize(1100, 800);
    view.show();
    settle();
    auto *info = view.findChild<PetInfo *>();
    ASSERT_NE(info, nullptr);
    // Waits for the page to follow the Store, then reads the unlock note, the best day and the
    // streak from the widgets, so the whole way from log to screen is covered.
    const auto record = [&] {
        settle();
        return QStringList{view.achievementsHead()->note().value_or(QString()), info->minis().at(1), info->minis().at(2)};
    };
    EXPECT_EQ(record(), (QStringList{"0 of 19 unlocked", "0", "0"})) << "no streak, no best day, nothing unlocked";

    // Duplicating the example from the shelf, or restoring it from a backup, adds no days either.
    LibraryView shelf(store);
    std::unique_ptr<QMenu> menu(shelf.menuFor(example));
    for (QAction *action : menu->actions()) {
        if (action->text() == "Duplicate")
            action->trigger();
    }
    ASSERT_EQ(store.library().projects.size(), 2);
    // The copy is placed first and starts with an empty log, so the example's made-up days are not
    // carried into a novel that does count.
    EXPECT_TRUE(store.library().projects.first().log.isEmpty());
    ASSERT_EQ(BackupJSON::restore(example.toJSON().toJson(), store), 1);
    const auto unlocked = [&] { return store.library().settings.stats.unlocked; };
    EXPECT_EQ(record().mid(1), (QStringList{"0", "0"}));
    for (const char *id : {"thousand", "marathon", "streak3"})
        EXPECT_FALSE(unlocked().contains(id)) << id;

    // The writer's own words count, wherever they are written.
    write(1200);
    // 1200 words on one day make a best day of 1,200 and a streak of 1. That is enough for
    // "thousand", but not for "streak3".
    EXPECT_EQ(record().mid(1), (QStringList{"1,200", "1"}));
    EXPECT_TRUE(unlocked().contains("thousand"));
    EXPECT_FALSE(unlocked().contains("streak3"));
}

// A second generation with one finished record behind it. The record takes copies of the person
// and the partner, so both must be filled in before it is made.
void humanFamily(Settings &s)
{
    s.pet.kind = QStringLiteral("human");
    s.pet.xpBy[QStringLiteral("human")] = 12000;
    HumanState h;
    h.me.name = QStringLiteral("Ada");
    h.me.sex = QStringLiteral("girl");
    Person partner;
    partner.name = QStringLiteral("Ben");
    partner.sex = QStringLiteral("boy");
    partner.skin = QStringLiteral("#a0663f");
    h.partner = partner;
    FamilyRecord record;
    record.gen = 1;
    record.me = h.me;
    record.partner = partner;
    record.child = QStringLiteral("Cleo");
    h.family = {record};
    h.gen = 2;
    s.pet.human = h;
}

// Stores the firstInk unlock along with the party hat, so the page shows the hat as a prize
// already won.
void authorAtWork(Settings &s)
{
    s.pet.kind = QStringLiteral("author");
    s.pet.xpBy[QStringLiteral("author")] = 2600;
    AuthorState a;
    a.books = 3;
    a.readers = 2500;
    s.pet.author = a;
    s.stats.unlocked.insert(QStringLiteral("firstInk"), 1772000000000);
    s.pet.hat = QStringLiteral("party");
}

// 5600 words is past the point where the cat can be petted, so the button is in the picture.
// withCat has to come first, because it replaces the cat's state.
void grownCat(Settings &s)
{
    withCat(s, 5600);
    s.pet.cat->name = QStringLiteral("Pepper");
    s.pet.cat->tricks = 1;
    s.pet.cat->seen.insert(QStringLiteral("zoomies"), 1);
}

// A word count is all that is set for the monster; it has no state of its own to fill in.
void youngMonster(Settings &s)
{
    s.pet.kind = QStringLiteral("monster");
    s.pet.xpBy[QStringLiteral("monster")] = 2500;
}

class RewardsPageGalleryWithLayoutChecks : public RewardsPageTest
{
protected:
    // The whole page, in the light look and the dark one.
    void shoot(const QString &name, const std::function<void(Settings &)> &setUp, int width = 1100)
    {
        // Each look gets a new folder and a new Store, so the second picture starts from the same
        // settings and not from what the first run saved. The system appearance is pinned to
        // light, which keeps the machine's own setting out of the pictures.
        for (const LookCase &look : bothLooks) {
            SystemAppearance::shared().setDarkForTesting(false);
            ThemeContext::shared().setLook(QString::fromLatin1(look.look));
            useNewFolder();
            Store &store = startWith(setUp);
            QWidget *frame = backdrop();
            auto *column = new QVBoxLayout(frame);
            column->setContentsMargins(0, 0, 0, 0);
            auto *view = new RewardsView(store);
            column->addWidget(view);
            // The first size only settles the width. The height of the content depends on how its
            // text wraps, so it can be asked for only once the viewport has its real width.
            frame->resize(width, 900);
            frame->show();
            settle();
            // Tall enough to show the whole page without scrolling.
            frame->resize(width, view->widget()->heightForWidth(view->viewport()->width()));
            settle();
            // 700 merely separates the two page widths in use, 1100 and 600. The card decides by
            // its own width, with its limit at 560.
            EXPECT_EQ(view->card()->isStacked(), width < 700) << name.toStdString();
            saveScreenshot(frame, QStringLiteral("rewards_%1_%2").arg(name, look.name));
            // Removes the view before the next round starts another Store, since the view holds on
            // to the one it was given.
            delete frame;
        }
    }
};

TEST_F(RewardsPageGalleryWithLayoutChecks, HumanFamily) { shoot(QStringLiteral("human"), humanFamily); }
TEST_F(RewardsPageGalleryWithLayoutChecks, AuthorAtWork) { shoot(QStringLiteral("author"), authorAtWork); }
TEST_F(RewardsPageGalleryWithLayoutChecks, GrownCat) { shoot(QStringLiteral("cat"), grownCat); }
TEST_F(RewardsPageGalleryWithLayoutChecks, YoungMonster) { shoot(QStringLiteral("monster"), youngMonster); }
TEST_F(RewardsPageGalleryWithLayoutChecks, GrownCatNarrowAndStacked)
{
    // At 600 the room left for the card is narrow enough for it to stack.
    shoot(QStringLiteral("cat_narrow"), grownCat, 600);
}

TEST_F(RewardsPageGalleryWithLayoutChecks, SettingsSection)
{
    for (const LookCase &look : bothLooks) {
        SystemAppearance::shared().setDarkForTesting(false);
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        useNewFolder();
        Store &store = startWith([](Settings &) {});
        QWidget *frame = backdrop();
        auto *column = new QVBoxLayout(frame);
        auto *section = new CompanionSettingsSection(store);
        column->addWidget(section);
        // Opens the counter goals, which would otherwise be missing from the picture.
        section->counterToggle()->click();
        frame->resize(640, 420);
        frame->show();
        settle();
        saveScreenshot(frame, QStringLiteral("rewards_settings_") + look.name);
        delete frame;
    }
}

} // namespace
} // namespace ink::test

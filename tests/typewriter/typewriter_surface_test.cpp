/*
 * Drives a typewriter through the calls a stage would make and reads the result in three places:
 * the machine's state, the scene's text in the Store, and the lists kept by the fake sounds and
 * the effects mailbox. Typing moves the machine at once but reaches the Store only after a pause,
 * on a push, or when the scene is about to be read or left, so many checks look at both moments.
 * Deferred steps wait for Later::runDue(), while the saving pause needs a running event loop.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "editor/write_controller.h"
#include "feedback/sensory_fx.h"
#include "model/settings.h"
#include "platform/later.h"
#include "store/store_fixture.h"
#include "typewriter/kr_sounds.h"
#include "typewriter/typewriter_surface.h"

namespace ink::test {
namespace {

// Writes down every request in a short form: "sound:character:a",
// "fire:portable:ret3@1.0", "hum:on", "render:bell", "stage:off".
class RecordedSounds : public KRSounds
{
public:
    // The kind's number picks the name, so the array has to keep the order of TypeSound's values.
    // A sound without a character leaves nothing after the last colon, as in "sound:return:".
    void sound(TypeSound kind, const Settings &, std::optional<QString> character) override
    {
        static const char *names[] = {"character", "space", "backspace", "shift", "bell", "return"};
        log.append(QStringLiteral("sound:%1:%2").arg(names[int(kind)], character.value_or(QString())));
    }
    void fire(const QString &profile, const QString &name, const Settings &) override
    {
        log.append(QStringLiteral("fire:%1:%2").arg(profile, name));
    }
    void hum(bool on, const Settings &) override { log.append(on ? "hum:on" : "hum:off"); }
    void renderProfile(const QString &profile) override { log.append("render:" + profile); }
    void setStageShown(bool shown) override { log.append(shown ? "stage:on" : "stage:off"); }

    QStringList matching(const QString &prefix) const
    {
        QStringList found;
        for (const QString &entry : log)
            if (entry.startsWith(prefix))
                found.append(entry);
        return found;
    }
    QStringList log;
};

// A typewriter on scene s1 (empty) of the sample novel, laid out as a
// stage would on first showing, with fake sounds and its own effects mailbox.
class TypewriterSurfaceTest : public StoreTest
{
protected:
    // Later turns manual before the surface exists, so nothing the surface defers through it can
    // run by itself. The spy comes last, so saves made during the set-up are not counted.
    void SetUp() override
    {
        StoreTest::SetUp();
        Later::setManualForTesting(true);
        startOnSample(1000, QStringLiteral("write"));
        setSettings([](Settings &s) { s.editorMode = QStringLiteral("typewriter"); });
        surface = std::make_unique<TypewriterSurface>(*m_store, QStringLiteral("s1"), sounds, fx);
        surface->setStageFrame(QRectF(0, 0, 1000, 700));
        surface->setWinSize(QSizeF(1000, 420));
        saves = std::make_unique<QSignalSpy>(m_store.get(), &Store::sceneTextChanged);
    }
    void TearDown() override
    {
        saves.reset();
        surface.reset();
        Later::setManualForTesting(false);
        StoreTest::TearDown();
    }
    void setSettings(const std::function<void(Settings &)> &change)
    {
        Settings settings = m_store->settings();
        change(settings);
        m_store->setSettings(settings);
    }
    void typeEach(const QString &text)
    {
        for (const QChar c : text)
            surface->insert(QString(c), false);
    }
    QString text() const { return scene("s1").text; }
    KRMachine &m() { return surface->machine(); }

    RecordedSounds sounds;
    SensoryFX fx;
    std::unique_ptr<TypewriterSurface> surface;
    std::unique_ptr<QSignalSpy> saves;
};

TEST_F(TypewriterSurfaceTest, TwoLettersStrikeTwiceAndSaveOnceAfterThePause)
{
    EXPECT_TRUE(m().cached()) << "the first layout ran when the window was measured";
    typeEach("ab");
    EXPECT_EQ(m().strike(), 2);
    EXPECT_EQ(m().fresh(), 2);
    EXPECT_EQ(m().col(), 2);
    EXPECT_EQ(m().colMotion(), KRMotion::linear(0.06));
    EXPECT_EQ(m().down(), QSet<QString>({"A", "B"}));
    EXPECT_EQ(m().spin(), 18);
    EXPECT_EQ(m().lastText, "ab");
    EXPECT_EQ(saves->count(), 0);
    // wait() runs the event loop until the signal comes or five seconds pass. The pause ends there
    // without runDue(), so Later's manual mode does not hold it back.
    ASSERT_TRUE(saves->wait());
    EXPECT_EQ(text(), "ab");
    EXPECT_EQ(saves->count(), 1);
    EXPECT_EQ(fx.pending(), QStringList({"a", "b"}));
    EXPECT_EQ(sounds.matching("sound:"), QStringList({"sound:character:a", "sound:character:b"}));
    EXPECT_EQ(m().lift(), std::optional<QString>("B"));
    advance(150);
    Later::runDue();
    EXPECT_EQ(m().lift(), std::nullopt);
    EXPECT_TRUE(m().down().isEmpty());
}

TEST_F(TypewriterSurfaceTest, PasteIsOneStrikeAndOneSave)
{
    // Both "\r\n" and a lone "\r" become one "\n", which gives three lines. The effects hear only
    // of the first character, "D".
    surface->insert(QStringLiteral("Dear John,\r\nit has been a while.\rYes."), false);
    EXPECT_EQ(m().strike(), 1);
    EXPECT_EQ(m().fresh(), 0);
    surface->push();
    EXPECT_EQ(saves->count(), 1);
    EXPECT_EQ(text(), "Dear John,\nit has been a while.\nYes.");
    EXPECT_EQ(fx.pending(), QStringList({"D"}));
    EXPECT_EQ(m().lines(), QStringList({"Dear John,", "it has been a while.", "Yes."}));
}

TEST_F(TypewriterSurfaceTest, BellRingsOncePerLineSixColumnsBeforeTheEnd)
{
    // With 60 columns the bell belongs at column 54: 53 letters stay silent, the next one rings,
    // and six more fill the line without a second ring.
    typeEach(QString(53, u'a'));
    EXPECT_EQ(m().bell(), 0);
    typeEach("a");
    EXPECT_EQ(m().col(), 54);
    EXPECT_EQ(m().bell(), 1);
    EXPECT_EQ(sounds.matching("fire:bell"), QStringList({"fire:bell:bell"}));
    typeEach(QString(6, u'a'));
    EXPECT_EQ(m().col(), 60);
    EXPECT_EQ(m().bell(), 1);
    // The word runs over: cut, the carriage returns, and the next line rings again.
    typeEach(QString(54, u'a'));
    // 60 and 54 letters make 114: the first line keeps 60, and the second ends at column 54, where
    // its own bell is due. bellLine counts from 0, so 1 is the second line.
    EXPECT_EQ(m().lines().size(), 2);
    EXPECT_EQ(m().bell(), 2);
    EXPECT_EQ(m().bellLine(), 1);
}

TEST_F(TypewriterSurfaceTest, LineBreakReturnsTheCarriageAndFeedsThePaper)
{
    // The distance travelled picks the return sample: from column 30 of 60 it is ret3, while from
    // column 60 the soft wrap test gets ret5.
    surface->insert(QString(30, u'x'), false);
    sounds.log.clear();
    fx.takePending();
    surface->insert(QStringLiteral("\n"), false);
    EXPECT_EQ(fx.pending(), QStringList({"Enter"}));
    EXPECT_EQ(m().lever(), 1);
    EXPECT_EQ(sounds.matching("fire:"), QStringList({"fire:portable:ret3@1.0"}));
    EXPECT_EQ(m().col(), 0);
    EXPECT_EQ(m().colMotion(), KRMotion::curve(0.25, 0.9, 0.25, 1.0, 0.42));
    // The paper is first set off by 34, and the deferred step brings it to 0 with a motion. Were
    // both done at once, there would be no starting place to move from.
    EXPECT_EQ(m().paperShift(), 34);
    Later::runDue();
    EXPECT_EQ(m().paperShift(), 0);
    EXPECT_EQ(m().paperShiftMotion(), KRMotion::curve(0.3, 0.8, 0.3, 1.0, 0.24));
    EXPECT_EQ(m().strike(), 1) << "a line break strikes no type bar";
}

TEST_F(TypewriterSurfaceTest, SoftWrapReturnsQuietlyWithoutEnter)
{
    // 57 letters, a space and "bc" fill the 60 columns exactly. The "d" makes the word one too
    // long, so all of "bcd" moves down and the space stays at the end of the first line. The
    // return is softer, 0.8 against 1.0 for a line break.
    surface->insert(QString(57, u'a') + " bc", false);
    ASSERT_EQ(m().col(), 60);
    sounds.log.clear();
    fx.takePending();
    typeEach("d");
    EXPECT_EQ(m().lines(), QStringList({QString(57, u'a') + " ", "bcd"}));
    EXPECT_EQ(m().lever(), 1);
    EXPECT_EQ(sounds.matching("fire:"), QStringList({"fire:portable:ret5@0.8"}));
    EXPECT_FALSE(fx.pending().contains("Enter"));
}

TEST_F(TypewriterSurfaceTest, DeleteTakesOneCharacterAndAnEmptySceneSavesNothing)
{
    surface->deleteLast();
    EXPECT_EQ(fx.pending(), QStringList({"Backspace"}));
    EXPECT_EQ(sounds.matching("fire:"), QStringList({"fire:portable:back"}));
    EXPECT_EQ(saves->count(), 0);

    // The last visible character is two code units, "e" and a combining accent. One delete takes
    // both and leaves "caf"; taking a single unit would leave "cafe".
    surface->insert(QStringLiteral("cafe\u0301"), false);
    surface->deleteLast();
    surface->push();
    EXPECT_EQ(text(), "caf");
    EXPECT_EQ(m().col(), 3);
    EXPECT_EQ(m().colMotion(), KRMotion::linear(0.06));
    EXPECT_EQ(saves->count(), 1);
    // Deleting the only character of the last line moves back to the line before.
    surface->insert(QStringLiteral("\nx"), false);
    // The first delete takes "x" and leaves "caf\n"; the second takes the line break, and the
    // carriage stands after "caf" again, at column 3.
    surface->deleteLast();
    surface->deleteLast();
    EXPECT_EQ(m().lines(), QStringList({"caf"}));
    EXPECT_EQ(m().col(), 3);
}

TEST_F(TypewriterSurfaceTest, CapsAndTypeBarsFollowTheKeyTable)
{
    // barFrom is where the type bar starts: the keys of the table are spread evenly from -78 to 78
    // in 40 steps, so "q" at step 11 gives -78 + 42.9 = -35.1. A character outside the table
    // starts at -78 and lifts no bar, yet its upper case form is still the cap that goes down, two
    // letters long for "ß".
    struct Case {
        QString typed;
        QString cap;
        double barFrom;
        bool lifts;
    };
    const Case cases[] = {
        {"!", "1", -78, true},
        {"q", "Q", -78 + 156.0 * 11 / 40, true},
        {"/", "/", 78, true},
        {QStringLiteral("\u00e9"), QStringLiteral("\u00c9"), -78, false},
        {QStringLiteral("\u00df"), "SS", -78, false},
    };
    for (const Case &c : cases) {
        m().setBarFrom(0);
        m().setLift(std::nullopt);
        surface->insert(c.typed, false);
        EXPECT_TRUE(m().down().contains(c.cap)) << qPrintable(c.typed);
        EXPECT_NEAR(m().barFrom(), c.barFrom, 1e-9) << qPrintable(c.typed);
        EXPECT_EQ(m().lift().has_value(), c.lifts) << qPrintable(c.typed);
    }
    const int strikes = m().strike();
    surface->insert(" ", false);
    EXPECT_EQ(m().strike(), strikes) << "the space bar moves no type bar";
    EXPECT_TRUE(m().down().contains(" "));
}

TEST_F(TypewriterSurfaceTest, WidthIsKeptBetweenTenAndTwoHundred)
{
    EXPECT_EQ(TypewriterSurface::width({.cols = 1'000'000'000}), 200);
    EXPECT_EQ(TypewriterSurface::width({.cols = -4}), 10);
    setSettings([](Settings &s) { s.kr.cols = 1'000'000'000; });
    surface->insert(QString(250, u'a'), false);
    EXPECT_EQ(m().lines(), QStringList({QString(200, u'a'), QString(50, u'a')}));
    // A setting below 10 wraps at 10, yet the return sample divides by the setting.
    setSettings([](Settings &s) { s.kr.cols = 5; });
    // 250 letters at the lower limit of 10 make 25 full lines. The carriage jumps to its new
    // column, since no key moved it there.
    EXPECT_EQ(m().lines().size(), 25) << "a new width lays the paper out again";
    EXPECT_EQ(m().colMotion(), KRMotion::jump());
    // The carriage stands at column 10 with a setting of 5, a ratio of 2 and not 1, and the
    // request is still ret5 at 1.0.
    surface->insert(QStringLiteral("\n"), false);
    EXPECT_EQ(sounds.matching("fire:").last(), "fire:portable:ret5@1.0");
}

TEST_F(TypewriterSurfaceTest, HandsGetNumberedActionsOnlyOverAKeyboard)
{
    surface->insert("a", false);
    EXPECT_EQ(m().hand(), std::nullopt);
    // The letter typed before this gave no action and takes no number, so the next two letters and
    // the shift are numbered 1 to 3.
    setSettings([](Settings &s) { s.kr.hands = true; });
    surface->insert("a", false);
    surface->insert("a", false);
    surface->shift(true);
    EXPECT_EQ(m().hand(), (KRHandAction{"Shift", "Shift", 3}));
    EXPECT_TRUE(m().shift());
    surface->shift(false);
    EXPECT_FALSE(m().shift());
    EXPECT_EQ(surface->handSkin(), "#f1c4a5");
}

// What was typed reaches the Store at once, without waiting for the pause,
// whenever something is about to read the scene or the machine leaves it.
TEST_F(TypewriterSurfaceTest, TypingReachesTheStoreAtOnceBeforeTheSceneIsRead)
{
    const struct {
        const char *when;
        std::function<void()> then;
    } cases[] = {
        {"the open editors are flushed", [] { WriteController::shared().flushAll(); }},
        {"the machine turns to another scene", [this] { surface->setSceneId(QStringLiteral("s2")); }},
        {"the stage is removed", [this] { surface->stageRemoved(); }},
        {"the machine goes", [this] { surface.reset(); }},
    };
    QString typed;
    for (const auto &c : cases) {
        if (!surface)
            surface = std::make_unique<TypewriterSurface>(*m_store, QStringLiteral("s1"), sounds, fx);
        // The second case leaves the machine on s2; typing has to go to s1 again, whose text grows
        // by "ab " a round.
        surface->setSceneId(QStringLiteral("s1"));
        typeEach("ab ");
        typed += "ab ";
        ASSERT_NE(text(), typed) << c.when << ": the Store waits for the pause";
        c.then();
        EXPECT_EQ(text(), typed) << c.when;
    }
}

// As with an editor, a change of the scene made elsewhere while typing
// waits for its pause leaves the sheet as typed, and the typing is what the
// scene holds once it is pushed.
TEST_F(TypewriterSurfaceTest, UnpushedTypingKeepsTheSheetAsTyped)
{
    typeEach("typed");
    m_store->setScenePlainText("s1", QStringLiteral("written elsewhere"), false);
    EXPECT_EQ(m().lines(), QStringList({"typed"}));
    typeEach("!");
    surface->push();
    EXPECT_EQ(text(), "typed!");
}

TEST_F(TypewriterSurfaceTest, OutsideChangesLayThePaperOutWithoutEffects)
{
    m_store->setScenePlainText("s1", QStringLiteral("written elsewhere"), false);
    EXPECT_EQ(m().lines(), QStringList({"written elsewhere"}));
    EXPECT_EQ(m().bell(), 0);
    EXPECT_EQ(m().fresh(), 0);
}

TEST_F(TypewriterSurfaceTest, StageTellsTheEffectsWhereTypingHappens)
{
    surface->insert("ab", false);
    ASSERT_TRUE(fx.caret);
    const double cw = TypewriterSurface::charWidth(m_store->settings().kr.font, 17);
    EXPECT_DOUBLE_EQ(fx.caret->x(), 500);
    EXPECT_DOUBLE_EQ(fx.caret->y(), 420 - 69);
    // The caret stands in the middle of the stage, so the left edge of the text depends on the
    // column, here 2. With a character 10 wide it would be 500 - (5 + 20 + 138) + 90 = 427, and
    // the right edge 427 + 600 + 96 = 1123.
    const double left = 500 - (cw / 2 + cw * 2 + 138) + 90;
    EXPECT_DOUBLE_EQ(fx.textSpan->first, left);
    EXPECT_DOUBLE_EQ(fx.textSpan->second, left + cw * 60 + 96);
    surface->stageShown();
    EXPECT_EQ(sounds.log.mid(sounds.log.size() - 3), QStringList({"stage:on", "render:portable", "render:bell"}));
    EXPECT_EQ(surface->focus().wanted(), 1);
    surface->stageRemoved();
    EXPECT_FALSE(fx.caret);
    EXPECT_EQ(sounds.log.last(), "stage:off");
}

TEST_F(TypewriterSurfaceTest, ElectricModelsHumAndSwitchingAwayStopsIt)
{
    setSettings([](Settings &s) { s.kr.model = QStringLiteral("selectric"); });
    EXPECT_EQ(sounds.matching("render:"), QStringList({"render:electric", "render:bell"}));
    surface->deleteLast();
    EXPECT_EQ(sounds.matching("hum:"), QStringList({"hum:on"}));
    surface->insert(QStringLiteral("\n"), false);
    // An electric return goes out as a sound request without a character, not as a fired sample of
    // the profile.
    EXPECT_EQ(sounds.matching("sound:return"), QStringList({"sound:return:"}));
    setSettings([](Settings &s) { s.kr.model = QStringLiteral("royalqdl"); });
    EXPECT_EQ(sounds.matching("hum:").last(), "hum:off");
    sounds.log.clear();
    setSettings([](Settings &s) { s.sound = false; });
    EXPECT_EQ(sounds.log, QStringList({"hum:off"}));
    surface->insert("a", false);
    surface->deleteLast();
    EXPECT_TRUE(sounds.matching("fire:").isEmpty()) << "sound off: nothing fired";
    EXPECT_EQ(m().strike(), 1) << "yet the machine still moves";
}

TEST_F(TypewriterSurfaceTest, NoSceneTypesNothing)
{
    surface->setSceneId("missing");
    surface->insert("a", false);
    EXPECT_EQ(m().strike(), 0);
    EXPECT_EQ(saves->count(), 0);
    // Without a scene the Backspace key still reaches the effects, as it does on an empty one.
    surface->deleteLast();
    EXPECT_EQ(fx.pending(), QStringList({"Backspace"}));
}

}  // namespace
}  // namespace ink::test

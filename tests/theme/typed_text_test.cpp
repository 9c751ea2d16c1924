/*
 * Runs real TypedText widgets through the event loop and records what they report: characters
 * typed, sounds fired and runs finished. The fixture listens to the shared TypeSounds object and
 * to the callbacks of each view, and the tests compare those records with the view's own count of
 * shown characters. Showing a view starts its run, a new text restarts it, and hiding it ends it.
 * Reduced motion is a shared setting, so every test sets it first and clears it afterwards.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "feedback/type_sounds.h"
#include "platform/system_appearance.h"
#include "theme/font_family.h"
#include "feedback/typed_text.h"
#include "support/run_past.h"

using namespace ink;

namespace {

class TypedTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SystemAppearance::shared().setReduceMotionForTesting(false);
        // The connection has no receiver object to end it, and the lambda writes to this fixture,
        // so TearDown must disconnect it before the fixture dies; TypeSounds is shared and lives
        // on.
        watch = QObject::connect(&TypeSounds::shared(), &TypeSounds::fired,
                                 [this](const QString &, const QString &name) { strikes << name; });
    }
    void TearDown() override
    {
        SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
        QObject::disconnect(watch);
    }

    std::unique_ptr<TypedText> make(const QString &text, bool clack = true, std::optional<Settings> settings = Settings())
    {
        auto view = std::make_unique<TypedText>(text, fontFamily(QStringLiteral("Special Elite"), 24, false, false),
                                                Qt::black, 0.005, 0.01, clack, settings);
        // Both callbacks capture the fixture, so a view must not outlive it. The tests keep their
        // views in local variables.
        view->setOnDone([this] { ++done; });
        view->setOnChar([this](const QString &c) { typed << c; });
        return view;
    }

    QMetaObject::Connection watch;
    QStringList strikes;
    QStringList typed;
    int done = 0;
};

} // namespace

TEST_F(TypedTextTest, TypesEveryCharacterWithItsSoundThenFinishesOnce)
{
    auto view = make(QString::fromUtf16(u"ab c\ne\u0301"));
    // Taken before anything is typed: the size hint already has room for the whole text, so a
    // layout does not shift as letters appear.
    const QSize finished = view->sizeHint();
    view->show();
    EXPECT_EQ(view->shown(), 0);
    QTRY_COMPARE(done, 1);
    EXPECT_EQ(typed, QStringList({"a", "b", " ", "c", "\n", QString::fromUtf16(u"e\u0301")}));
    EXPECT_EQ(strikes, QStringList({"k2", "k5", "space", "k8", "k14"})); // the line break is silent
    EXPECT_EQ(view->shown(), view->characterCount());
    EXPECT_EQ(view->sizeHint(), finished);
    // Keeps the event loop going after the end, so that a second call of the done callback would
    // be counted.
    ASSERT_TRUE(test::runPast(30));
    EXPECT_EQ(done, 1);
}

TEST_F(TypedTextTest, ReducedMotionShowsTheWholeTextAtOnceSilently)
{
    SystemAppearance::shared().setReduceMotionForTesting(true);
    auto view = make(QStringLiteral("Inkvale"));
    view->show();
    // Checked before the event loop runs again, so the done callback has to be called within
    // show() itself.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(view->shown(), 7);
    ASSERT_TRUE(test::runPast(50));
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_TRUE(strikes.isEmpty());
    EXPECT_EQ(done, 1);
}

TEST_F(TypedTextTest, SilentWithoutSettingsOrWithSoundOff)
{
    Settings quiet;
    quiet.sound = false;
    std::unique_ptr<TypedText> views[] = {make(QStringLiteral("ab"), true, std::nullopt),
                                          make(QStringLiteral("ab"), true, quiet), make(QStringLiteral("ab"), false)};
    for (auto &view : views) {
        view->show();
        QTRY_COMPARE(done, 1);
        // Reset so that the next view's wait is for its own finish, not the one already counted.
        done = 0;
    }
    // Three views of two characters each: the character callback still runs when no sound does.
    EXPECT_EQ(typed.size(), 6);
    EXPECT_TRUE(strikes.isEmpty());
}

TEST_F(TypedTextTest, ANewTextStartsOverAndTheOldRunNeverFinishes)
{
    auto view = std::make_unique<TypedText>(QStringLiteral("abcdefghij"), QFont(), Qt::black, 0.02, 0.0, false,
                                            std::nullopt);
    view->setOnDone([this] { ++done; });
    view->show();
    // At least three of the ten letters are out, so the new text replaces a run that has begun.
    QTRY_VERIFY(view->shown() >= 3);
    view->setText(QStringLiteral("xy"));
    EXPECT_EQ(view->shown(), 0);
    QTRY_COMPARE(done, 1);
    EXPECT_EQ(view->shown(), 2);
    // Gives leftover steps of the old run time to show themselves; done staying at 1 means only
    // "xy" finished.
    ASSERT_TRUE(test::runPast(60));
    EXPECT_EQ(done, 1);

    // A finished line types its new text too.
    view->setText(QStringLiteral("pqr"));
    // The view is still on screen, so setText alone starts the run, without another show().
    EXPECT_EQ(view->shown(), 0);
    QTRY_COMPARE(done, 2);
    EXPECT_EQ(view->shown(), 3);
}

TEST_F(TypedTextTest, LeavingTheScreenEndsTypingWithoutFinishing)
{
    auto view = make(QStringLiteral("abcdefghijklmnop"));
    view->show();
    QTRY_VERIFY(view->shown() >= 2);
    view->hide();
    // Read after hide(), so that the later comparison catches any letter typed while hidden.
    const int shown = view->shown();
    ASSERT_TRUE(test::runPast(60));
    EXPECT_EQ(view->shown(), shown);
    EXPECT_EQ(done, 0);
}

TEST_F(TypedTextTest, AnEmptyTextFinishesAfterTheDelay)
{
    auto view = make(QString());
    view->show();
    // Even with nothing to type, the finish comes later through the event loop, unlike the reduced
    // motion case, where show() reports it at once.
    EXPECT_EQ(done, 0);
    QTRY_COMPARE(done, 1);
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_EQ(view->sizeHint().width(), 0);
}

/*
 * Checks the scene inspector against a real store in both directions: edits in its fields and
 * pickers must reach the scene, and changes in the store must show in the inspector. Each fixture
 * test calls startOn first, which builds a small novel, makes scene a2 current and then creates
 * the inspector on that store. Tests then act on the widgets or the store and read the other side.
 * The inspector must be destroyed before its store is torn down or replaced.
 */
#include "write/write_inspector.h"
#include "store/manuscript_fixture.h"
#include "store/store_fixture.h"
#include "theme/kr_field.h"
#include "theme/scr_picker.h"
#include "theme/view_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "support/qt_print.h"

using namespace ink;

namespace {

class WriteInspectorTest : public ink::test::StoreTest
{
protected:
    // Prepares the project, then the inspector, and returns the store for further edits. An
    // omitted onClose passes an empty function, which leaves the close button with its default
    // action. Calling it again replaces the previous inspector.
    Store &startOn(std::function<void()> onClose = {})
    {
        Store &store = startOnSample(1000, QStringLiteral("write"));
        store.edit([](Project &p) {
            p.chapters = ink::test::novel(QStringLiteral("|P A(a1 a2)")).chapters;
            // Index 1 is the chapter holding a1 and a2; the place line counts it as "Chapter 1"
            // under "Part One", so list index and shown number are not the same thing.
            p.chapters[1].title = QStringLiteral("Arrival");
            StoryCharacter mara;
            mara.id = QStringLiteral("mara");
            mara.name = QStringLiteral("Mara");
            // Has an id but no name, which makes the point of view menu show its "Unnamed" label.
            StoryCharacter nameless;
            nameless.id = QStringLiteral("x");
            p.characters = {mara, nameless};
        });
        store.setCurrentSceneID(QStringLiteral("a2"));
        inspector = std::make_unique<WriteInspector>(store, std::move(onClose));
        inspector->resize(300, 700);
        inspector->show();
        return store;
    }
    // Picks an option the way a user would, by triggering the first menu action with that text. A
    // label that is not found is reported as a failure without stopping the test.
    void choose(ScrPicker *picker, const QString &label)
    {
        std::unique_ptr<QMenu> menu = picker->buildMenu();
        for (QAction *action : menu->actions())
            if (action->text() == label) {
                action->trigger();
                // Leaves at once, since reaching the end of the loop means that no action matched.
                return;
            }
        ADD_FAILURE() << "no option " << label.toStdString();
    }
    // Gives null if the title field's editor is not a QLineEdit.
    QLineEdit *titleEditor() const { return qobject_cast<QLineEdit *>(inspector->titleField()->editor()); }
    void TearDown() override
    {
        // The inspector was built on the fixture's store, so it has to go first.
        inspector.reset();
        StoreTest::TearDown();
    }
    std::unique_ptr<WriteInspector> inspector;
};

// Option labels in menu order; the first half of each pair is left out.
QStringList labels(const ScrPicker *picker)
{
    QStringList out;
    for (const auto &option : picker->options())
        out << option.second;
    return out;
}

} // namespace

// Zero takes the plural, and thousands are grouped, so 12345 reads "12,345 words".
TEST(WriteInspectorWords, SingularOnlyForOne)
{
    EXPECT_EQ(WriteInspector::wordsLine(1), QStringLiteral("1 word"));
    EXPECT_EQ(WriteInspector::wordsLine(0), QStringLiteral("0 words"));
    EXPECT_EQ(WriteInspector::wordsLine(12345), QStringLiteral("12,345 words"));
}

// The inspector follows the current scene as it changes: a2, none, then a1. Removing a1 from the
// project while its id is still current must give the same result as having no current scene.
TEST_F(WriteInspectorTest, EmptyStateWithoutACurrentScene)
{
    Store &store = startOn();
    EXPECT_EQ(inspector->shownScene(), QStringLiteral("a2"));
    store.setCurrentSceneID(std::nullopt);
    EXPECT_EQ(inspector->shownScene(), std::nullopt);
    store.setCurrentSceneID(QStringLiteral("a1"));
    EXPECT_EQ(inspector->shownScene(), QStringLiteral("a1"));
    // A current scene left over from a deleted one shows the empty state, not an empty card.
    store.edit([](Project &p) { p.chapters[1].scenes.removeFirst(); });
    EXPECT_EQ(inspector->shownScene(), std::nullopt);
}

// Text reaches the store exactly as typed, including outer spaces and a trailing newline, with no
// need to leave the field or confirm.
TEST_F(WriteInspectorTest, FieldsWriteUntrimmedAtEveryChange)
{
    Store &store = startOn();
    QLineEdit *title = titleEditor();
    title->setFocus();
    // With the old title selected, the first key replaces it instead of adding to it.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral(" Lamp "));
    EXPECT_EQ(scene(QStringLiteral("a2")).title, QStringLiteral(" Lamp "));
    // A change elsewhere keeps the field's text and caret.
    title->setCursorPosition(3);
    // Editing the other scene changes the store without touching a2. If the inspector rewrote its
    // title field in response, the caret would jump away from position 3.
    store.editScene(QStringLiteral("a1"), [](Scene &s) { s.words = 9; });
    EXPECT_EQ(title->text(), QStringLiteral(" Lamp "));
    EXPECT_EQ(title->cursorPosition(), 3);

    title->clear();
    EXPECT_EQ(scene(QStringLiteral("a2")).title, QString());
    EXPECT_EQ(inspector->placeLabel()->text(),
              QStringLiteral("Part One \u203A Chapter 1: Arrival \u203A Untitled scene\n0 words"));

    auto *synopsis = qobject_cast<QPlainTextEdit *>(inspector->synopsisField()->editor());
    ASSERT_NE(synopsis, nullptr);
    synopsis->setPlainText(QStringLiteral("She finds the lamp.\n"));
    EXPECT_EQ(scene(QStringLiteral("a2")).synopsis, QStringLiteral("She finds the lamp.\n"));
    // Nothing else moves: the current scene stays.
    EXPECT_EQ(store.settings().ui.sid, QStringLiteral("a2"));
}

TEST_F(WriteInspectorTest, StatusAndPointOfView)
{
    startOn();
    // The menu shows these labels while the scene stores a lower-case key: choosing "Revised"
    // writes "revised".
    EXPECT_EQ(labels(inspector->statusPicker()),
              QStringList({"Idea", "Outlined", "Drafted", "Revised", "Final"}));
    choose(inspector->statusPicker(), QStringLiteral("Revised"));
    EXPECT_EQ(scene(QStringLiteral("a2")).status, QStringLiteral("revised"));
    EXPECT_EQ(inspector->statusPicker()->tint(), ThemeContext::current().accent);

    EXPECT_EQ(labels(inspector->povPicker()), QStringList({"None", "Mara", "Unnamed"}));
    choose(inspector->povPicker(), QStringLiteral("Mara"));
    EXPECT_EQ(scene(QStringLiteral("a2")).povId, QStringLiteral("mara"));
    // "None" clears the optional id altogether instead of storing an empty string.
    choose(inspector->povPicker(), QStringLiteral("None"));
    EXPECT_EQ(scene(QStringLiteral("a2")).povId, std::nullopt);

    // Values the menus do not know select nothing; an unknown status takes the plain colour.
    m_store->editScene(QStringLiteral("a2"), [](Scene &s) {
        s.status = QStringLiteral("someday");
        s.povId = QStringLiteral("ghost");
    });
    // An index of -1 means that no option is chosen; the unknown values are not mapped to the
    // first entry or to "None".
    EXPECT_EQ(inspector->statusPicker()->chosenIndex(), -1);
    EXPECT_EQ(inspector->povPicker()->chosenIndex(), -1);
    EXPECT_EQ(inspector->statusPicker()->tint(), ThemeContext::current().plain);
}

// Covers both close behaviours. With a callback, the click runs it once and leaves the setting and
// the saved state alone; with an empty function, the click turns the setting off, which makes the
// store dirty.
TEST_F(WriteInspectorTest, CloseTurnsTheSettingOffUnlessGivenAnAction)
{
    int closed = 0;
    Store &store = startOn([&closed] { ++closed; });
    Settings settings = store.settings();
    settings.inspector = true;
    store.setSettings(settings);
    // Clears the dirty mark left by setSettings, so that isDirty afterwards reflects the click
    // alone.
    store.flush();
    qobject_cast<QAbstractButton *>(inspector->closeButton())->click();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(store.settings().inspector);
    EXPECT_FALSE(store.isDirty());

    // The setting is still on at this point, because the first close left it alone, so the click
    // below has something to turn off.
    inspector = std::make_unique<WriteInspector>(store, std::function<void()>{});
    qobject_cast<QAbstractButton *>(inspector->closeButton())->click();
    EXPECT_FALSE(store.settings().inspector);
    EXPECT_TRUE(store.isDirty());
}

// Saves one picture of a filled-in inspector for each look, named after that look.
TEST_F(WriteInspectorTest, Screenshots)
{
    for (const auto &look : ink::test::bothLooks) {
        // The look is set before startOn, so the inspector is built under it.
        ThemeContext::shared().setLook(QString::fromUtf8(look.look));
        Store &store = startOn();
        store.editScene(QStringLiteral("a2"), [](Scene &s) {
            s.title = QStringLiteral("The lamp room");
            s.status = QStringLiteral("drafted");
            s.synopsis = QStringLiteral("Mara climbs to the lamp and finds it lit.");
            s.words = 1234;
            s.povId = QStringLiteral("mara");
        });
        inspector->resize(290, 640);
        ink::test::saveScreenshot(inspector.get(), QStringLiteral("inspector_") + QString::fromUtf8(look.name));
        // Releases the inspector before useNewFolder, so that it is gone before the next round
        // starts on a fresh project.
        inspector.reset();
        useNewFolder();
    }
    // The theme context is shared, so the light look is put back for whichever tests run next.
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

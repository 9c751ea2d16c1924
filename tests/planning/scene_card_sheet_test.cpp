/*
 * These tests drive the sheet for one scene inside a real window and check both directions of its
 * link to the store: typing and menu choices must change the project, and project edits must show
 * in the sheet or close it. A test builds a project from a shape string, presents the sheet with
 * open(), acts on its widgets and reads the scene back with find(). settle() comes before checks
 * on things that follow an edit later, such as refreshed labels, toasts and closing. The dialog
 * and its host window are shared through the fixture, so a test that opens several sheets in a
 * loop deletes each dialog first.
 */
#include "planning/scene_card_sheet.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "planning/plan_fixture.h"
#include "platform/system_appearance.h"
#include "support/qt_print.h"
#include "theme/kr_field.h"
#include "theme/scr_armed_button.h"
#include "theme/scr_picker.h"
#include "theme/scr_sheet.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

using namespace ink;
using namespace ink::test;

namespace {

class SceneCardSheetTest : public PlanTest
{
protected:
    // The sheet works on the store it was given, so the dialog goes before the base class tears
    // its part down. A dialog that has already been destroyed leaves the QPointer null, and
    // nothing is deleted twice.
    void TearDown() override
    {
        if (dialog_)
            delete dialog_;
        PlanTest::TearDown();
    }

    // Replacing window_ destroys the host window of an earlier call. The returned reference is
    // good only while that sheet exists, so tests that open again take the new reference.
    SceneCardSheet &open(const QString &sceneId)
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(900, 700);
        window_->show();
        auto *sheet = new SceneCardSheet(*m_store, sceneId);
        dialog_ = scrPresentSheet(sheet, window_.get(), QString());
        settle();
        return *sheet;
    }

    // Covers both ways of being closed: a destroyed dialog makes the QPointer null, and a hidden
    // one fails isVisible().
    bool isOpen() const { return dialog_ && dialog_->isVisible(); }
    // Returns a copy, so call it again after each edit. The lookup is dereferenced unchecked, so
    // the id must exist in the current project.
    Scene find(const QString &id) const { return *m_store->currentProject()->scene(id); }

    std::unique_ptr<QWidget> window_;
    QPointer<QDialog> dialog_;
};

} // namespace

TEST_F(SceneCardSheetTest, FieldsWriteThroughAtEachKeystroke)
{
    startWith(QStringLiteral("A:s1"));
    SceneCardSheet &sheet = open(QStringLiteral("s1"));
    EXPECT_TRUE(sheet.titleField()->editor()->hasFocus());
    QTest::keyClicks(sheet.titleField()->editor(), QStringLiteral("Ab"));
    // Read without settle(): the keystrokes must have reached the store by the time keyClicks()
    // returns.
    EXPECT_EQ(find(QStringLiteral("s1")).title, QStringLiteral("Ab"));
    QTest::keyClicks(sheet.synopsisField()->editor(), QStringLiteral("One"));
    QTest::keyClick(sheet.synopsisField()->editor(), Qt::Key_Return);
    QTest::keyClicks(sheet.synopsisField()->editor(), QStringLiteral("Two"));
    settle();
    // Return in the synopsis is a new line, not "Write this scene".
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(find(QStringLiteral("s1")).synopsis, QStringLiteral("One\nTwo"));
    QTest::keyClicks(sheet.notesField()->editor(), QStringLiteral("n"));
    EXPECT_EQ(find(QStringLiteral("s1")).notes, QStringLiteral("n"));

    // A change made elsewhere shows in the open sheet.
    m_store->editScene(QStringLiteral("s1"), [](Scene &s) { s.title = QStringLiteral("Elsewhere"); });
    settle();
    EXPECT_EQ(sheet.titleField()->text(), QStringLiteral("Elsewhere"));
}

TEST_F(SceneCardSheetTest, PickersMoveSetThePointOfViewAndTheStatus)
{
    // The divider P1 is entry 0, A is 1 and B is 2, so chapters[2] below is B. The picker leaves
    // the divider out and numbers from one, which makes A "1." and B "2.".
    startWith(QStringLiteral("P1,A:s1,B"));
    m_store->edit([](Project &p) {
        p.chapters[2].title = QStringLiteral("Harbour");
        StoryCharacter mara;
        mara.id = QStringLiteral("m");
        p.characters = {mara};
    });
    SceneCardSheet &sheet = open(QStringLiteral("s1"));
    QStringList labels;
    for (const auto &option : sheet.chapterPicker()->options())
        labels << option.second;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("1. Untitled"), QStringLiteral("2. Harbour")}));
    EXPECT_EQ(sheet.povPicker()->options().last().second, QStringLiteral("Unnamed"));
    EXPECT_EQ(sheet.chapterPicker()->shownLabel(), QStringLiteral("1. Untitled"));

    // The chosen chapter again: no edit and no toast.
    QSignalSpy edits(m_store.get(), &Store::projectChanged);
    sheet.chapterPicker()->buildMenu()->actions()[0]->trigger();
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(toast(), QString());

    sheet.chapterPicker()->buildMenu()->actions()[1]->trigger();
    settle();
    EXPECT_EQ(shape(), QStringLiteral("P1,A,B:s1"));
    EXPECT_EQ(toast(), QStringLiteral("Moved to Harbour"));
    EXPECT_TRUE(isOpen());
    sheet.chapterPicker()->buildMenu()->actions()[0]->trigger();
    settle();
    // The toast counts dividers where the picker does not: A is the second entry after P1, hence
    // "chapter 2" although its option reads "1. Untitled". Harbour was named by its title instead.
    EXPECT_EQ(toast(), QStringLiteral("Moved to chapter 2"));

    // Entry 0 of this menu is "None", so the one character sits at 1.
    sheet.povPicker()->buildMenu()->actions()[1]->trigger();
    EXPECT_EQ(find(QStringLiteral("s1")).povId, QStringLiteral("m"));
    sheet.povPicker()->buildMenu()->actions()[0]->trigger();
    settle();
    // An optional without a value does not equal any string, so this comparison also proves that
    // povId holds something.
    EXPECT_EQ(find(QStringLiteral("s1")).povId, QString()); // stored empty, not absent
    EXPECT_EQ(sheet.povPicker()->shownLabel(), QStringLiteral("None"));

    // Status names match by exact case: "Drafted" is not "drafted", so the picker falls back to
    // "Idea". Entry 4 of its menu is the last status, "final".
    m_store->editScene(QStringLiteral("s1"), [](Scene &s) { s.status = QStringLiteral("Drafted"); });
    settle();
    EXPECT_EQ(sheet.statusPicker()->shownLabel(), QStringLiteral("Idea"));
    sheet.statusPicker()->buildMenu()->actions()[4]->trigger();
    EXPECT_EQ(find(QStringLiteral("s1")).status, QStringLiteral("final"));
}

TEST_F(SceneCardSheetTest, WordsAndTheArmedDelete)
{
    startWith(QStringLiteral("A:s1 s2 s3"));
    m_store->editScene(QStringLiteral("s2"), [](Scene &s) { s.words = 1; });
    m_store->editScene(QStringLiteral("s3"), [](Scene &s) { s.words = 12345; });
    const struct {
        const char *id;
        const char *written;
        const char *armed;
    } cases[] = {{"s1", "0 words written", "Click again to delete"},
                 {"s2", "1 words written", "Delete 1 words?"},
                 {"s3", "12,345 words written", "Delete 12,345 words?"}};
    for (const auto &c : cases) {
        SceneCardSheet &sheet = open(QString::fromLatin1(c.id));
        EXPECT_EQ(sheet.wordsLabel()->text(), QString::fromLatin1(c.written));
        // One click only arms the button and changes its text. Deleting the dialog then leaves the
        // scene in the project, which is why s2 can be opened again after the loop.
        sheet.deleteButton()->click();
        EXPECT_EQ(sheet.deleteButton()->shownText(), QString::fromLatin1(c.armed));
        delete dialog_;
    }
    SceneCardSheet &sheet = open(QStringLiteral("s2"));
    sheet.deleteButton()->click();
    sheet.deleteButton()->click();
    settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(shape(), QStringLiteral("A:s1 s3"));
    EXPECT_EQ(toast(), QStringLiteral("Scene deleted"));
}

TEST_F(SceneCardSheetTest, ClosesWhenItsSceneVanishesButNotWhenItMoves)
{
    startWith(QStringLiteral("A:s1,B"));
    open(QStringLiteral("s1"));
    // Taking the scene out and appending it happen within one edit, so the finished edit still
    // contains s1 and the sheet has no reason to close.
    m_store->edit([](Project &p) { p.chapters[1].scenes.append(p.chapters[0].scenes.takeFirst()); });
    settle();
    EXPECT_TRUE(isOpen());
    m_store->edit([](Project &p) { p.chapters[1].scenes.clear(); });
    settle();
    EXPECT_FALSE(isOpen());
}

TEST_F(SceneCardSheetTest, EscapeIsDoneAndReturnWritesTheScene)
{
    startWith(QStringLiteral("A:s1"));
    SceneCardSheet &sheet = open(QStringLiteral("s1"));
    QTest::keyClick(sheet.titleField()->editor(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(m_store->view(), AppView::plan);

    SceneCardSheet &again = open(QStringLiteral("s1"));
    // In the one-line title Return opens the scene for writing, unlike in the synopsis, where it
    // adds a line.
    QTest::keyClick(again.titleField()->editor(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(m_store->view(), AppView::write);
    EXPECT_EQ(m_store->settings().ui.sid, QStringLiteral("s1"));
}

TEST_F(SceneCardSheetTest, Screenshots)
{
    startWith(QStringLiteral("A:s1"));
    m_store->edit([](Project &p) { p.chapters[0].title = QStringLiteral("Arrival"); });
    m_store->editScene(QStringLiteral("s1"), [](Scene &s) {
        s.title = QStringLiteral("Night ferry");
        s.synopsis = QStringLiteral("Mara misses the last ferry and meets the archivist on the quay.");
        s.status = QStringLiteral("drafted");
        s.words = 1250;
    });
    for (const LookCase &look : bothLooks) {
        // Appearance and look are set before open(), so the sheet is built under them.
        SystemAppearance::shared().setDarkForTesting(QString::fromLatin1(look.name) == QStringLiteral("dark"));
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        SceneCardSheet &sheet = open(QStringLiteral("s1"));
        EXPECT_EQ(sheet.width(), SceneCardSheet::sheetWidth);
        saveScreenshot(dialog_, QStringLiteral("scene_card_sheet_%1").arg(QString::fromLatin1(look.name)));
        delete dialog_;
    }
}

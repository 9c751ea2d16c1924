/*
 * Drives the formatting bar through its real widgets and checks what the buttons, pickers, layout
 * and stored scene show afterwards. State passes through the shared WriteController: a test pushes
 * a WFormatState into it or clicks a button, then reads the bar, the controller or the store.
 * Since that controller is shared between tests, the fixture resets its format and last colour
 * before it wires the store and builds the bar. Buttons are looked up by help text, so rewording a
 * tooltip breaks these tests. The last test swaps the standalone bar for a complete page.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/editor_handle.h"
#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "store/store_fixture.h"
#include "theme/theme_context.h"
#include "write/glyph_button.h"
#include "write/menu_face_button.h"
#include "editor/write_controller.h"
#include "write/write_format_bar.h"
#include "write/write_surface.h"
#include "write/write_view.h"

namespace ink::test {
namespace {

class WriteFormatBarTest : public StoreTest
{
protected:
    // The order matters: startOnSample comes before wireStore because m_store is dereferenced
    // there, and the bar is built last so that it starts from the reset controller and a loaded
    // project.
    void SetUp() override
    {
        StoreTest::SetUp();
        WriteController::shared().setFormat(WFormatState());
        // A known starting colour, different from the green picked later, so that a changed
        // lastColor can be put down to the click.
        WriteController::shared().setLastColor(QStringLiteral("#c0392b"));
        WriteController::shared().setSaidHungry(true);
        startOnSample(1000, QStringLiteral("write"));
        WriteController::shared().wireStore(*m_store);
        bar_ = std::make_unique<WriteFormatBar>();
        bar_->resize(900, 40);
        bar_->show();
    }
    void TearDown() override
    {
        // The bar goes before the base class tears down the store that the controller was wired
        // to.
        bar_.reset();
        StoreTest::TearDown();
    }
    GlyphButton *button(const char *help) { return static_cast<GlyphButton *>(bar_->button(QString::fromUtf8(help))); }
    // The help texts of the buttons drawn on.
    QStringList onButtons()
    {
        QStringList on;
        for (auto *b : bar_->findChildren<GlyphButton *>())
            if (b->isOn())
                on << b->toolTip();
        // Sorting frees the result from the order in which findChildren walks the widgets, so the
        // expected lists must be written alphabetically.
        on.sort();
        return on;
    }

    std::unique_ptr<WriteFormatBar> bar_;
};

// Each case changes a default state, pushes it to the controller and compares the lit buttons and
// the style menu's face. For example, style "h2" with bold, italic and superscript lights those
// three plus the default "Align left", and the face reads "Heading".
TEST_F(WriteFormatBarTest, TogglesFollowTheFormatAtTheCaret)
{
    struct Case
    {
        std::function<void(WFormatState &)> change;
        QStringList on;
        const char *face;
    };
    // The last case pairs an unknown style with justify: the face falls back to "Normal text",
    // although the alignment is still followed.
    const Case cases[] = {
        {[](WFormatState &) {}, {"Align left"}, "Normal text"},
        {[](WFormatState &s) { s.list = QStringLiteral("ol"); s.align = QStringLiteral("center"); },
         {"Center", "Numbered list"}, "Normal text"},
        {[](WFormatState &s) { s.bold = s.italic = s.sup = true; s.style = QStringLiteral("h2"); },
         {"Align left", "Bold (Ctrl+B)", "Italic (Ctrl+I)", "Superscript"}, "Heading"},
        {[](WFormatState &s) { s.style = QStringLiteral("unknown"); s.align = QStringLiteral("justify"); },
         {"Justify"}, "Normal text"},
    };
    for (const Case &c : cases) {
        WFormatState state;
        c.change(state);
        WriteController::shared().setFormat(state);
        EXPECT_EQ(onButtons(), c.on);
        EXPECT_EQ(bar_->styleMenu()->face(), QString::fromLatin1(c.face));
        // The caller owns the menu that buildMenu returns, so it is held here and freed at the end
        // of each case.
        std::unique_ptr<QMenu> menu(bar_->styleMenu()->buildMenu());
        int checked = 0;
        for (QAction *action : menu->actions())
            checked += action->icon().isNull() ? 0 : 1;
        // The chosen style is recognised by its action having an icon. A known style marks exactly
        // one entry; the unknown one marks none, even though the face says "Normal text".
        EXPECT_EQ(checked, state.style == QLatin1String("unknown") ? 0 : 1);
    }
}

// Opening one picker closes the other, and a second click on the same button closes its own
// picker.
TEST_F(WriteFormatBarTest, PickersOpenOneAtATime)
{
    QAbstractButton *color = bar_->button(QStringLiteral("Text color"));
    QAbstractButton *mark = bar_->button(QStringLiteral("Highlight"));
    mark->click();
    EXPECT_TRUE(bar_->showMarks());
    color->click();
    EXPECT_FALSE(bar_->showMarks());
    EXPECT_TRUE(bar_->showColors());
    color->click();
    EXPECT_FALSE(bar_->showColors());
}

TEST_F(WriteFormatBarTest, ChosenColourBecomesTheStripeAndAsksForTheText)
{
    // No editor was active: the command asks the writer to click in the text.
    bar_->button(QStringLiteral("Text color"))->click();
    // The picker is looked up after the click that opens it; the assertion stops the test before a
    // null pointer is searched for swatches.
    ASSERT_TRUE(bar_->colorPicker());
    QAbstractButton *green = nullptr;
    // Swatches are identified by their tooltip, which holds the colour's hex code.
    for (auto *swatch : bar_->colorPicker()->findChildren<QAbstractButton *>())
        if (swatch->toolTip() == QStringLiteral("#1e8449"))
            green = swatch;
    ASSERT_TRUE(green);
    green->click();
    EXPECT_EQ(WriteController::shared().lastColor(), QStringLiteral("#1e8449"));
    // Choosing a swatch also closes the picker, and the colour is remembered even though there was
    // no text to apply it to.
    EXPECT_FALSE(bar_->showColors());
    ASSERT_TRUE(m_store->toast());
    EXPECT_EQ(m_store->toast()->text, QStringLiteral("Click in your text first."));
}

// However narrow the bar, every control stands on it whole, in the bar's
// order, in one row; a bar narrower than the row scrolls it.
TEST_F(WriteFormatBarTest, EveryControlStandsWholeInOneRowAtEveryWidth)
{
    // Left-to-right order of the help texts. A control added, removed or moved on the bar has to
    // be changed here too.
    const QStringList order = {"Undo (Ctrl+Z)", "Redo (Ctrl+Shift+Z)", "Paragraph style", "Bold (Ctrl+B)",
                               "Italic (Ctrl+I)", "Underline (Ctrl+U)", "Strikethrough (Ctrl+Shift+X)",
                               "Superscript", "Subscript", "Text color", "Highlight", "Bulleted list",
                               "Numbered list", "Decrease indent", "Increase indent", "Align left", "Center",
                               "Align right", "Justify", "Insert a scene break (* * *)", "Clear formatting"};
    bar_->resize(3000, 40);
    // Lets pending layout events run before sizes are read; the same is needed after each resize
    // below.
    QCoreApplication::processEvents();
    const int full = bar_->sizeHint().width();
    // The widths straddle the boundary: at full the row just fits and must not scroll, while at
    // full - 1 it must. The smaller ones check that buttons are scrolled, not squeezed or dropped.
    for (int width : {full + 40, full, full - 1, 760, 640, 400, 200}) {
        SCOPED_TRACE(width);
        bar_->resize(width, bar_->height());
        QCoreApplication::processEvents();
        QList<QWidget *> shown;
        // isVisible stays true for a button scrolled out of view, so such buttons still count; one
        // that was explicitly hidden would be missing from the list.
        for (QAbstractButton *child : bar_->findChildren<QAbstractButton *>())
            if (child->isVisible())
                shown.append(child);
        // findChildren does not return widgets by position, so they are sorted by x to compare
        // what is seen from left to right.
        std::sort(shown.begin(), shown.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        QStringList reached;
        for (QWidget *child : shown) {
            EXPECT_EQ(child->geometry().center().y(), shown.first()->geometry().center().y())
                << qPrintable(child->toolTip());
            EXPECT_GE(child->width(), child->sizeHint().width()) << qPrintable(child->toolTip()) << " is squeezed";
            reached << child->toolTip();
        }
        EXPECT_EQ(reached, order);
        EXPECT_EQ(bar_->horizontalScrollBar()->maximum() > 0, width < full) << "it scrolls only when narrower";
    }
}

// The page as a writer meets it: type into the scene's editor, make it bold
// from the bar, leave, and find the text and its formatting stored.
TEST_F(WriteFormatBarTest, TypeFormatAndLeave)
{
    // The page brings its own format bar, so the fixture's one is removed first.
    bar_.reset();
    Settings settings = m_store->settings();
    settings.ui.focusId = QStringLiteral("s1");
    m_store->setSettings(settings);
    auto view = std::make_unique<WriteView>(*m_store);
    view->resize(1200, 700);
    view->show();
    // The window must be exposed before focus and key events can be relied on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    auto *editor = view->findChild<SceneTextEditor *>();
    ASSERT_TRUE(editor);
    editor->textView()->setFocus();
    // Focus arrives through the event loop, hence the polling. The bar's command needs an active
    // editor; without one it would just ask for a click in the text.
    QTRY_VERIFY(WriteController::shared().lastActive() == QStringLiteral("s1"));
    QTest::keyClicks(editor->textView(), QStringLiteral("Night fell"));
    // Selects everything typed, so that Bold applies to existing text and not just to what is
    // typed next.
    QTest::keyClick(editor->textView(), Qt::Key_A, Qt::ControlModifier);
    auto *format = view->surface()->formatBar()->findChild<WriteFormatBar *>();
    ASSERT_TRUE(format);
    format->button(QStringLiteral("Bold (Ctrl+B)"))->click();
    EXPECT_TRUE(WriteController::shared().format().bold);
    // Destroying the view also invalidates editor and format, which point into it. The stored
    // scene is read after this step because the text is pushed on leaving.
    view.reset(); // leaving the page pushes the editor
    // The this-> is required: the new variable hides the fixture's scene() from its own
    // initialiser onwards.
    const Scene &scene = this->scene(QStringLiteral("s1"));
    EXPECT_EQ(scene.text, QStringLiteral("Night fell"));
    EXPECT_EQ(scene.words, 2);
    ASSERT_TRUE(scene.html);
    // Either tag counts as bold, so the test does not depend on which one the editor writes.
    EXPECT_TRUE(scene.html->contains(QStringLiteral("<b>")) || scene.html->contains(QStringLiteral("<strong>")));
}

} // namespace
} // namespace ink::test

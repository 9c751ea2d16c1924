/*
 * Runs the scene editor end to end, from key and input method events to the stored library, along
 * with the small command and caret values it uses. Typed text goes into the text view and its
 * storage, marks the handle dirty, and is pushed to the store after a pause or on request;
 * flushing the store then writes library.json. Format commands go through the shared
 * WriteController, which picks the editor to act on and also keeps the scene order, the pending
 * focus and the last active scene. Since that controller is shared, several tests first move the
 * clock on, so that an earlier command does not count as a repeat.
 */
#include "editor_fixture.h"
#include "rich_text_support.h"

#include "model/w_format.h"
#include "model/library.h"
#include "theme/theme_context.h"
#include "editor/unshaped_text.h"
#include "model/writing_rules.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QSignalSpy>
#include <QSet>

namespace ink::test {
namespace {

TEST(WFormat, KeysTellEveryCommandApartAndTheMenuTextsReadBack)
{
    using K = WFormat::Kind;
    // The list holds variants of one kind that differ in their argument alone, such as two styles
    // and three highlights, since these are the likeliest to share a key.
    const QList<WFormat> commands = {
        WFormat::style("h1"), WFormat::style("h2"), WFormat::list("ul"), WFormat::align("center"),
        WFormat::color("#c0392b"), WFormat::highlight(std::nullopt), WFormat::highlight("#fff59d"),
        WFormat::highlight(""), WFormat::plain(K::bold), WFormat::plain(K::italic),
        WFormat::plain(K::underline), WFormat::plain(K::strike), WFormat::plain(K::sup),
        WFormat::plain(K::sub), WFormat::plain(K::clear), WFormat::plain(K::sceneBreak),
        WFormat::plain(K::indent), WFormat::plain(K::outdent), WFormat::plain(K::undo), WFormat::plain(K::redo),
    };
    QSet<QString> keys;
    for (const WFormat &c : commands) {
        // The word split is reserved: no command may use it as its key, and reading it back below
        // yields no command.
        EXPECT_NE(c.key(), QStringLiteral("split"));
        keys.insert(c.key());
    }
    // A set drops duplicates, so equal sizes mean that no two commands share a key.
    EXPECT_EQ(keys.size(), commands.size());

    EXPECT_EQ(WFormat::fromCommand("style:h2"), WFormat::style("h2"));
    EXPECT_EQ(WFormat::fromCommand("sceneBreak"), WFormat::plain(K::sceneBreak));
    // Highlight may come without an argument and then carries no colour, whereas style needs an
    // argument and bold accepts none.
    EXPECT_EQ(WFormat::fromCommand("highlight"), WFormat::highlight(std::nullopt));
    EXPECT_FALSE(WFormat::fromCommand("style"));
    EXPECT_FALSE(WFormat::fromCommand("bold:yes"));
    EXPECT_FALSE(WFormat::fromCommand("split"));
}

TEST(WFocusAt, PlacesTheCaretInsideTheText)
{
    // All cases use a text of length 10. Positions outside it are clamped to 0 or 10, start and
    // end ignore the recorded caret, and restore falls back to the end when nothing was recorded.
    const struct {
        WFocusAt at;
        std::optional<qint64> recorded;
        qint64 caret;
    } cases[] = {
        {WFocusAt::at(-4), {}, 0},        {WFocusAt::at(3), {}, 3},   {WFocusAt::at(99), {}, 10},
        {WFocusAt::start(), 5, 0},        {WFocusAt::end(), 5, 10},   {WFocusAt::restore(), {}, 10},
        {WFocusAt::restore(), 4, 4},      {WFocusAt::restore(), 40, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.at.caretIn(10, c.recorded), c.caret);
}

using EditorCore = EditorTest;

TEST_F(EditorCore, TypedTextReachesTheLibraryWithItsWordsAndOnceFormattedItsHtml)
{
    SceneTextEditor &editor = open("s1");
    type(editor, "Hello there");
    // A commit string is how an input method delivers finished text, here an accented letter; the
    // first constructor argument would be text still being composed.
    QInputMethodEvent accent(QString(), {});
    accent.setCommitString(QStringLiteral(" é"));
    QCoreApplication::sendEvent(editor.textView(), &accent);
    QInputMethodEvent composing(QStringLiteral("にほ"), {});
    QCoreApplication::sendEvent(editor.textView(), &composing);
    EXPECT_EQ(textOf(editor), "Hello there é") << "what is being composed is not text yet";
    QInputMethodEvent japanese(QString(), {});
    japanese.setCommitString(QStringLiteral(" 日本"));
    QCoreApplication::sendEvent(editor.textView(), &japanese);
    ASSERT_EQ(textOf(editor), "Hello there é 日本");

    // The order matters: flushAll moves the editors' text into the store, and only then can the
    // store's flush write it to the file.
    WriteController::shared().flushAll();
    m_store->flush();
    std::optional<Library> saved = Library::parse(readFile("library.json"));
    ASSERT_TRUE(saved);
    std::optional<Scene> s1 = saved->projects[0].scene(QStringLiteral("s1"));
    EXPECT_EQ(s1->text, "Hello there é 日本");
    // The four words are Hello, there, é and 日本, so a single accented letter counts as a word.
    EXPECT_EQ(s1->words, 4);
    EXPECT_FALSE(s1->html) << "plain typing stores no HTML";

    // Bold on the first five characters, "Hello", gives the scene a format that plain text cannot
    // hold, so HTML is now stored beside it.
    select(editor, 0, 5);
    WriteController::shared().apply(WFormat::plain(WFormat::Kind::bold));
    WriteController::shared().flushAll();
    m_store->flush();
    saved = Library::parse(readFile("library.json"));
    s1 = saved->projects[0].scene(QStringLiteral("s1"));
    ASSERT_TRUE(s1->html);
    EXPECT_TRUE(s1->html->contains(QStringLiteral("<b>Hello</b>"))) << s1->html->toStdString();
    EXPECT_EQ(s1->hh, h32(s1->text));
}

TEST_F(EditorCore, TenKeystrokesGiveOnePushAfterTheLast)
{
    SceneTextEditor &editor = open("s1");
    QElapsedTimer clock;
    clock.start();
    qint64 lastKey = 0;
    // How long after the key before it each push came.
    QList<qint64> pushedAfterKey;
    // The connection ends with this object. It is declared after the values the lambda captures,
    // so it is destroyed before them and the store cannot call into dead variables.
    QObject watch;
    QObject::connect(m_store.get(), &Store::sceneTextChanged, &watch,
                     [&] { pushedAfterKey << clock.elapsed() - lastKey; });
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(editor.textView(), 'a');
        // Read after the key has been handled, a moment later than the wait began, so a measured
        // gap can come out slightly under the delay; the 20 ms allowance below covers this.
        lastKey = clock.elapsed();
        QTest::qWait(100); // the writer's pace, well inside the delay
    }
    // A clean editor has nothing more to push.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.handle().isDirty(); }, 5000));
    // Each keystroke restarts the wait: a push comes only a whole delay after
    // the key before it (a busy machine that held a key back past the delay
    // pushes in between, as it should).
    ASSERT_FALSE(pushedAfterKey.isEmpty());
    for (const qint64 after : pushedAfterKey)
        EXPECT_GE(after, EditorHandle::pushDelayMs - 20);
    EXPECT_EQ(scene("s1").text, "aaaaaaaaaa");
    const qsizetype pushes = pushedAfterKey.size();

    // An explicit push with nothing changed must not signal again, or listeners would see a change
    // that did not happen.
    editor.handle().push();
    EXPECT_EQ(pushedAfterKey.size(), pushes) << "a clean editor pushes nothing";
}

TEST_F(EditorCore, OutsideChangesWaitUntilTheEditorIsClean)
{
    SceneTextEditor &editor = open("s2");
    ASSERT_EQ(textOf(editor), "one two three");
    // Puts the caret after the last of the 13 characters, so the typing is added at the end.
    editor.handle().storage().setSelectedRange({13, 0});
    type(editor, " four");
    m_store->setScenePlainText("s2", "from the typewriter", false);
    EXPECT_EQ(textOf(editor), "one two three four") << "a dirty editor keeps its typing";

    // The push writes the editor's text over the outside change: while the editor is dirty, its
    // typing wins.
    editor.handle().push();
    EXPECT_EQ(scene("s2").text, "one two three four");
    // The same outside change a second time, now that the push has left the editor clean.
    m_store->setScenePlainText("s2", "from the typewriter", false);
    EXPECT_EQ(textOf(editor), "from the typewriter") << "a clean editor loads it";
    EXPECT_FALSE(editor.handle().storage().canUndo()) << "undo does not reach into the old text";
}

// A scene the editor loads goes in drawn as its keys say, paragraphs and
// runs alike: no format is set again after it, which for a long scene cost
// as much as putting the text in, and a display over it changes nothing.
TEST_F(EditorCore, ALoadedSceneGoesInInItsLookWithNothingSetAgain)
{
    SceneTextEditor &editor = open("s2");
    const TextAttributes p = attrs({{RichKey::Block, "p"}});
    const TextAttributes h1 = attrs({{RichKey::Block, "h1"}});
    const TextAttributes item = attrs({{RichKey::Block, "ul"}, {RichKey::Bold, true}});
    const TextAttributes quoted = attrs({{RichKey::Block, "p"}, {RichKey::Quote, true}, {RichKey::Align, "center"}});
    const TextAttributes marked = attrs({{RichKey::Block, "p"}, {RichKey::Bg, "#fff3a3"}});
    // Four line feeds make five paragraphs, one of them holding an empty list item and one more
    // than 23,000 characters long with a change of look near its end.
    const AttributedText text = test::text({{"A Title\n", h1},
                                            {"a list item\n", item},
                                            {"\n", item},
                                            {QStringLiteral("A long quoted line of it. ").repeated(900), quoted},
                                            {"marked", marked},
                                            {"\nthe end", p}});
    QTextDocument &document = editor.handle().storage().document();
    // A change of a look alone takes out as many characters as it puts in.
    QSignalSpy changes(&document, &QTextDocument::contentsChange);
    const auto lookSetAgain = [&] {
        for (const QList<QVariant> &change : changes) {
            if (change.at(1).toInt() > 0 && change.at(1) == change.at(2))
                return true;
        }
        return false;
    };
    m_store->setSceneText("s2", text, false);
    // Makes sure the load has happened; otherwise a signal list without changes of look would
    // prove nothing.
    ASSERT_EQ(editor.handle().storage().attributedText(), RichText::attributed(scene("s2")));
    // Five paragraphs would give five blocks, so more than five shows that the long one was split.
    ASSERT_GT(document.blockCount(), 5) << "the long line is held in pieces";
    EXPECT_FALSE(lookSetAgain());

    const QList<int> loaded = formatIndexes(document);
    const qreal tabs = document.defaultTextOption().tabStopDistance();
    // Forgets the signals of the load, so that the last check sees just what display() does.
    changes.clear();
    editor.handle().display();
    EXPECT_EQ(formatIndexes(document), loaded);
    EXPECT_EQ(document.defaultTextOption().tabStopDistance(), tabs);
    EXPECT_FALSE(lookSetAgain());
}

TEST_F(EditorCore, FormatCommandsNeedALiveEditorOnTheWritePage)
{
    WriteController &controller = WriteController::shared();
    const auto toast = [&] { return m_store->toast() ? m_store->toast()->text : QString(); };
    // Ten seconds is far beyond the time in which a repeated command is ignored, so the italic
    // below is really tried.
    advance(10'000);
    {
        SceneTextEditor &editor = open("s1");
        Q_UNUSED(editor)
    }
    // Deletes the editor's widget from the column until one item is left, so the controller has no
    // live editor to act on.
    while (m_column->count() > 1)
        delete m_column->itemAt(0)->widget();
    controller.apply(WFormat::plain(WFormat::Kind::italic));
    EXPECT_EQ(toast(), "Click in your text first.");

    // Clears the first message, so that an empty toast below shows that the second command said
    // nothing.
    m_store->setToast(std::nullopt);
    m_store->go(AppView::desk);
    // The same italic command follows; without this step it could be dropped as a repeat instead
    // of for being on another page.
    advance(1000);
    controller.apply(WFormat::plain(WFormat::Kind::italic));
    EXPECT_EQ(toast(), QString()) << "dropped without a word elsewhere";
}

TEST_F(EditorCore, RepeatedCommandsWithinATenthOfASecondAreIgnored)
{
    SceneTextEditor &editor = open("s2");
    WriteController &controller = WriteController::shared();
    select(editor, 0, 3);
    advance(10'000);
    // Times add up from step to step. Bold is applied at 0 ms and ignored at 50 and 110, then
    // applied at 130, which turns it off. The fourth step comes just 20 ms after an ignored one,
    // so an ignored repeat does not restart the wait.
    const struct {
        qint64 afterMs;
        WFormat command;
        bool bold;
    } steps[] = {
        {0, WFormat::plain(WFormat::Kind::bold), true},
        {50, WFormat::plain(WFormat::Kind::bold), true},    // a repeat: ignored
        {60, WFormat::plain(WFormat::Kind::bold), true},    // 0.11 s after the applied one: ignored
        {20, WFormat::plain(WFormat::Kind::bold), false},   // 0.13 s after it: applied again
        {10, WFormat::plain(WFormat::Kind::italic), false}, // another command goes through
        {10, WFormat::plain(WFormat::Kind::bold), true},    // and clears the repeat
    };
    for (const auto &step : steps) {
        advance(step.afterMs);
        controller.apply(step.command);
        EXPECT_EQ(at(editor, 1).isBold(), step.bold) << step.command.key().toStdString() << " +" << step.afterMs;
    }
}

TEST_F(EditorCore, MenuShortcutsPassTheEditorByTypingDoesNot)
{
    SceneTextEditor &editor = open("s1");
    // The text of a key alone does not tell typing from a shortcut: Ctrl+K carries the control
    // character \x0b, as K is the eleventh letter. The modifiers and the character have to be
    // judged together.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool claimed;
    } cases[] = {
        {Qt::Key_K, Qt::ControlModifier, "\x0b", false}, {Qt::Key_U, Qt::ControlModifier, "\x15", false},
        {Qt::Key_B, Qt::ControlModifier, "\x02", false}, {Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier, "", false},
        {Qt::Key_A, Qt::NoModifier, "a", true},          {Qt::Key_Z, Qt::ControlModifier, "\x1a", true},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", true}, {Qt::Key_Left, Qt::ShiftModifier, "", true},
        // Alt with a letter is a menu's; AltGr's characters type, as Ctrl+Alt, Alt or the group switch.
        {Qt::Key_F, Qt::AltModifier, "f", false},        {Qt::Key_2, Qt::ControlModifier | Qt::AltModifier, "2", false},
        {Qt::Key_At, Qt::GroupSwitchModifier, "@", true}, {0x20AC, Qt::ControlModifier | Qt::AltModifier, "\u20AC", true},
        {0x141, Qt::AltModifier, "\u0142", true},
    };
    for (const auto &c : cases) {
        // Qt sends this event before it looks for a shortcut. A widget that accepts it gets the
        // key as an ordinary key press, and one that leaves it lets the menu's shortcut run.
        QKeyEvent override(QEvent::ShortcutOverride, c.key, c.modifiers, c.text);
        // Events start out accepted, so without this a key the view does not touch would look
        // claimed.
        override.ignore();
        QCoreApplication::sendEvent(editor.textView(), &override);
        EXPECT_EQ(override.isAccepted(), c.claimed) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

TEST_F(EditorCore, EditMenuCommandsGoThroughTheEditor)
{
    SceneTextEditor &editor = open("s2");
    select(editor, 0, 4);
    // Calls the slots by name on the text view itself; each must still go through the editor, so
    // that a cut is marked as unsaved and can be undone.
    QMetaObject::invokeMethod(editor.textView(), "cut");
    EXPECT_EQ(textOf(editor), "two three");
    EXPECT_TRUE(editor.handle().isDirty()) << "a cut is a change to save";
    QMetaObject::invokeMethod(editor.textView(), "undo");
    EXPECT_EQ(textOf(editor), "one two three");
    QMetaObject::invokeMethod(editor.textView(), "redo");
    EXPECT_EQ(textOf(editor), "two three");
}

TEST_F(EditorCore, TypingForASceneThatLeftTheNovelIsNotLost)
{
    SceneTextEditor &moved = open("s2");
    moved.handle().storage().setSelectedRange({13, 0});
    type(moved, " four");
    // The scene went to the other novel while its editor was open.
    m_store->edit([](Project &p) {
        for (Chapter &c : p.chapters)
            c.scenes.removeIf([](const Scene &s) { return s.id == QLatin1String("s2"); });
    });
    // The other novel gets a scene with the same id and the text from before the typing, as a move
    // would leave it.
    m_store->editProject("p2", [](Project &p) {
        Chapter c;
        Scene s;
        s.id = QStringLiteral("s2");
        s.text = QStringLiteral("one two three");
        c.scenes = {s};
        p.chapters = {c};
    });
    // The push has to find the scene by its id across the novels, since the current one no longer
    // has it.
    moved.handle().push();
    EXPECT_EQ(m_store->library().projects[1].scene(QStringLiteral("s2"))->text, "one two three four");

    // The second case: this scene is removed and put nowhere else, so the push has no scene to
    // write to and must save the words in a backup file.
    SceneTextEditor &gone = open("s1");
    type(gone, "words of a deleted scene");
    m_store->edit([](Project &p) {
        for (Chapter &c : p.chapters)
            c.scenes.removeIf([](const Scene &s) { return s.id == QLatin1String("s1"); });
    });
    gone.handle().push();
    const QStringList kept = backups("recovered");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(readFile("Backups/" + kept[0]).contains("words of a deleted scene"));
    ASSERT_TRUE(m_store->toast());
    EXPECT_EQ(m_store->toast()->text, "That scene was deleted; what you typed in it is kept in Backups.");
}

TEST_F(EditorCore, AnEmptyEditorIsThreeAndAHalfLinesTallAndFollowsTheTextSize)
{
    SceneTextEditor &editor = open("s1");
    // At the text size 19 shown in the style key below, 67 is 3.5 * 19 = 66.5 rounded up.
    EXPECT_EQ(editor.handle().measure(500), 67);
    EXPECT_EQ(editor.handle().measure(0), 67) << "no usable width keeps the last height";
    const QString key = editor.handle().styleKey();
    // The key joins font, size, theme and a flag, so a change in the size is enough to make it
    // differ.
    EXPECT_EQ(key, "Courier Prime|19|" + ThemeContext::current().id + "|false");

    // 880 characters wrap over many lines, so the editor grows past its least height and a larger
    // font makes a visible difference.
    type(editor, QString("many words ").repeated(80));
    const int tall = editor.height();
    EXPECT_GT(tall, 67);
    Settings settings = m_store->settings();
    settings.fontSize = 26;
    m_store->setSettings(settings);
    // Lets anything queued by the settings change run before the height is read.
    QCoreApplication::processEvents();
    EXPECT_NE(editor.handle().styleKey(), key);
    EXPECT_GT(editor.height(), tall) << "a larger size re-measures the editor";
}

// The editor's document drawn as it is, and again with every run through
// the shaper: the two pictures must not differ by a pixel.
std::pair<QImage, QImage> drawnBothWays(QTextDocument &document)
{
    const auto draw = [&](bool shapeAll) {
        // Works on a clone, so the editor's own document keeps its formats and its undo history.
        std::unique_ptr<QTextDocument> copy(document.clone());
        copy->setDocumentMargin(document.documentMargin());
        // Both copies get the same width and so the same room for their lines; a difference in the
        // pictures then comes from the shaping.
        copy->setTextWidth(500);
        if (shapeAll) {
            for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    QTextCharFormat format = it.fragment().charFormat();
                    UnshapedText::setSkipsShaper(format, false);
                    QTextCursor cursor(copy.get());
                    cursor.setPosition(it.fragment().position());
                    // Keeping the anchor selects the whole fragment, so the changed format applies
                    // to exactly that run.
                    cursor.setPosition(it.fragment().position() + it.fragment().length(), QTextCursor::KeepAnchor);
                    cursor.setCharFormat(format);
                }
            }
        }
        QImage image(500, 600, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        copy->drawContents(&painter, QRectF(0, 0, 500, 600));
        return image;
    };
    return {draw(false), draw(true)};
}

// One fragment laid out without the shaper is enough for true, so a false result means that no
// fragment of the paragraph skips it. A paragraph without fragments gives false.
bool skipsShaper(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (UnshapedText::skipsShaper(it.fragment().charFormat()))
            return true;
    }
    return false;
}

// Laying a long scene out spends most of its time in the shaper: a
// paragraph its font draws alike without it is laid out without it, in
// every writing font, and looks the same. A mark to place on its letter, a
// fraction to build or a tab keeps its paragraph with the shaper, typed
// after the paragraph was laid out too.
TEST_F(EditorCore, TheTextLooksTheSameLaidOutWithOrWithoutTheShaper)
{
    SceneTextEditor &editor = open("s1");
    TextAttributes paragraph;
    paragraph.block = QStringLiteral("p");
    const QString plain = QStringLiteral("The harbour lay quiet at dawn; she counted 12 boats \u2014 \u201cnone of them hers,\u201d "
                                         "she said, and walked on (slowly) past the caf\u00e9's shutters.");
    // One example of each reason to need the shaper: a combining accent U+0301 after its letter,
    // the fraction slash U+2044 between digits, and a tab.
    const QStringList shaped = {QStringLiteral("a cafe\u0301 au lait"), QStringLiteral("a 1\u20442 share"),
                                QStringLiteral("a\tb")};
    for (const QString &font : Fonts::writeFonts()) {
        Settings settings = m_store->settings();
        settings.writeFont = font;
        m_store->setSettings(settings);
        // The plain text comes first and each shaped example gets its own paragraph, which makes
        // four blocks and lets each be judged alone.
        load(editor, AttributedText(plain + '\n' + shaped.join('\n'), paragraph));
        QTextDocument &document = editor.handle().storage().document();
        ASSERT_EQ(document.blockCount(), 1 + shaped.size()) << font.toStdString();
        // Skipping the shaper is required for this font alone; for the others either way is
        // accepted, as long as the two pictures agree.
        if (font == QLatin1String("Courier Prime"))
            EXPECT_TRUE(skipsShaper(document.firstBlock())) << "the writing font has no rule plain text meets";
        for (QTextBlock block = document.firstBlock().next(); block.isValid(); block = block.next())
            EXPECT_FALSE(skipsShaper(block)) << font.toStdString() << ": " << block.text().toStdString();
        const auto [asLaidOut, shapedAll] = drawnBothWays(document);
        EXPECT_TRUE(asLaidOut == shapedAll) << font.toStdString();
    }

    // A mark typed after its letter, on a paragraph laid out without the shaper.
    Settings settings = m_store->settings();
    settings.writeFont = QStringLiteral("Courier Prime");
    m_store->setSettings(settings);
    QCoreApplication::processEvents();
    // The document still holds the text from the loop's last round; only the font has been set
    // back, and the rest depends on its first paragraph being laid out without the shaper.
    ASSERT_TRUE(skipsShaper(editor.handle().storage().document().firstBlock()));
    // An empty selection at the end of the plain text puts the caret at the end of the first
    // paragraph.
    select(editor, plain.size(), 0);
    type(editor, QStringLiteral(" cafe"));
    QInputMethodEvent accent(QString(), {});
    // The accent arrives alone, after its letter has been laid out, so the decision about the
    // paragraph has to be made again.
    accent.setCommitString(QStringLiteral("\u0301"));
    QCoreApplication::sendEvent(editor.textView(), &accent);
    QCoreApplication::processEvents();
    QTextDocument &document = editor.handle().storage().document();
    ASSERT_TRUE(document.firstBlock().text().endsWith(QStringLiteral("cafe\u0301")));
    EXPECT_FALSE(skipsShaper(document.firstBlock())) << "the shaper places the mark on its letter";
    const auto [asLaidOut, shapedAll] = drawnBothWays(document);
    EXPECT_TRUE(asLaidOut == shapedAll);
    // Taken away again (with its letter), the paragraph goes back to being laid out without it.
    key(editor, Qt::Key_Backspace);
    EXPECT_TRUE(document.firstBlock().text().endsWith(QStringLiteral(" caf")));
    EXPECT_TRUE(skipsShaper(document.firstBlock()));
}

TEST_F(EditorCore, FocusRequestsWaitForTheEditorAndArrowsWalkBetweenScenes)
{
    WriteController &controller = WriteController::shared();
    // No editor for this scene exists yet, so the request is kept, with its caret position, until
    // one opens.
    controller.focus("s2", WFocusAt::at(4), false);
    ASSERT_TRUE(controller.pendingFocus());
    SceneTextEditor &first = open("s1");
    SceneTextEditor &second = open("s2");
    // The focus is given some time after the editor opens, hence the wait of up to two seconds
    // rather than a direct check.
    QTest::qWaitFor([&] { return second.handle().storage().selectedRange().start == 4; }, 2000);
    EXPECT_FALSE(controller.pendingFocus());
    EXPECT_TRUE(second.textView()->hasFocus());
    EXPECT_EQ(second.handle().storage().selectedRange().start, 4);

    controller.setOrder({"s1", "s2"});
    // From the very start of the text there is no line above to move to, so the arrow leaves the
    // scene.
    second.handle().storage().setSelectedRange({0, 0});
    key(second, Qt::Key_Up);
    QTest::qWaitFor([&] { return first.textView()->hasFocus(); }, 2000);
    EXPECT_TRUE(first.textView()->hasFocus()) << "up at the start goes to the scene above";
    EXPECT_EQ(controller.lastActive(), "s1");
    // Nothing lies above the first scene and an unknown id has no neighbours, so both jumps report
    // failure.
    EXPECT_FALSE(controller.jump("s1", -1));
    EXPECT_FALSE(controller.jump("elsewhere", 1));
}

// The format bar and the keys typed next follow the caret as the arrows walk
// it into a scene of another format and back, whether it lands where that
// scene's caret stood or elsewhere.
TEST_F(EditorCore, TheFormatFollowsTheCaretIntoAnotherScene)
{
    WriteController &controller = WriteController::shared();
    SceneTextEditor &first = open("s1");
    type(first, "Plain words");
    SceneTextEditor &second = open("s2");
    type(second, "Bold words");
    key(second, Qt::Key_A, Qt::ControlModifier);
    controller.apply(WFormat::plain(WFormat::Kind::bold));
    // Drops the selection and leaves the caret at 0, the very place where walking down from the
    // first scene will land.
    key(second, Qt::Key_Home, Qt::ControlModifier);
    controller.setOrder({"s1", "s2"});
    // Puts the caret at the end of the plain scene and checks that bold is off, so a later bold
    // must come from the walk and not be left over.
    const auto enterFirstAtItsEnd = [&] {
        first.textView()->setFocus();
        key(first, Qt::Key_End, Qt::ControlModifier);
        ASSERT_EQ(controller.lastActive(), "s1");
        EXPECT_FALSE(controller.format().bold);
    };
    // Walking down lands at the start of the next scene, walking up at the end of the one above.
    // The empty range shows that no selection is carried over.
    const auto walk = [&](SceneTextEditor &from, Qt::Key arrow, SceneTextEditor &to, qsizetype landing) {
        key(from, arrow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return to.textView()->hasFocus(); }, 2000));
        EXPECT_EQ(controller.lastActive(), to.sceneId());
        EXPECT_EQ(to.handle().storage().selectedRange(), TextSystem::Range({landing, 0}));
    };

    enterFirstAtItsEnd();
    walk(first, Qt::Key_Down, second, 0);
    EXPECT_TRUE(controller.format().bold) << "landing where the scene's caret stood";
    type(second, "x");
    EXPECT_TRUE(at(second, 0).isBold()) << "what is typed takes the format where the caret landed";

    // Moves the second scene's caret away from 0, so that the next walk lands somewhere other than
    // where it stood.
    key(second, Qt::Key_End, Qt::ControlModifier);
    enterFirstAtItsEnd();
    walk(first, Qt::Key_Down, second, 0);
    EXPECT_TRUE(controller.format().bold) << "landing away from where the scene's caret stood";
    walk(second, Qt::Key_Up, first, first.handle().storage().length());
    EXPECT_FALSE(controller.format().bold);
}

TEST_F(EditorCore, UnregisteringAnOlderEditorKeepsTheNewer)
{
    WriteController &controller = WriteController::shared();
    // Both handles register for the same scene as they are built, and the later one takes the
    // place.
    auto older = std::make_unique<EditorHandle>("s1");
    auto newer = std::make_unique<EditorHandle>("s1");
    // Removal must compare the handle and not just the scene id, or closing an old editor would
    // cut off the one that replaced it.
    controller.unregister(older.get());
    EXPECT_EQ(controller.editor("s1"), newer.get());
    controller.unregister(newer.get());
    EXPECT_EQ(controller.editor("s1"), nullptr);
}

} // namespace
} // namespace ink::test

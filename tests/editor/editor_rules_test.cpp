/*
 * Drives one real scene editor through key presses, format commands, pastes and clicks, then
 * compares its text, attributes, block formats, screen pixels or scroll position with what the
 * rules call for. Every test goes through `run`, which loads a text, sets the selection, performs
 * an action and lets pending events run. The rows of a table share that editor, so a row starts
 * from its own loaded text, but a reference from an earlier `run` shows the newest text too. The
 * tests of spelling call the check directly, and those that need an English dictionary skip
 * themselves without one. Some tests also change shared state, such as the clipboard or the theme,
 * that outlives the editor.
 */
#include "editor_fixture.h"
#include "rich_text_support.h"

#include "editor/document_text_system.h"
#include "editor/spell_checker.h"
#include "editor/spell_marks.h"
#include "support/layout_check.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDir>
#include "theme/theme_context.h"
#include "support/run_past.h"
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <functional>
#include <set>

namespace ink::test {
namespace {

// These formats build both the starting texts and the expected ones. Bold, subscript, superscript
// and quote are keys added to a plain "p" paragraph, so taking such a key away must give exactly
// `p` again when whole texts are compared.
const TextAttributes p = attrs({{RichKey::Block, "p"}});
const TextAttributes ul = attrs({{RichKey::Block, "ul"}});
const TextAttributes ol = attrs({{RichKey::Block, "ol"}});
const TextAttributes h1 = attrs({{RichKey::Block, "h1"}});
const TextAttributes h2 = attrs({{RichKey::Block, "h2"}});
const TextAttributes h2centre = attrs({{RichKey::Block, "h2"}, {RichKey::Align, "center"}});
const TextAttributes quote = attrs({{RichKey::Block, "p"}, {RichKey::Quote, true}});
const TextAttributes bold = attrs({{RichKey::Block, "p"}, {RichKey::Bold, true}});
const TextAttributes sub = attrs({{RichKey::Block, "p"}, {RichKey::Script, "sub"}});
const TextAttributes sup = attrs({{RichKey::Block, "p"}, {RichKey::Script, "sup"}});

using Action = std::function<void(SceneTextEditor &)>;

// Adds to the fixture one editor kept for the length of a test, and small factories that turn
// keys, typing and commands into an Action, so that a table row can hold what is done as a value.
class EditorRules : public EditorTest
{
protected:
    // Loads `start`, puts the selection, acts, and returns the editor.
    SceneTextEditor &run(const AttributedText &start, TextSystem::Range selection, const Action &act)
    {
        // The first call opens the editor on scene "s1" and keeps its address; later calls in the
        // same test use it again. GoogleTest builds a new fixture object for each test, so the
        // pointer starts out null every time.
        SceneTextEditor &editor = m_editor ? *m_editor : *(m_editor = &open("s1"));
        load(editor, start);
        // The selection comes after the load because its offsets count in the new text.
        select(editor, selection.start, selection.length);
        act(editor);
        // Commands and pastes given straight to the handle do not run the event loop as `type` and
        // `key` do, so work they deferred is let through here before the caller looks.
        QCoreApplication::processEvents();
        return editor;
    }
    static Action keys(std::initializer_list<Qt::Key> list, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The keys are copied into a list of their own: the array behind an initializer_list is
        // gone by the time the returned Action runs.
        QList<Qt::Key> pressed(list);
        return [pressed, modifiers](SceneTextEditor &e) {
            for (Qt::Key k : pressed)
                key(e, k, modifiers);
        };
    }
    static Action typing(const QString &s)
    {
        return [s](SceneTextEditor &e) { type(e, s); };
    }
    static Action command(const WFormat &f)
    {
        // Goes to the editor's handle directly, with no toolbar, menu or shortcut in between.
        return [f](SceneTextEditor &e) { e.handle().apply(f); };
    }
    // Sums up the paragraphs in one string that a table can hold: a centred heading followed by a
    // plain paragraph reads "h2@center p".
    static QString kindsOf(const SceneTextEditor &e)
    {
        // One letter group per paragraph: its kind, "+q" when quoted, "@align".
        QStringList out;
        const AttributedText t = e.handle().storage().attributedText();
        qsizetype at = 0;
        while (true) {
            // A last paragraph with no letters has no character to ask, so its attributes come
            // from `paragraphAttrs`. In "* * *\n" the second round starts at offset 6, which is
            // the length of the text. An empty paragraph further up is read from its own line
            // feed.
            const TextAttributes a = at < t.length() ? t.attributesAt(at) : e.handle().paragraphAttrs(at);
            out << a.kind() + (a.isQuoted() ? "+q" : "") + (a.align ? "@" + *a.align : "");
            const qsizetype lf = t.string().indexOf('\n', at);
            // The test for the end comes after the group is written, so even an empty text yields
            // one group.
            if (lf < 0)
                break;
            at = lf + 1;
        }
        return out.join(' ');
    }

    SceneTextEditor *m_editor = nullptr;
};

// Checks the text and the paragraph kinds separately, so a key that leaves the right letters in
// the wrong kind of paragraph still fails.
TEST_F(EditorRules, TypingAndParagraphRules)
{
    const struct {
        const char *name;
        AttributedText start;
        // An offset into `start`, before the action. In the first row 5 is the empty item, just
        // behind "item\n".
        qsizetype caret;
        Action act;
        QString text;
        QString kinds;
    } cases[] = {
        {"return on an empty item leaves the list", text({{"item\n", ul}, {"\n", ul}, {"after", p}}), 5,
         keys({Qt::Key_Return}), "item\n\nafter", "ul p p"},
        {"return on an item adds one", text({{"item", ul}}), 4, [](SceneTextEditor &e) {
             // Typing after Return puts real letters in the new item. Without them `kindsOf` would
             // stand at offset 5, the end of "item\n", and learn only what an empty paragraph
             // reports.
             key(e, Qt::Key_Return);
             type(e, "next");
         }, "item\nnext", "ul ul"},
        {"tab in a list inserts nothing", text({{"item", ul}}), 2, keys({Qt::Key_Tab}), "item", "ul"},
        {"tab elsewhere inserts a tab", text({{"plain", p}}), 2, keys({Qt::Key_Tab}), "pl\tain", "p"},
        {"return after a heading gives a plain paragraph", text({{"Title", h2centre}}), 5, [](SceneTextEditor &e) {
             // Return at offset 5, the end of "Title", drops both the heading and its centring for
             // the next paragraph. The row below presses it at offset 2, inside the heading, and
             // there both halves keep the two.
             key(e, Qt::Key_Return);
             type(e, "body");
         }, "Title\nbody", "h2@center p"},
        {"return inside a heading splits it", text({{"Title", h2centre}}), 2, keys({Qt::Key_Return}), "Ti\ntle",
         "h2@center h2@center"},
        {"joining a heading and a paragraph keeps the heading", text({{"Head\n", h1}, {"body", p}}), 5,
         keys({Qt::Key_Backspace}), "Headbody", "h1"},
        {"shift+tab in a list leaves it", text({{"item", ul}}), 1, keys({Qt::Key_Backtab}), "item", "p"},
        {"shift+tab in a quote ends it", text({{"said", quote}}), 1, keys({Qt::Key_Backtab}), "said", "p"},
        {"an empty editor starts a plain paragraph", AttributedText(), 0, typing("first"), "first", "p"},
    };
    for (const auto &c : cases) {
        SceneTextEditor &e = run(c.start, {c.caret, 0}, c.act);
        EXPECT_EQ(textOf(e), c.text) << c.name;
        EXPECT_EQ(kindsOf(e), c.kinds) << c.name;
    }
}

TEST_F(EditorRules, BoldSwitchedOnAtTheCaretCarriesTheNextLetters)
{
    // The caret stands right behind "plain" with nothing selected, so the command changes no
    // letter and can only affect what is typed next.
    SceneTextEditor &e = run(text({{"plain words", p}}), {5, 0}, command(WFormat::plain(WFormat::Kind::bold)));
    // The switch may show in the shared controller's format or in the editor's own; either will do
    // here, as the typed letters below are the real proof.
    EXPECT_TRUE(WriteController::shared().format().bold || e.handle().computeFormat().bold);
    type(e, "abc");
    EXPECT_EQ(textOf(e), "plainabc words");
    // The letters "abc" take offsets 5 to 7. Offset 8 is the space that stood behind the caret,
    // which must stay plain.
    for (int i = 5; i < 8; ++i)
        EXPECT_TRUE(at(e, i).isBold()) << i;
    EXPECT_FALSE(at(e, 8).isBold());
    // The caret is now at 8, behind a bold letter, so this second command switches bold off for
    // the "d" that lands there.
    e.handle().apply(WFormat::plain(WFormat::Kind::bold));
    type(e, "d");
    EXPECT_FALSE(at(e, 8).isBold()) << "bold twice at a caret is off again";
}

// Compares whole attributed texts, so a key left behind or lost fails the row even where the
// letters agree.
TEST_F(EditorRules, FormattingCommands)
{
    using K = WFormat::Kind;
    const struct {
        const char *name;
        AttributedText start;
        // Start and length. The rows for styles, lists, alignment and indents use an empty range,
        // since a caret is enough to name the paragraph; those for character formatting select the
        // letters to change.
        TextSystem::Range selection;
        WFormat command;
        // A toggle takes a key away only when the whole selection has it. "ab" bold with "cd"
        // plain becomes all bold, while "abcd" all bold becomes plain. A plain line feed between
        // two bold words does not count against the whole.
        AttributedText result;
    } cases[] = {
        {"bold on a partly bold selection", text({{"ab", bold}, {"cd", p}}), {0, 4}, WFormat::plain(K::bold),
         text({{"abcd", bold}})},
        {"bold on a wholly bold one", text({{"abcd", bold}}), {0, 4}, WFormat::plain(K::bold), text({{"abcd", p}})},
        {"bold across a plain line feed counts as whole", text({{"ab", bold}, {"\n", p}, {"cd", bold}}), {0, 5},
         WFormat::plain(K::bold), text({{"ab", p}, {"\n", p}, {"cd", p}})},
        {"line feeds at the end get nothing", text({{"ab\n", p}, {"cd", p}}), {0, 3}, WFormat::plain(K::italic),
         text({{"ab", attrs({{RichKey::Block, "p"}, {RichKey::Italic, true}})}, {"\ncd", p}})},
        {"sup on subscript", text({{"x", sub}}), {0, 1}, WFormat::plain(K::sup), text({{"x", sup}})},
        {"sup on superscript", text({{"x", sup}}), {0, 1}, WFormat::plain(K::sup), text({{"x", p}})},
        {"h2 on h2 turns it off", text({{"x", h2}}), {0, 0}, WFormat::style("h2"), text({{"x", p}})},
        {"quote on a quote turns it off", text({{"x", quote}}), {0, 0}, WFormat::style("quote"), text({{"x", p}})},
        {"quote on a title", text({{"x", h1}}), {0, 0}, WFormat::style("quote"), text({{"x", quote}})},
        {"quote on a list item keeps the list", text({{"x", ul}}), {0, 0}, WFormat::style("quote"),
         text({{"x", attrs({{RichKey::Block, "ul"}, {RichKey::Quote, true}})}})},
        {"list of the kind shown ends it, keeping the alignment",
         text({{"x", attrs({{RichKey::Block, "ul"}, {RichKey::Align, "center"}})}}), {0, 0}, WFormat::list("ul"),
         text({{"x", attrs({{RichKey::Block, "p"}, {RichKey::Align, "center"}})}})},
        {"another list kind drops the alignment",
         text({{"x", attrs({{RichKey::Block, "ul"}, {RichKey::Align, "center"}})}}), {0, 0}, WFormat::list("ol"),
         text({{"x", ol}})},
        {"align left removes the key", text({{"x", attrs({{RichKey::Block, "p"}, {RichKey::Align, "right"}})}}),
         {0, 0}, WFormat::align("left"), text({{"x", p}})},
        {"indent in a list does nothing", text({{"x", ul}}), {0, 0}, WFormat::plain(K::indent), text({{"x", ul}})},
        {"indent on a heading quotes it", text({{"x", h2}}), {0, 0}, WFormat::plain(K::indent),
         text({{"x", attrs({{RichKey::Block, "h2"}, {RichKey::Quote, true}})}})},
        {"outdent in a list", text({{"x", ul}}), {0, 0}, WFormat::plain(K::outdent), text({{"x", p}})},
        {"clear keeps the paragraph", text({{"ab", attrs({{RichKey::Block, "h2"}, {RichKey::Bold, true},
                                                          {RichKey::Color, "#c0392b"}, {RichKey::Bg, "#fff59d"}})}}),
         {0, 2}, WFormat::plain(K::clear), text({{"ab", h2}})},
        {"colour twice keeps it", text({{"ab", attrs({{RichKey::Block, "p"}, {RichKey::Color, "#c0392b"}})}}),
         {0, 2}, WFormat::color("#c0392b"), text({{"ab", attrs({{RichKey::Block, "p"}, {RichKey::Color, "#c0392b"}})}})},
        {"no highlight removes it", text({{"ab", attrs({{RichKey::Block, "p"}, {RichKey::Bg, "#fff59d"}})}}), {0, 2},
         WFormat::highlight(std::nullopt), text({{"ab", p}})},
    };
    for (const auto &c : cases) {
        SceneTextEditor &e = run(c.start, c.selection, command(c.command));
        const AttributedText got = e.handle().storage().attributedText();
        // The description is added to the message because the attributes that differ would not
        // show in the letters.
        EXPECT_EQ(got, c.result) << c.name << ": " << describe(got);
    }
}

// The state describes the start of the selection, while a command weighs all of it. A half bold
// "abcd" reports bold here, yet the bold command on that same selection turns the rest bold rather
// than switching it off.
TEST_F(EditorRules, FormatStateShowsTheFirstCharacterAndParagraph)
{
    const struct {
        AttributedText start;
        TextSystem::Range selection;
        // Members not named keep the defaults of WFormatState. The two heading rows carry no
        // alignment key, yet h1 must report "center" and h2 "left": the alignment follows from the
        // style when the paragraph sets none.
        WFormatState state;
    } cases[] = {
        {text({{"ab", bold}, {"cd", p}}), {0, 4}, {.bold = true}},
        {text({{"x", h1}}), {0, 0}, {.style = "h1", .align = "center"}},
        {text({{"x", h2}}), {0, 0}, {.style = "h2", .align = "left"}},
        {text({{"x", ul}}), {0, 0}, {.list = QStringLiteral("ul")}},
        {text({{"x", quote}}), {0, 0}, {.style = "quote"}},
    };
    for (const auto &c : cases) {
        // The empty action makes `run` load and select, nothing more, so the state is that of an
        // untouched text.
        SceneTextEditor &e = run(c.start, c.selection, [](SceneTextEditor &) {});
        EXPECT_EQ(e.handle().computeFormat(), c.state) << describe(c.start);
    }
}

// A break is a centred paragraph "* * *" placed behind the paragraph with the caret, or in its
// place when that one is empty. A new plain paragraph follows it, even after a heading.
TEST_F(EditorRules, SceneBreaks)
{
    const TextAttributes centred = attrs({{RichKey::Block, "p"}, {RichKey::Align, "center"}});
    const struct {
        const char *name;
        AttributedText start;
        qsizetype caret;
        QString text;
        QString kinds;
        // The caret ends in the empty paragraph behind the break, ready for typing. In the first
        // row "one two\n" fills offsets 0 to 7 and "* * *\n" fills 8 to 13, so the caret is at 14;
        // the heading row gives 5 + 6 = 11.
        qsizetype caretAfter;
    } cases[] = {
        {"mid-paragraph keeps the paragraph whole", text({{"one two\n", p}, {"more", p}}), 3,
         "one two\n* * *\n\nmore", "p p@center p p", 14},
        {"in an empty paragraph only the break", text({{"a\n", p}, {"\n", p}, {"b", p}}), 2, "a\n* * *\n\nb",
         "p p@center p p", 8},
        {"in an empty text", AttributedText(), 0, "* * *\n", "p@center p", 6},
        {"inside a heading keeps the heading", text({{"Head", h2}}), 2, "Head\n* * *\n", "h2 p@center p", 11},
    };
    for (const auto &c : cases) {
        SceneTextEditor &e = run(c.start, {c.caret, 0}, command(WFormat::plain(WFormat::Kind::sceneBreak)));
        EXPECT_EQ(textOf(e), c.text) << c.name;
        EXPECT_EQ(kindsOf(e), c.kinds) << c.name;
        EXPECT_EQ(e.handle().storage().selectedRange().start, c.caretAfter) << c.name;
    }
    Q_UNUSED(centred)
}

TEST_F(EditorRules, UndoTakesBackOneCommandOrOneRunOfTyping)
{
    SceneTextEditor &e = run(text({{"abcd", p}}), {0, 4}, command(WFormat::plain(WFormat::Kind::bold)));
    EXPECT_TRUE(at(e, 1).isBold());
    e.handle().apply(WFormat::plain(WFormat::Kind::undo));
    EXPECT_FALSE(at(e, 1).isBold()) << "one step";
    e.handle().apply(WFormat::plain(WFormat::Kind::redo));
    EXPECT_TRUE(at(e, 1).isBold());
    // The caret is put behind the last letter first, as typing over a selection would replace it.
    // The eleven keys must then form one step, for a single Ctrl+Z has to take away all of " more
    // words".
    select(e, 4, 0);
    type(e, " more words");
    key(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(textOf(e), "abcd");
    EXPECT_TRUE(e.handle().isDirty()) << "an undo is a change to save";
}

// What the writer types after an undo goes on where the undone edit was, not
// at the start of the scene.
TEST_F(EditorRules, TypingAfterAnUndoGoesOnWhereTheEditWas)
{
    const struct {
        const char *name;
        TextSystem::Range caret;
        Action act;
        // The X shows where the caret was after the undo. A forward delete at 0 took the "t"; the
        // undo puts it back with the caret behind it, hence "tXhe lamp". After the undo of bold,
        // "the" is still selected, so the X replaces it.
        const char *text;
    } cases[] = {
        {"undo of typing at the end", {8, 0}, typing(" went"), "the lampX"},
        {"undo of typing in the middle", {3, 0}, typing(" old"), "theX lamp"},
        {"undo of a backspace", {8, 0}, keys({Qt::Key_Backspace}), "the lampX"},
        {"undo of a forward delete", {0, 0}, keys({Qt::Key_Delete}), "tXhe lamp"},
        {"undo of bold keeps the selection", {0, 3}, command(WFormat::plain(WFormat::Kind::bold)), "X lamp"},
    };
    for (const auto &c : cases) {
        SceneTextEditor &e = run(text({{"the lamp", p}}), c.caret, c.act);
        // The undo comes from the keyboard, so the caret that the view is left with is what gets
        // tested, as a writer would meet it.
        key(e, Qt::Key_Z, Qt::ControlModifier);
        type(e, "X");
        EXPECT_EQ(textOf(e), c.text) << c.name;
    }
}

TEST_F(EditorRules, Paste)
{
    // Bold and italic together, so that the one-line paste has to take over more than a single key
    // from the text it joins.
    const TextAttributes italic = attrs({{RichKey::Block, "p"}, {RichKey::Bold, true}, {RichKey::Italic, true}});
    const struct {
        const char *name;
        AttributedText start;
        TextSystem::Range selection;
        // An empty optional means that this form is not on offer. HTML that holds text wins over
        // the plain form, as the "x" in the first row shows, and HTML of nothing but white space
        // is passed over.
        std::optional<QString> html;
        // A carriage return with its line feed counts as one break: "one\r\ntwo\rthree" makes
        // three paragraphs with no empty one between them. The number of lines also decides the
        // formatting: one line takes that of the caret, several come in plain.
        std::optional<QString> plain;
        AttributedText result;
    } cases[] = {
        {"only the fragment between the markers",
         text({{"", p}}), {0, 0},
         "<html><body><p>before</p><!--StartFragment--><p><b>bold</b> and <i>it</i></p><!--EndFragment--></body></html>",
         "x", text({{"bold", bold}, {" and ", p}, {"it", attrs({{RichKey::Block, "p"}, {RichKey::Italic, true}})}})},
        {"markers in the wrong order: the whole document", text({{"", p}}), {0, 0},
         "<p>a</p><!--EndFragment--><p>b</p><!--StartFragment-->", std::nullopt, text({{"a\nb", p}})},
        {"blank HTML gives way to the plain text", text({{"", p}}), {0, 0}, " \n\r\n ", "plain",
         text({{"plain", p}})},
        {"line breaks of every kind make paragraphs", text({{"", p}}), {0, 0}, std::nullopt, "one\r\ntwo\rthree",
         text({{"one\ntwo\nthree", p}})},
        {"one line takes the typing formatting", text({{"ab", italic}}), {2, 0}, std::nullopt, "cd",
         text({{"abcd", italic}})},
        {"several lines paste plain", text({{"ab", bold}}), {2, 0}, std::nullopt, "c\nd",
         text({{"ab", bold}, {"c\nd", p}})},
        {"one line joins the heading it lands in", text({{"Head", h2}}), {2, 0}, std::nullopt, "XY",
         text({{"HeXYad", h2}})},
        {"pasting over a selection replaces it", text({{"abcdef", p}}), {1, 3}, std::nullopt, "Z",
         text({{"aZef", p}})},
        {"HTML that holds no text leaves the selection", text({{"abc", p}}), {0, 2}, "<img src='x.png'>", "",
         text({{"abc", p}})},
    };
    for (const auto &c : cases) {
        // Both forms are handed over as arguments, so these rows need no clipboard. The test with
        // browser HTML covers the way through the clipboard and Ctrl+V.
        SceneTextEditor &e = run(c.start, c.selection,
                                 [&](SceneTextEditor &ed) { ed.handle().paste(c.html, c.plain); });
        const AttributedText got = e.handle().storage().attributedText();
        EXPECT_EQ(got, c.result) << c.name << ": " << describe(got);
    }
}

TEST_F(EditorRules, BrowserHtmlOnTheClipboardPastesOnlyTextAndTheTenKeys)
{
    SceneTextEditor &e = run(text({{"", p}}), {0, 0}, [](SceneTextEditor &) {});
    // The clipboard takes ownership of the object in `setMimeData`, so it must not be deleted
    // here.
    auto *data = new QMimeData;
    data->setHtml("<html><head><style>p{font-family:Arial}</style></head><body><!--StartFragment-->"
                  "<p style=\"font-size:30px;color:#ff0000\"><span style=\"font-family:Comic Sans\">Red</span> "
                  "<strong>strong</strong></p><table><tr><td>cell</td></tr></table><img src=\"cat.png\">"
                  "<!--EndFragment--></body></html>");
    // The plain form holds the same words without formatting. If the paste took this one instead
    // of the HTML, the check for bold below would fail.
    data->setText("Red strong cell");
    QApplication::clipboard()->setMimeData(data);
    key(e, Qt::Key_V, Qt::ControlModifier);
    const AttributedText got = e.handle().storage().attributedText();
    EXPECT_TRUE(got.string().startsWith("Red strong")) << describe(got);
    EXPECT_TRUE(got.string().contains("cell"));
    // QTextDocument puts this character in the text wherever an inline image stands, so its
    // absence shows that the image was dropped.
    EXPECT_FALSE(got.string().contains(QChar(QChar::ObjectReplacementCharacter))) << "no image";
    // Offset 4 is the "s" of "strong", behind "Red ".
    EXPECT_TRUE(at(e, 4).isBold());
    // A table in a QTextDocument is a child frame of the root frame, so a document without child
    // frames has no table, though the text of its cell was kept.
    const QTextDocument &doc = e.handle().storage().document();
    EXPECT_EQ(doc.rootFrame()->childFrames().size(), 0) << "no table";

}

TEST_F(EditorRules, ListNumbersRestartAfterAnythingThatIsNotNumbered)
{
    SceneTextEditor &e = run(text({{"a\n", ol}, {"b\n", ol}, {"c\n", ol}, {"plain\n", p}, {"d\n", ol}, {"e\n", ul},
                                   {"f\n", ol}, {"\n", ol}, {"g", attrs({{RichKey::Block, "ol"}, {RichKey::Quote, true}})}}),
                             {0, 0}, [](SceneTextEditor &) {});
    QList<int> numbers;
    // The walk covers all blocks, but numbers are taken from "ol" paragraphs alone. Every
    // paragraph here has a letter or a line feed at its start, so the attributes can be read at
    // the block's position.
    for (QTextBlock b = e.handle().storage().document().begin(); b.isValid(); b = b.next()) {
        if (e.handle().storage().attributesAt(b.position()).kind() == "ol")
            numbers << KRTextView::listNumber(b);
    }
    // The items a, b, c count 1 to 3. "d" starts again at 1 after the plain paragraph and "f" does
    // so after the bulleted "e". The empty item behind "f" counts as 2, and "g" goes on with 3
    // although it is quoted.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 1, 1, 2, 3}));
}

// Where the look of the document differs from `before`: each block's format
// and each fragment's place and format, read in document order.
struct ShownFormat
{
    // The offset in the document where the block or fragment starts, so that a run which begins
    // one letter too early or late is noticed.
    int position;
    // Holds block formats and character formats alike, through their common base class.
    QTextFormat format;
};

// Gives one entry for a block and then one for each of its fragments. An empty block adds just its
// own, and the order of entries is part of what gets compared.
QList<ShownFormat> shownFormats(const QTextDocument &document)
{
    QList<ShownFormat> out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        out.append({b.position(), b.blockFormat()});
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out.append({it.fragment().position(), it.fragment().charFormat()});
    }
    return out;
}

// The measure is the editor's own full redisplay: the test says nothing about which look is right,
// only that the edit left the same one that `display` would make from the text.
TEST_F(EditorRules, EditsLeaveTheLookAWholeRedisplayWouldGive)
{
    const TextAttributes italic = attrs({{RichKey::Block, "p"}, {RichKey::Italic, true}});
    const AttributedText mixed = text({{"Head\n", h2}, {"plain ", p}, {"bold", bold}, {" then ", p},
                                       {"slanted", italic}, {"\n", p}, {"first\n", ol}, {"second\n", ol},
                                       {"said it\n", quote}, {"end", p}});
    const struct {
        const char *name;
        // Offsets into `mixed`: "bold" starts at 11, "first" at 29, "second" at 35 and the quote
        // at 42. So {20, 20} runs from the space behind "then" to the "n" of "second" and takes
        // two line feeds with it, which joins three paragraphs.
        TextSystem::Range selection;
        Action act;
    } cases[] = {
        {"typing inside a bold run", {13, 0}, typing("er")},
        {"typing at the start of a heading", {0, 0}, typing("A ")},
        {"typing after switching bold on", {11, 0}, [](SceneTextEditor &e) {
             e.handle().apply(WFormat::plain(WFormat::Kind::bold));
             type(e, "xy");
         }},
        {"backspace joins a paragraph to the heading", {5, 0}, keys({Qt::Key_Backspace})},
        {"return splits a numbered item", {33, 0}, keys({Qt::Key_Return})},
        {"deleting across paragraphs", {20, 20}, keys({Qt::Key_Delete})},
        {"two pasted lines in a quote", {48, 0}, [](SceneTextEditor &e) { e.handle().paste(std::nullopt, "a\nb"); }},
        {"one pasted line at a paragraph start", {5, 0}, [](SceneTextEditor &e) {
             e.handle().paste(std::nullopt, "lead ");
         }},
        {"undo of a run of typing", {13, 0}, [](SceneTextEditor &e) {
             type(e, "abc");
             key(e, Qt::Key_Z, Qt::ControlModifier);
         }},
    };
    for (const auto &c : cases) {
        SceneTextEditor &e = run(mixed, c.selection, c.act);
        const QTextDocument &document = e.handle().storage().document();
        // The look after the edit has to be copied out before `display` runs, because both lists
        // are read from the same document.
        const QList<ShownFormat> edited = shownFormats(document);
        e.handle().display();
        const QList<ShownFormat> redisplayed = shownFormats(document);
        // The loop reads both lists with one index, so unequal lengths end the test here rather
        // than run past the end of the shorter list.
        ASSERT_EQ(edited.size(), redisplayed.size()) << c.name;
        for (qsizetype i = 0; i < edited.size(); ++i) {
            EXPECT_EQ(edited[i].position, redisplayed[i].position) << c.name;
            EXPECT_TRUE(edited[i].format == redisplayed[i].format) << c.name << ": at " << edited[i].position;
        }
    }
}

// The view repaints only the lines an edit changed, and what lies below
// them when their paragraph's height changed; what it shows must still be
// what painting all of it shows.
TEST_F(EditorRules, RepaintingOnlyTheEditedParagraphLooksLikeRepaintingAll)
{
    // The width decides where the lines wrap, and the steps further down rely on words moving from
    // one line to another.
    m_window->resize(640, 480);
    const AttributedText start = text({{"A quote that runs over one line and on into a second one.\n", quote},
                                       {"And a second quoted paragraph.\n", quote},
                                       {"one\n", ol}, {"two\n", ol}, {"three\n", ol}, {"The end.", p}});
    SceneTextEditor &e = run(start, {62, 0}, [](SceneTextEditor &) {});
    QWidget *window = m_window.get();
    // Reads back what the screen really shows, so an area that was not repainted after an edit
    // still has its old pixels here.
    const auto onScreen = [&] { return window->screen()->grabWindow(window->winId()).toImage(); };
    // Renders the whole window anew into an image, which gives the picture that the partial
    // repaints have to match.
    const auto freshlyPainted = [&] { return window->grab().toImage(); };
    // Some platforms give no picture of the window. That says nothing about the editor, so the
    // test is skipped instead of failed. The window is already open by now, since `run` came
    // first.
    if (onScreen().isNull())
        GTEST_SKIP() << "this platform cannot read back the window";
    const auto shownAsPaintedWhole = [&](const char *name, const Action &act) {
        // Lets screen and full painting agree before the step, so that a difference afterwards
        // comes from the step. The step goes ahead after two seconds in either case.
        QTest::qWaitFor([&] { return onScreen() == freshlyPainted(); }, 2000);
        act(e);
        // Painting the window afresh to look at it paints all of it on the
        // screen too: the step's own paints, those of the height it took
        // after it among them, land before the first look.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
            // Update requests are posted events; sending them at once gets the partial repaints
            // done instead of leaving them for a later turn.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
        EXPECT_TRUE(onScreen() == freshlyPainted()) << name;
    };
    const struct {
        const char *name;
        // The steps build on one another, so the offsets count the edits before them. "two" starts
        // at 93; five letters of "very " move it to 98, and 101 is its end. Return at 100 then
        // splits "twos", Backspace at 101 joins it again, and the very end is 111 + 5 + 1 = 117.
        // Moving a row shifts the ones after it.
        TextSystem::Range caret;
        Action act;
    } steps[] = {
        {"typing in the second quoted paragraph", {62, 0}, typing("very ")},
        {"typing in a numbered item", {101, 0}, typing("s")},
        {"return in a numbered item", {100, 0}, keys({Qt::Key_Return})},
        {"backspace back out of it", {101, 0}, keys({Qt::Key_Backspace})},
        {"typing at the very end", {117, 0}, typing("!")},
        {"the first item made plain renumbers the rest", {95, 0}, command(WFormat::list("ol"))},
    };
    for (const auto &step : steps) {
        shownAsPaintedWhole(step.name, [&](SceneTextEditor &) {
            // The selection is set inside the step, so the repainting of the caret's old and new
            // place is checked along with the edit.
            select(e, step.caret.start, step.caret.length);
            step.act(e);
        });
    }

    // Lines of a long paragraph: those after an edit shift or stay, a
    // paragraph of another height moves those below it.
    load(e, text({{"The harbour lay quiet under the winter lamps while the letters crossed the sea, and she "
                   "remembered nothing of the evening except the bell that rang twice over the water and the "
                   "long walk home along the wall where the gulls slept in rows along the stones.\n",
                   p},
                  {QStringLiteral("1234 5678 90 ").repeated(8) + QStringLiteral("\u05d0\n"), p},
                  {"A short one at the end.", p}}));
    // The caret at the start of `words`, or `words` selected.
    const auto at = [](const QString &words, bool selected, const Action &act) -> Action {
        return [=](SceneTextEditor &e) {
            // The words are looked up when the step runs, not when the table is built, so earlier
            // steps may move them. The first match is used, and the words must be in the text at
            // that moment.
            select(e, textOf(e).indexOf(words), selected ? words.size() : 0);
            act(e);
        };
    };
    // Eight of these take " bright " out of "wonderfully bright ", which leaves "wonderfully"
    // joined to "winter". Forty-one take back exactly the sentence about the tide, so that the
    // line it added goes away again.
    const auto backspaces = [](int count) -> Action {
        return [=](SceneTextEditor &e) {
            for (int i = 0; i < count; ++i)
                key(e, Qt::Key_Backspace);
        };
    };
    // These steps also follow one another: the word typed over in a late step is the "teh" put in
    // by the one before it. In the last step digits have no direction of their own, so the Hebrew
    // letter makes the paragraph read from right to left until an "a" typed in front of it turns
    // every line around.
    const struct {
        const char *name;
        Action act;
    } lines[] = {
        {"a word pushed onto the next line", at("winter", false, typing("wonderfully bright "))},
        {"words pulled back up a line", at("winter", false, backspaces(8))},
        {"a new last line", at("\n1234", false, typing(" And then the tide came in over the sand."))},
        {"the last line gone again", at("\n1234", false, backspaces(41))},
        {"a word made bold in the middle", at("bell", true, command(WFormat::plain(WFormat::Kind::bold)))},
        {"typing over words on two lines", at("the bell that rang twice over the water and the long walk", true,
                                             typing("a cry"))},
        {"a misspelt word underlined", at("evening", false, [](SceneTextEditor &e) {
             type(e, "teh ");
             // The check runs within the step, so the new underline must reach the screen by the
             // repaint it asks for itself.
             e.textView()->spelling().checkNow();
         })},
        {"its underline gone", at("teh", true, [](SceneTextEditor &e) {
             type(e, "the");
             e.textView()->spelling().checkNow();
         })},
        {"a paragraph of digits read left to right", at(QStringLiteral("\u05d0"), false, typing("a"))},
    };
    for (const auto &step : lines)
        shownAsPaintedWhole(step.name, step.act);
}

TEST_F(EditorRules, TypewriterScrollingHoldsTheCaretLineNearTheMiddle)
{
    m_window->resize(640, 600);
    SceneTextEditor &e = run(text({{QString("line\n").repeated(120), p}}), {0, 0}, [](SceneTextEditor &) {});
    QScrollBar *bar = m_window->verticalScrollBar();
    // The middle of the caret's line measured from the top of the visible part: its place on the
    // page less the distance scrolled.
    const auto centre = [&] {
        const QRectF line = e.textView()->mapRectToPage(e.handle().caretLine());
        return line.center().y() - bar->value();
    };
    const qreal visible = m_window->viewport()->height();

    Settings settings = m_store->settings();
    settings.typewriter = true;
    m_store->setSettings(settings);
    select(e, 400, 0);
    key(e, Qt::Key_Return);
    // Waits until the line has come to rest within two pixels of the goal. The result is not used,
    // because the check that follows reports the place really reached.
    QTest::qWaitFor([&] { return std::abs(centre() - 0.45 * visible) <= 2; }, 2000);
    EXPECT_NEAR(centre(), 0.45 * visible, 2) << "typewriter scrolling";

    settings.typewriter = false;
    m_store->setSettings(settings);
    // Taken after the setting is off and before the key, so that the comparison covers the Up key
    // alone. The line above one at 45 % of the height is still well inside the page.
    const int before = bar->value();
    key(e, Qt::Key_Up);
    ASSERT_TRUE(test::runPast(10));
    EXPECT_EQ(bar->value(), before) << "a line well inside the page does not scroll";
    bar->setValue(0);
    select(e, 200, 0);
    ASSERT_TRUE(test::runPast(10));
    EXPECT_EQ(bar->value(), 0) << "a caret put there by the mouse or a command does not scroll";
    key(e, Qt::Key_Left);
    QTest::qWaitFor([&] { return std::abs(centre() - 0.4 * visible) <= 2; }, 2000);
    // Without typewriter scrolling the goal is 40 % of the height, not the 45 % used with it.
    EXPECT_NEAR(centre(), 0.4 * visible, 2) << "a line off the page is brought to 40 %";
}

// After a paste, an undo and a redo the page follows the caret as it does
// after a key, however long the text laid out in between: no key is needed
// to bring the caret into view.
TEST_F(EditorRules, ThePageFollowsTheCaretAfterABigPasteAnUndoAndARedo)
{
    m_window->resize(640, 600);
    SceneTextEditor &e = run(text({{QStringLiteral("Before the paste."), p}}), {17, 0}, [](SceneTextEditor &) {});
    QScrollBar *bar = m_window->verticalScrollBar();
    // Asks for the whole line, top and bottom, within the visible part; a line cut off at an edge
    // does not count as shown.
    const auto caretShows = [&] {
        const QRectF line =
            e.textView()->mapRectToPage(e.handle().caretLine().translated(e.textView()->textContainerOrigin()));
        return line.top() >= bar->value() && line.bottom() <= bar->value() + m_window->viewport()->height();
    };
    // 15,000 words in 150 paragraphs.
    QApplication::clipboard()->setText((QStringLiteral("word ").repeated(99) + QStringLiteral("word\n")).repeated(150));
    const struct
    {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        // A pasted paragraph has 99 × 5 + 5 = 500 characters with its line feed, so 150 of them
        // put the caret at 17 + 75,000 = 75,017. The 17 is the length of "Before the paste.",
        // where the undo has to return to.
        qsizetype caret;
    } steps[] = {
        {"paste", Qt::ControlModifier, 17 + 150 * 500},
        {"undo", Qt::ControlModifier, 17},
        {"redo", Qt::ControlModifier | Qt::ShiftModifier, 17 + 150 * 500},
    };
    for (const auto &step : steps) {
        // The name is made a std::string for the comparison, since two `const char *` would be
        // compared by address.
        key(e, std::string(step.name) == "paste" ? Qt::Key_V : Qt::Key_Z, step.modifiers);
        // The caret has to be right as soon as the key is done; only the scrolling gets time, as
        // it may have to wait for the layout.
        EXPECT_EQ(e.handle().storage().selectedRange().start, step.caret) << step.name;
        EXPECT_TRUE(QTest::qWaitFor(caretShows, 5000)) << "the caret out of sight after the " << step.name;
    }
}

TEST_F(EditorRules, MisspeltWordsAreUnderlinedAndTheMenuSuggests)
{
    if (!SpellChecker::shared().useLanguage("en_US"))
        GTEST_SKIP() << "no English dictionary installed";
    SceneTextEditor &e = run(AttributedText(), {0, 0}, typing("I saw teh cat and the dog"));
    // Runs the check at once, so the marks can be read without waiting for it to come by itself.
    e.textView()->spelling().checkNow();
    // Offset 7 is the "e" of "teh", which fills 6 to 8; offset 19 is the "h" of "the".
    EXPECT_TRUE(e.textView()->spelling().isMarked(7)) << "teh";
    EXPECT_FALSE(e.textView()->spelling().isMarked(19)) << "the";
    // Has the typed text written out before the scene is read, so the two checks below see what
    // would be saved: the words as typed and no HTML, the underline being no part of the
    // formatting.
    WriteController::shared().flushAll();
    EXPECT_EQ(scene("s1").text, "I saw teh cat and the dog") << "checking changes no text";
    EXPECT_FALSE(scene("s1").html) << "nor adds formatting";

    // A point inside the misspelt word is needed, because the suggestions in the menu depend on
    // the word under it.
    const QRectF word = e.handle().storage().caretRect(7);
    std::unique_ptr<QMenu> menu(e.textView()->contextMenuAt(word.center().toPoint()));
    QStringList titles;
    for (QAction *a : menu->actions())
        titles << a->text();
    EXPECT_TRUE(titles.contains("the")) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains("Add to Dictionary"));
    for (QAction *a : menu->actions()) {
        if (a->text() == "the") {
            a->trigger();
            // The search ends with the first match, since the action has already changed the text
            // that the menu was made for.
            break;
        }
    }
    EXPECT_EQ(textOf(e), "I saw the cat and the dog");
}

// A manuscript pasted without line breaks is one paragraph, held in pieces.
// Keys typed in its middle, each followed by the spell check, lay out their
// piece once a key, for the key itself: the underlines move with
// their words, and the check reads only the words around the change. A word
// misspelt there is underlined, and those before and after it stay so.
TEST_F(EditorRules, KeysInALongParagraphLayItOutOnceEachAndKeepItsUnderlines)
{
    if (!SpellChecker::shared().useLanguage("en_US"))
        GTEST_SKIP() << "no English dictionary installed";
    // The sentence is 60 characters long with its space, so `words` has 59,999 after trimming,
    // with no misspelt word among them.
    const QString words =
        QStringLiteral("the quiet lamp she remembered nothing of winter and letters ").repeated(1000).trimmed();
    const QString head = QStringLiteral("teh ") + words;
    // One "teh" stands at the very start and one just before the last word, with the caret at the
    // end of `head`, in the middle of the paragraph. The edit happens far from both marks, which
    // must outlast it.
    SceneTextEditor &e = run(AttributedText(head + QLatin1Char(' ') + words + QStringLiteral(" teh end"), p),
                             {head.size(), 0}, [](SceneTextEditor &) {});
    SpellMarks &marks = e.textView()->spelling();
    marks.checkNow();
    ASSERT_TRUE(marks.isMarked(1));
    const auto typeChecked = [&](const QString &keys) {
        for (const QChar c : keys) {
            QTest::keyClick(e.textView(), c.toLatin1());
            marks.checkNow();
        }
    };
    // Set up after the first check, so it counts just the layouts caused by the keys. The
    // document's layout sends this signal when an area has to be drawn again.
    QSignalSpy layouts(e.textView()->document()->documentLayout(), &QAbstractTextDocumentLayout::update);
    // Every word on the way is a word: no underline comes or goes.
    typeChecked(QStringLiteral(" and"));
    // Four keys and four layouts: the check after each key added none.
    EXPECT_EQ(layouts.size(), 4);

    typeChecked(QStringLiteral(" teh"));
    EXPECT_EQ(textOf(e).mid(head.size(), 8), " and teh");
    EXPECT_TRUE(marks.isMarked(1)) << "the first word";
    // " and teh" begins at the end of `head`, so offset 6 from there is the "e" of "teh" and
    // offset 2 the "n" of "and".
    EXPECT_TRUE(marks.isMarked(int(head.size()) + 6)) << "the word typed";
    EXPECT_FALSE(marks.isMarked(int(head.size()) + 2)) << "and, typed before it";
    // Counted from the end, as the eight typed letters moved it: the text ends in " teh end",
    // where the fifth character from the end is the "h".
    EXPECT_TRUE(marks.isMarked(int(textOf(e).size()) - 5)) << "the last but one word, moved on by the typing";
    EXPECT_FALSE(marks.isMarked(int(textOf(e).size()) - 8)) << "letters, before it";
}

// A long scene is laid out where it is looked at, the rest of its height
// reckoned. A key lays out its own paragraph again and nothing else: the text
// after it keeps its reckoned height, and the height moves only as the
// paragraph's own does. Moved by a pixel every other key, it resized the view
// and drew all of it again.
TEST_F(EditorRules, KeysTypedWhileALongSceneIsLaidOutLeaveItsHeightAlone)
{
    const QString paragraph = QStringLiteral("The lamp went out before dawn and nobody came. ").repeated(12) + '\n';
    SceneTextEditor &e = run(AttributedText(paragraph.repeated(2000), p), {paragraph.size() * 3, 0},
                             [](SceneTextEditor &) {});
    const QTextDocument &document = *e.textView()->document();
    // The test would show nothing if the whole scene were laid out already, so it stops here in
    // that case.
    ASSERT_FALSE(DocumentTextSystem::isLaidOut(document.lastBlock())) << "the end is not looked at";
    // A set, so a height taken twice counts once. It starts with the height before the first key.
    std::set<int> heights{e.height()};
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(e.textView(), Qt::Key_A);
        // Delivers what the key posted, such as a request to resize, so that a height taken only
        // for a moment is also recorded.
        QCoreApplication::sendPostedEvents();
        heights.insert(e.height());
    }
    EXPECT_FALSE(DocumentTextSystem::isLaidOut(document.lastBlock())) << "the keys laid out their own paragraph alone";
    EXPECT_GE(e.height(), document.size().height()) << "the view reaches the last line";
    // Twelve letters can push the paragraph onto one more line at most. That allows two heights,
    // the one before and the one after; a third would mean that something else moved.
    EXPECT_LE(heights.size(), 2u) << "heights taken by the view";
}

// Three clicks select a paragraph: a long one, held in pieces, is selected
// whole from any of them, and copied as the one paragraph it is.
TEST_F(EditorRules, AThirdClickSelectsAWholeLongParagraph)
{
    const QString paragraph = QStringLiteral("The lamp went out before dawn. ").repeated(2000).trimmed();
    SceneTextEditor &e = run(AttributedText(paragraph + QStringLiteral("\nThe next one."), p), {0, 0},
                             [](SceneTextEditor &) {});
    QWidget *viewport = e.textView()->viewport();
    // Forty characters before the end, so the clicks fall in a late piece and the selection has to
    // reach back over the pieces before it.
    const QPoint late = e.handle().storage().caretRect(paragraph.size() - 40).center().toPoint();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, late);
    // The third click of the series, at the same point as the double click before it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, late);
    // The one character beyond the paragraph is its line feed, which is why the copied text ends
    // in one as well. No other line feed may show up where two pieces meet.
    EXPECT_EQ(e.handle().storage().selectedRange(), (TextSystem::Range{0, paragraph.size() + 1}));
    e.textView()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), paragraph + QLatin1Char('\n'));
}

// A long paragraph is held in pieces, the break between two standing for a
// space, and the breaks follow the lines: a line that starts a piece looks like
// any other. Keys pressed at a break give the text the same keys give at the
// same place of a short paragraph of the same words, whether the breaks
// followed the lines between the keys or not (the pauses). Return then
// Backspace at a piece's first line gave the line feed back as a space and took
// the space away: the paragraph was split where the break was.
TEST_F(EditorRules, KeysAtTheBreaksOfALongParagraphGiveWhatTheyGiveInAShortOne)
{
    // Words of no sentence: the cuts fall between any two words.
    static const QStringList words = QStringLiteral("the night was long and the sea kept its own counsel while she "
                                                    "wrote of harbour lights")
                                         .split(QLatin1Char(' '));
    // A fixed seed gives the same words on every run, so a failure can be repeated.
    QRandomGenerator pick(7);
    QString paragraph;
    // Long enough to be held in three pieces or more, as the loop further down needs a second and
    // a third.
    while (paragraph.size() < 19'000)
        paragraph += words[pick.bounded(int(words.size()))] + QLatin1Char(' ');
    const AttributedText longParagraph(paragraph.trimmed(), p);

    const Action ret = keys({Qt::Key_Return});
    const Action back = keys({Qt::Key_Backspace});
    const Action del = keys({Qt::Key_Delete});
    const Action wordBack = keys({Qt::Key_Backspace}, Qt::ControlModifier);
    const Action wordDel = keys({Qt::Key_Delete}, Qt::ControlModifier);
    const Action undo = keys({Qt::Key_Z}, Qt::ControlModifier);
    const Action redo = keys({Qt::Key_Z}, Qt::ControlModifier | Qt::ShiftModifier);
    // A pause after a change, in which the breaks follow the lines: the
    // short paragraph, of one block, has none to follow.
    const Action pause;
    // Waits out the pause; no break moves while there are undone steps to redo.
    const auto settle = [](SceneTextEditor &e) {
        DocumentTextSystem &storage = e.handle().storage();
        // An ASSERT inside this lambda leaves the lambda alone: a wait that runs out is recorded
        // as a failure, but the row goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !storage.hasJoinsToPlace() || storage.canRedo(); }, 10000));
    };
    const auto paste = [](const QString &plain) {
        return [plain](SceneTextEditor &e) {
            // The clipboard is filled when the step runs, so the long and the short paragraph both
            // get this text, whatever was copied before.
            QApplication::clipboard()->setText(plain);
            key(e, Qt::Key_V, Qt::ControlModifier);
        };
    };
    const struct {
        const char *name;
        // With 0 the caret is in front of the first letter of the piece; with -1 it is in front of
        // the break itself, which stands for a space, and so behind the last word of the line
        // before.
        int caret; // from the start of the line after the break
        QList<Action> keys;
    } rows[] = {
        {"return, backspace", 0, {ret, back}},
        {"return, a pause, backspace, typing", 0, {ret, pause, back, typing("MARKB")}},
        {"two returns, a pause, two backspaces", 0, {ret, ret, pause, back, back}},
        {"return at the end of the line before, delete", -1, {ret, del}},
        {"return at the end of the line before, a pause, delete", -1, {ret, pause, del}},
        {"return at the end of the line before, a pause, backspace", -1, {ret, pause, back}},
        {"backspace takes the space, typing", 0, {back, typing("X")}},
        {"delete at the end of the line before takes the space", -1, {del}},
        {"ctrl+backspace at the line's start", 0, {wordBack}},
        {"ctrl+backspace in the line's first word", 2, {wordBack}},
        {"ctrl+delete at the end of the line before", -1, {wordDel}},
        {"ctrl+delete in the last word of the line before", -2, {wordDel}},
        {"typing at the line's start", 0, {typing("and so ")}},
        {"typing at the end of the line before", -1, {typing(" and so")}},
        {"a paste of two paragraphs", 0, {paste("one\ntwo ")}},
        {"backspace, a pause, undo, redo", 0, {back, pause, undo, redo}},
        {"return, a pause, undo, a pause, redo, undo", 0, {ret, pause, undo, pause, redo, undo}},
    };
    // The short paragraph: the words around the break.
    constexpr int around = 400;
    // The block with number 1 is the second piece, so this tries the first break and then the one
    // between two later pieces.
    for (int piece = 1; piece <= 2; ++piece) {
        for (const auto &row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << ", at break " << piece);
            // Loads the long paragraph afresh for the row and waits until the breaks lie where the
            // lines start, since the place of the break is read right after this.
            SceneTextEditor &e = run(longParagraph, {0, 0}, settle);
            const QTextBlock after = e.handle().storage().document().findBlockByNumber(piece);
            ASSERT_TRUE(RichTextDocument::continuesParagraph(after)) << "the paragraph is held in pieces";
            // Kept as a number because the keys, the pauses and the next load all change the
            // blocks of the document.
            const int start = after.position();
            select(e, start + row.caret, 0);
            // An empty Action in a row stands for a pause. It has to be told apart here, as
            // calling an empty std::function throws an exception.
            for (const Action &act : row.keys)
                act ? act(e) : settle(e);
            // Must be taken now: the short paragraph is loaded into this same editor, and `e`
            // shows that one afterwards.
            const AttributedText got = e.handle().storage().attributedText();

            const qsizetype from = start - around;
            // Cuts out 400 characters on either side of the break, so offset 400 of the short
            // paragraph is the same place as `start` in the long one. The keys of a row must not
            // reach beyond this stretch.
            const AttributedText shortParagraph = longParagraph.mid(from, 2 * around);
            const AttributedText shortResult = run(shortParagraph, {around + row.caret, 0}, [&](SceneTextEditor &s) {
                for (const Action &act : row.keys) {
                    if (act)
                        act(s);
                }
            }).handle().storage().attributedText();
            AttributedText expected = longParagraph;
            // The stretch gives way to whatever the short paragraph became, which may have another
            // length: 799 characters after a single Delete, 807 after typing "and so ". The rest
            // of the long paragraph has to be unchanged.
            expected.replace(from, 2 * around, shortResult);
            EXPECT_TRUE(got == expected) << "around the break: " << describe(got.mid(from, shortResult.length()))
                                         << "\nin the short paragraph: " << describe(shortResult);
        }
    }
}

// Keys typed before a misspelt word move its underline with it, and lay out
// their own paragraph alone: the paragraph after it keeps its layout and is
// not drawn again. A check that then finds a new misspelt word lays nothing
// out: the underline is drawn over the text already laid out.
TEST_F(EditorRules, UnderlinesMoveWithTheirWordsAndLayNothingOutOfTheirOwn)
{
    if (!SpellChecker::shared().useLanguage("en_US"))
        GTEST_SKIP() << "no English dictionary installed";
    SceneTextEditor &e = run(AttributedText(QStringLiteral("I saw teh cat by the sea\nThe next paragraph waits below.\n"), p),
                             {2, 0}, [](SceneTextEditor &) {});
    SpellMarks &marks = e.textView()->spelling();
    marks.checkNow();
    ASSERT_TRUE(marks.isMarked(7));
    QTextDocument &document = *e.textView()->document();
    // Where the second paragraph starts, noted before the key, as the lower limit for what the key
    // may draw again.
    const qreal nextTop = document.documentLayout()->blockBoundingRect(document.findBlockByNumber(1)).top();
    QSignalSpy layouts(document.documentLayout(), &QAbstractTextDocumentLayout::update);

    type(e, QStringLiteral("x"));
    EXPECT_EQ(textOf(e).left(8), "I xsaw t");
    // Ends the test if the count is wrong, since the next line reads the first signal's rectangle.
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_LE(layouts.at(0).at(0).toRectF().bottom(), nextTop) << "the paragraph below laid out again";
    // "teh" was at 6 to 8 and is now at 7 to 9, so its mark must cover 8 and must not stay behind
    // on 6, now the space before it.
    EXPECT_TRUE(marks.isMarked(8)) << "teh, moved on by the key";
    EXPECT_FALSE(marks.isMarked(6)) << "the space before it";

    marks.checkNow();
    EXPECT_TRUE(marks.isMarked(3)) << "xsaw, misspelt by the key";
    // The count is still that of the key: the check marked "xsaw" without another layout.
    EXPECT_EQ(layouts.size(), 1) << "the check laid the paragraph out";
}

// The underline is drawn in the view: a red wave under the misspelt word's
// letters, none under a word spelt right.
TEST_F(EditorRules, MisspeltWordsShowARedWaveUnderThem)
{
    if (!SpellChecker::shared().useLanguage("en_US"))
        GTEST_SKIP() << "no English dictionary installed";
    SceneTextEditor &e = run(AttributedText(QStringLiteral("I saw teh cat"), p), {0, 0}, [](SceneTextEditor &) {});
    e.textView()->spelling().checkNow();
    DocumentTextSystem &text = e.handle().storage();
    // Counts the red pixels from the top to the bottom of the line between two caret places. It
    // starts one pixel in, and `to` is the offset behind the word's last letter: 6 and 9 for
    // "teh", 2 and 5 for "saw".
    const auto redUnder = [&](qsizetype from, qsizetype to) {
        const QImage shot = e.textView()->viewport()->grab().toImage();
        const QRectF first = text.caretRect(from);
        const QRectF line = text.lineFragmentRect(from);
        int red = 0;
        for (int x = int(first.left()) + 1; x < int(text.caretRect(to).left()); ++x)
            for (int y = int(first.top()); y < int(line.bottom()) && y < shot.height(); ++y) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel counts when its red is above 150 and more than 60 over both green and
                // blue, so black letters and their grey edges do not. The comparison gives true or
                // false, which adds 1 or 0.
                red += c.red() > 150 && c.red() > c.green() + 60 && c.red() > c.blue() + 60;
            }
        return red;
    };
    // Waits for the wave to be painted. This comes before the check of "saw", as a picture taken
    // too early would show no red there in any case.
    EXPECT_TRUE(QTest::qWaitFor([&] { return redUnder(6, 9) > 3; }, 5000)) << "teh";
    EXPECT_EQ(redUnder(2, 5), 0) << "saw";
}

} // namespace
} // namespace ink::test

namespace ink::test {
namespace {

// Has no expectations of its own: it saves one picture for each look, with the formats side by
// side, to be judged by eye.
TEST_F(EditorRules, ScreenshotOfEveryFormattingInLightAndDark)
{
    const TextAttributes red = attrs({{RichKey::Block, "p"}, {RichKey::Color, "#c0392b"}});
    const TextAttributes marked = attrs({{RichKey::Block, "p"}, {RichKey::Bg, "#fff59d"}});
    const TextAttributes italic = attrs({{RichKey::Block, "p"}, {RichKey::Italic, true}});
    const TextAttributes under = attrs({{RichKey::Block, "p"}, {RichKey::Underline, true}});
    const TextAttributes struck = attrs({{RichKey::Block, "p"}, {RichKey::Strike, true}});
    const TextAttributes centred = attrs({{RichKey::Block, "p"}, {RichKey::Align, "center"}});
    // Uses the headings, lists, quote, scene break and character formats together. "Teh" is
    // misspelt so that an underline can show as well.
    const AttributedText sample = text({
        {"The Lighthouse\n", h1},
        {"Chapter One\n", h2},
        {"Arrival\n", attrs({{RichKey::Block, "h3"}})},
        {"She came by the ", p}, {"last", bold}, {" ferry, ", p}, {"tired", italic}, {" and ", p},
        {"soaked", under}, {", with a ", p}, {"red", red}, {" scarf and a ", p}, {"marked", marked},
        {" note. Teh ", p}, {"wrong", struck}, {" word stays.", p}, {"2", sup}, {"\n", p},
        {"Bring the lamp\n", ul}, {"Find the key\n", ul},
        {"First\n", ol}, {"Second\n", ol}, {"Third\n", ol},
        {"The sea does not forgive, but it forgets.\n", quote},
        {"* * *\n", centred},
        {"After the break the story goes on.", p},
    });
    SceneTextEditor &e = run(sample, {0, 0}, [](SceneTextEditor &) {});
    m_window->resize(720, 760);
    for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // The look is set before the palette is made, because `current().paper` is read from the
        // theme in force at that moment.
        ThemeContext::shared().setLook(look);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, ThemeContext::current().paper);
        m_window->setPalette(palette);
        m_window->viewport()->setPalette(palette);
        // Makes the viewport paint its background from the palette, so that the page around the
        // editor takes the paper colour too.
        m_window->viewport()->setAutoFillBackground(true);
        e.textView()->spelling().checkNow();
        // Gives the window time to repaint in the new look before the picture is taken.
        QTest::qWait(30);
        test::saveScreenshot(m_window.get(), QStringLiteral("scene_editor_") + look);
    }
    // The theme is shared by the whole process, so without this the tests that run afterwards
    // would be in the dark look.
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

} // namespace
} // namespace ink::test

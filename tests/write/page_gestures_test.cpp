// The gestures a writer knows from any text box, played with real keys, clicks,
// drags and wheel turns on the scene's page and on a stock QTextEdit that
// holds the same text at the same width and height: the caret lands in the
// same place, the same text is selected, and the caret's line shows, or not,
// alike. Where the page answers otherwise on purpose, its row says why, and
// what the page gives instead is checked there.

#include "editor/editor_handle.h"
#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "editor/write_controller.h"
#include "store/manuscript_fixture.h"
#include "store/store_fixture.h"
#include "write/scene_block.h"
#include "write/write_manuscript.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>
#include <functional>

#include "support/run_past.h"

using namespace ink;

namespace {

// The pointer moved with the button held. What scrolls on under a held
// button looks where the pointer is on the screen.
void moveHeld(QWidget *to, QPoint local)
{
    QCursor::setPos(to->mapToGlobal(local));
    QTest::mouseMove(to, local);
}

// The wheel turned `clicks` clicks over the middle of `shown`: down the text
// for a positive number.
void turnWheel(QWidget *shown, int clicks)
{
    const QPoint at = shown->rect().center();
    for (int i = 0; i < std::abs(clicks); ++i) {
        QWheelEvent turn(at, shown->mapToGlobal(at), QPoint(), QPoint(0, clicks > 0 ? -120 : 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(shown, &turn);
    }
}

// Where a gesture is played and what the writer then has: the scene's page,
// or the stock text box.
class Side
{
public:
    virtual ~Side() = default;
    // The view that holds the caret and the text.
    virtual QTextEdit &text() = 0;
    // The part of the text that shows, in the text's coordinates.
    virtual QRect shown() = 0;
    virtual void key(Qt::Key key, Qt::KeyboardModifiers modifiers) = 0;
    // A mouse event at a point of the text, to what stands there on screen,
    // or, with the button held, to what took the press.
    virtual void mouse(QEvent::Type type, QPoint inText, Qt::KeyboardModifiers modifiers) = 0;
    // The wheel turned `clicks` clicks: down the text for a positive number.
    virtual void wheel(int clicks) = 0;
    // Whatever the last gesture set going has run its course.
    virtual void settle() = 0;

    void keys(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {})
    {
        for (int i = 0; i < times; ++i)
            this->key(key, modifiers);
        settle();
    }
    void click(QPoint inText, Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseButtonPress, inText, modifiers);
        mouse(QEvent::MouseButtonRelease, inText, modifiers);
        settle();
    }
    // The wheel turned a click at a time, `clicks` clicks at most, until the
    // caret's line no longer shows: a short text may show it throughout.
    void wheelAway(int clicks)
    {
        for (int i = 0; i < std::abs(clicks) && caretLineShows(); ++i)
            wheel(clicks > 0 ? 1 : -1);
    }
    void doubleClick(QPoint inText)
    {
        click(inText);
        mouse(QEvent::MouseButtonDblClick, inText, {});
        mouse(QEvent::MouseButtonRelease, inText, {});
        settle();
    }
    // The button pressed at `from` and held at `to`, past an edge of what
    // shows, long enough for the text to scroll on, then let go there. The
    // pointer stays where it was held on the screen while the text scrolls
    // under it: `to` is a point of the text as it showed at the press.
    void drag(QPoint from, QPoint to)
    {
        const QPoint pressedOver = shown().topLeft();
        const auto held = [&](QPoint at) { return at - pressedOver + shown().topLeft(); };
        mouse(QEvent::MouseButtonPress, from, {});
        mouse(QEvent::MouseMove, (from + to) / 2, {});
        mouse(QEvent::MouseMove, to, {});
        ASSERT_TRUE(ink::test::runPast(1000));
        mouse(QEvent::MouseMove, held(to + QPoint(0, to.y() > from.y() ? 1 : -1)), {});
        ASSERT_TRUE(ink::test::runPast(200));
        mouse(QEvent::MouseButtonRelease, held(to), {});
        settle();
    }

    // ---- Places in the text, as both lay it out alike

    QTextCursor at(int position)
    {
        QTextCursor cursor(text().document());
        cursor.setPosition(position);
        return cursor;
    }
    // The caret's line at a position, in the text's coordinates (a text box
    // scrolls its viewport over them).
    QRect lineOf(const QTextCursor &cursor) { return text().cursorRect(cursor).translated(0, text().verticalScrollBar()->value()); }
    QRect lineOf(int position) { return lineOf(at(position)); }
    QRect caretLine() { return lineOf(text().textCursor()); }
    int length() { return text().document()->characterCount() - 1; }
    int caret() { return text().textCursor().position(); }
    // A position `lines` lines below (above, when negative) `position`, at
    // the start of its line.
    int linesFrom(int position, int lines)
    {
        QTextCursor cursor = at(position);
        cursor.movePosition(lines > 0 ? QTextCursor::Down : QTextCursor::Up, QTextCursor::MoveAnchor, std::abs(lines));
        cursor.movePosition(QTextCursor::StartOfLine);
        return cursor.position();
    }
    // The start of the second line of the first paragraph that wraps.
    int wrappedSecondLine()
    {
        for (QTextBlock block = text().document()->begin(); block.isValid(); block = block.next()) {
            text().cursorRect(at(block.position()));
            if (block.layout()->lineCount() > 1)
                return block.position() + block.layout()->lineAt(1).textStart();
        }
        return 0;
    }
    int width() { return text().viewport()->width(); }
    int textHeight() { return int(text().document()->size().height()); }
    // Whether the caret has gone at least as far as `edge` (text
    // coordinates), downwards or upwards, or to the text's last or first
    // line before it.
    bool caretReaches(int edge, int direction)
    {
        const QRect line = caretLine();
        if (direction > 0)
            return line.top() >= edge || line.top() == lineOf(length()).top();
        return line.bottom() <= edge || line.top() == lineOf(0).top();
    }
    QString describe()
    {
        const QRect line = caretLine();
        const QRect view = shown();
        return QStringLiteral("caret %1 (anchor %2) on the line at %3..%4, showing %5..%6 of %7")
            .arg(caret())
            .arg(text().textCursor().anchor())
            .arg(line.top())
            .arg(line.bottom())
            .arg(view.top())
            .arg(view.bottom())
            .arg(textHeight());
    }
    bool caretLineShows()
    {
        const QRect line = caretLine();
        const QRect view = shown();
        return line.top() >= view.top() && line.bottom() <= view.bottom();
    }
};

// The scene's page: the real manuscript page on the real Store.
class PageSide final : public Side
{
public:
    PageSide(WriteManuscript &page, KRTextView &view) : m_page(page), m_view(view) {}
    QTextEdit &text() override { return m_view; }
    QRect shown() override
    {
        const QPoint top = m_view.viewport()->mapFrom(m_page.viewport(), QPoint(0, 0));
        return QRect(top, m_page.viewport()->size());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) override
    {
        QTest::keyClick(m_page.windowHandle(), key, modifiers);
    }
    void mouse(QEvent::Type type, QPoint inText, Qt::KeyboardModifiers modifiers) override
    {
        const QPoint onPage = m_view.viewport()->mapTo(m_page.viewport(), inText);
        if (type == QEvent::MouseButtonPress || !m_pressed) {
            QWidget *under = m_page.viewport()->childAt(onPage);
            m_pressed = under ? under : m_page.viewport();
        }
        QWidget *to = m_pressed;
        const QPoint local = to->mapFrom(m_page.viewport(), onPage);
        switch (type) {
        case QEvent::MouseButtonPress: QTest::mousePress(to, Qt::LeftButton, modifiers, local); break;
        case QEvent::MouseButtonRelease:
            QTest::mouseRelease(to, Qt::LeftButton, modifiers, local);
            m_pressed = nullptr;
            break;
        case QEvent::MouseButtonDblClick: QTest::mouseDClick(to, Qt::LeftButton, modifiers, local); break;
        default: moveHeld(to, local); break;
        }
    }
    void wheel(int clicks) override
    {
        // The text under the pointer has nothing to scroll: the turn goes on
        // to the page.
        turnWheel(m_page.viewport(), clicks);
        settle();
    }
    void settle() override { ASSERT_TRUE(ink::test::runPast(WriteManuscript::scrollMs + 100)); }

private:
    WriteManuscript &m_page;
    KRTextView &m_view;
    QPointer<QWidget> m_pressed;
};

// A stock QTextEdit, scrolling itself, as wide as the page's text and as tall
// as the page.
class StockSide final : public Side
{
public:
    StockSide(QTextDocument &document, QSize size)
    {
        m_edit.setFrameShape(QFrame::NoFrame);
        m_edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_edit.setDocument(document.clone(&m_edit));
        m_edit.resize(size);
        m_edit.move(900, 0);
        m_edit.show();
    }
    QTextEdit &text() override { return m_edit; }
    QRect shown() override { return QRect(QPoint(0, m_edit.verticalScrollBar()->value()), m_edit.viewport()->size()); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) override { QTest::keyClick(&m_edit, key, modifiers); }
    void mouse(QEvent::Type type, QPoint inText, Qt::KeyboardModifiers modifiers) override
    {
        QPoint local = inText - QPoint(0, m_edit.verticalScrollBar()->value());
        // A point beside its text is on its edge: it has no margins. Held,
        // the button goes on past the edges.
        if (type != QEvent::MouseMove) {
            const QRect inside = m_edit.viewport()->rect();
            local = QPoint(std::clamp(local.x(), 0, inside.right()), std::clamp(local.y(), 0, inside.bottom()));
        }
        QWidget *to = m_edit.viewport();
        switch (type) {
        case QEvent::MouseButtonPress: QTest::mousePress(to, Qt::LeftButton, modifiers, local); break;
        case QEvent::MouseButtonRelease: QTest::mouseRelease(to, Qt::LeftButton, modifiers, local); break;
        case QEvent::MouseButtonDblClick: QTest::mouseDClick(to, Qt::LeftButton, modifiers, local); break;
        default: moveHeld(to, local); break;
        }
    }
    void wheel(int clicks) override
    {
        turnWheel(m_edit.viewport(), clicks);
        settle();
    }
    void settle() override { QCoreApplication::processEvents(); }

private:
    QTextEdit m_edit;
};

// Where the caret is when a gesture starts: at the text's start, at its end,
// or on a line in its middle; shown on both sides.
enum class From { start, middle, end };

void startFrom(Side &side, From from)
{
    // Back in the text, wherever the gesture before left the keyboard.
    if (!side.text().hasFocus())
        side.text().setFocus(Qt::OtherFocusReason);
    side.keys(Qt::Key_Home, 1, Qt::ControlModifier);
    if (from == From::end)
        side.keys(Qt::Key_End, 1, Qt::ControlModifier);
    if (from != From::middle)
        return;
    // The middle of a line in the middle of the text, reached by keys.
    const int middle = side.linesFrom(side.length() / 2, 0) + 5;
    QTextCursor cursor = side.at(middle - 1);
    side.text().setTextCursor(cursor);
    side.keys(Qt::Key_Right);
}

enum class Scope { scene, chapter };

struct Gesture
{
    const char *name;
    From from;
    std::function<void(Side &)> play;
    // Why the page answers otherwise than a text box does; empty where it
    // answers alike.
    const char *onPurpose = "";
    // What the page gives instead, where it answers otherwise.
    std::function<void(Side &page, Side &stock)> instead = {};
    bool typewriter = false;
    Scope scope = Scope::scene;
    // The text scrolls on under a held button, down (1) or up (-1), at a
    // pace of its own: the selection reaching past what showed is compared,
    // not where it ends.
    int scrollsOn = 0;
};

// `times` presses of `key`, then `back` presses of `other`.
std::function<void(Side &)> pressing(Qt::Key key, int times, Qt::Key other = Qt::Key_unknown, int back = 0)
{
    return [=](Side &s) {
        s.keys(key, times);
        if (back > 0)
            s.keys(other, back);
    };
}

// The caret went on into another scene of the page, and shows there.
std::function<void(Side &, Side &)> landsIn(const QString &sceneId)
{
    return [sceneId](Side &page, Side &) {
        const auto *view = qobject_cast<KRTextView *>(page.text().window()->focusWidget());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->handle()->sceneID(), sceneId);
        EXPECT_TRUE(view->isVisible());
    };
}

// The middle of a line, a third of the way across.
QPoint onLine(Side &side, int position)
{
    return QPoint(side.width() / 3, side.lineOf(position).center().y());
}

const Gesture gestures[] = {
    {"a click left of a line", From::start,
     [](Side &s) { s.click(QPoint(-12, s.lineOf(s.linesFrom(0, 1)).center().y())); }},
    {"a click right of a line", From::start,
     [](Side &s) { s.click(QPoint(s.width() + 12, s.lineOf(s.linesFrom(0, 1)).center().y())); }},
    {"a click above the first line", From::start, [](Side &s) { s.click(QPoint(s.width() / 3, -6)); }},
    {"a click below the last line", From::end, [](Side &s) { s.click(QPoint(s.width() / 3, s.textHeight() + 10)); }},
    {"a click between two paragraphs", From::start,
     [](Side &s) {
         const QTextBlock second = s.text().document()->begin().next();
         const int y = (s.lineOf(second.position() - 1).bottom() + s.lineOf(second.position()).top()) / 2;
         s.click(QPoint(s.width() / 2, y));
     }},
    {"a double click on a word", From::start, [](Side &s) { s.doubleClick(onLine(s, s.linesFrom(0, 2))); }},
    {"a Shift+click", From::start,
     [](Side &s) {
         s.keys(Qt::Key_Right, 3);
         s.click(onLine(s, s.linesFrom(0, 3)), Qt::ShiftModifier);
     }},
    {"a drag past the bottom edge", From::start,
     [](Side &s) { s.drag(onLine(s, s.linesFrom(0, 1)), QPoint(s.width() / 3, s.shown().bottom() + 30)); }, "", {},
     false, Scope::scene, 1},
    {"a drag past the top edge", From::end,
     [](Side &s) { s.drag(onLine(s, s.linesFrom(s.length(), -1)), QPoint(s.width() / 3, s.shown().top() - 30)); }, "",
     {}, false, Scope::scene, -1},
    {"Page Down from the start", From::start, pressing(Qt::Key_PageDown, 1)},
    {"Page Up from the start", From::start, pressing(Qt::Key_PageUp, 1)},
    {"Page Down from the middle", From::middle, pressing(Qt::Key_PageDown, 1)},
    {"Page Up from the middle", From::middle, pressing(Qt::Key_PageUp, 1)},
    {"Page Down and back up from the middle", From::middle,
     pressing(Qt::Key_PageDown, 1, Qt::Key_PageUp, 1)},
    {"Page Up and back down from the middle", From::middle,
     pressing(Qt::Key_PageUp, 1, Qt::Key_PageDown, 1)},
    {"Page Up from the end", From::end, pressing(Qt::Key_PageUp, 1)},
    {"Page Down from the end", From::end, pressing(Qt::Key_PageDown, 1)},
    {"Page Up and back down from the end", From::end,
     pressing(Qt::Key_PageUp, 1, Qt::Key_PageDown, 1)},
    {"three Page Ups and six Page Downs from the end", From::end,
     pressing(Qt::Key_PageUp, 3, Qt::Key_PageDown, 6)},
    {"three Page Ups and six Page Downs from the end, with typewriter scrolling", From::end,
     pressing(Qt::Key_PageUp, 3, Qt::Key_PageDown, 6),
     "", {}, true},
    {"Page Up from the middle, with typewriter scrolling", From::middle, pressing(Qt::Key_PageUp, 1),
     "", {}, true},
    {"Ctrl+Home after the wheel", From::start,
     [](Side &s) {
         s.wheelAway(40);
         s.keys(Qt::Key_Home, 1, Qt::ControlModifier);
     }},
    {"Ctrl+End after the wheel", From::end,
     [](Side &s) {
         s.wheelAway(-40);
         s.keys(Qt::Key_End, 1, Qt::ControlModifier);
     }},
    {"Ctrl+End after the wheel, with typewriter scrolling", From::end,
     [](Side &s) {
         s.wheelAway(-40);
         s.keys(Qt::Key_End, 1, Qt::ControlModifier);
     },
     "", {}, true},
    {"the wheel, then Down", From::middle,
     [](Side &s) {
         s.wheelAway(40);
         s.keys(Qt::Key_Down);
     }},
    {"the wheel, then End", From::middle,
     [](Side &s) {
         s.wheelAway(-40);
         s.keys(Qt::Key_End);
     }},
    {"Home on a wrapped line", From::start,
     [](Side &s) {
         s.text().setTextCursor(s.at(s.wrappedSecondLine() + 4));
         s.keys(Qt::Key_Home);
     }},
    {"End on a wrapped line", From::start,
     [](Side &s) {
         s.text().setTextCursor(s.at(s.wrappedSecondLine() + 4));
         s.keys(Qt::Key_End);
     }},
    {"Down and Up across short lines and wrapped ones", From::start,
     [](Side &s) {
         s.keys(Qt::Key_End);
         s.keys(Qt::Key_Down, 3);
         s.keys(Qt::Key_Up, 2);
     }},
    {"Up and Down from the middle of a long line", From::middle,
     [](Side &s) {
         s.keys(Qt::Key_Right, 20);
         s.keys(Qt::Key_Up, 4);
         s.keys(Qt::Key_Down, 7);
     }},
    {"Up on the first line", From::start,
     [](Side &s) {
         s.keys(Qt::Key_Right, 3);
         s.keys(Qt::Key_Up);
     },
     "on the first line Up goes to the text's start, as on the last line Down goes to its end",
     [](Side &page, Side &) {
         EXPECT_EQ(page.caret(), 0);
         EXPECT_TRUE(page.caretLineShows());
     }},
    {"Shift+Page Down from the middle", From::middle, [](Side &s) { s.keys(Qt::Key_PageDown, 1, Qt::ShiftModifier); }},
    {"Ctrl+Shift+End from the middle", From::middle,
     [](Side &s) { s.keys(Qt::Key_End, 1, Qt::ControlModifier | Qt::ShiftModifier); }},
    {"Page Down on the last page of a scene with one after it", From::end, pressing(Qt::Key_PageDown, 1),
     "a page key goes on into the scene the page shows next",
     landsIn(QStringLiteral("after")),
     false, Scope::chapter},
    {"Page Up on the first page of a scene with one before it", From::start, pressing(Qt::Key_PageUp, 1),
     "a page key goes on into the scene the page shows next",
     landsIn(QStringLiteral("before")),
     false, Scope::chapter},
};

struct Writing
{
    const char *name;
    const char *font;
    bool longScene;
};

QString sceneText(bool longScene)
{
    const QString sentence = QStringLiteral("the quiet harbour lamp she remembered nothing of winter and letters ");
    QStringList paragraphs{QStringLiteral("The fog came in."), sentence.repeated(3).trimmed(), QStringLiteral("No."),
                           sentence.repeated(6).trimmed(), QStringLiteral("She waited by the window.")};
    for (int i = 0; longScene && i < 160; ++i)
        paragraphs << QStringLiteral("P%1 ").arg(i) + sentence.repeated(i % 3 == 0 ? 1 : 6).trimmed();
    paragraphs << sentence.repeated(2).trimmed();
    return paragraphs.join(QLatin1Char('\n'));
}

class PageGestures : public ink::test::StoreTest, public testing::WithParamInterface<Writing>
{
protected:
    void open(Scope scope)
    {
        page.reset();
        Store &store = startOnSample(1000, QStringLiteral("write"));
        store.edit([&](Project &p) {
            p.chapters = ink::test::novel(QStringLiteral("A(before scene after)")).chapters;
            ink::test::setText(p, QStringLiteral("before"), sceneText(false));
            ink::test::setText(p, QStringLiteral("scene"), sceneText(GetParam().longScene));
            ink::test::setText(p, QStringLiteral("after"), sceneText(false));
        });
        Settings settings = store.settings();
        settings.writeFont = QString::fromLatin1(GetParam().font);
        settings.typewriter = false;
        store.setSettings(settings);
        WriteController::shared().wireStore(store);
        const QString target = scope == Scope::scene ? QStringLiteral("scene") : QStringLiteral("__book");
        page = std::make_unique<WriteManuscript>(store, *wScope(*store.currentProject(), target));
        page->resize(800, 600);
        page->show();
        QApplication::setActiveWindow(page.get());
        WriteController::shared().focus(QStringLiteral("scene"), WFocusAt::start(), true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view() && view()->hasFocus() && !page->arriving(); }, 10'000));
        ASSERT_TRUE(ink::test::runPast(WriteManuscript::scrollMs + 100));
    }
    KRTextView *view() const
    {
        SceneBlock *block = page ? page->sceneBlock(QStringLiteral("scene")) : nullptr;
        return block && block->editor() ? block->editor()->textView() : nullptr;
    }
    void setTypewriter(bool on)
    {
        Settings settings = m_store->settings();
        settings.typewriter = on;
        m_store->setSettings(settings);
    }
    void TearDown() override
    {
        page.reset();
        StoreTest::TearDown();
    }
    std::unique_ptr<WriteManuscript> page;
};

} // namespace

TEST_P(PageGestures, AnswerAsATextBoxDoes)
{
    for (const Scope scope : {Scope::scene, Scope::chapter}) {
        open(scope);
        ASSERT_FALSE(HasFatalFailure());
        PageSide ours(*page, *view());
        StockSide stock(*view()->document(), QSize(view()->viewport()->width(), page->viewport()->height()));
        QApplication::setActiveWindow(page.get());
        // Both lay the text out alike, line for line, where the page has
        // laid it out: a long one only where the writer goes.
        const auto lastLines = [](Side &side) {
            side.lineOf(side.length());
            const QTextLayout *layout = side.text().document()->lastBlock().layout();
            QList<qreal> tops;
            for (int i = 0; i < layout->lineCount(); ++i)
                tops << layout->lineAt(i).y();
            return tops;
        };
        ASSERT_EQ(lastLines(stock), lastLines(ours));
        ASSERT_EQ(stock.lineOf(ours.wrappedSecondLine()), ours.lineOf(ours.wrappedSecondLine()));
        for (const Gesture &gesture : gestures) {
            if (gesture.scope != scope)
                continue;
            SCOPED_TRACE(gesture.name);
            setTypewriter(gesture.typewriter);
            QHash<Side *, QRect> shownBefore;
            for (Side *side : {static_cast<Side *>(&ours), static_cast<Side *>(&stock)}) {
                startFrom(*side, gesture.from);
                shownBefore[side] = side->shown();
                gesture.play(*side);
                ASSERT_FALSE(HasFatalFailure());
            }
            if (*gesture.onPurpose) {
                SCOPED_TRACE(gesture.onPurpose);
                gesture.instead(ours, stock);
                continue;
            }
            const QTextCursor got = ours.text().textCursor();
            const QTextCursor wanted = stock.text().textCursor();
            const std::string both = (QStringLiteral("\n  the page: ") + ours.describe()
                                      + QStringLiteral("\n  the text box: ") + stock.describe()).toStdString();
            if (gesture.scrollsOn) {
                for (Side *side : {static_cast<Side *>(&ours), static_cast<Side *>(&stock)}) {
                    const QRect before = shownBefore[side];
                    EXPECT_TRUE(side->caretReaches(gesture.scrollsOn > 0 ? before.bottom() : before.top(), gesture.scrollsOn))
                        << "the selection reaches past what showed" << both;
                }
            } else {
                EXPECT_EQ(got.position(), wanted.position()) << "where the caret is" << both;
            }
            EXPECT_EQ(got.anchor(), wanted.anchor()) << "where the selection starts" << both;
            EXPECT_EQ(ours.caretLineShows(), stock.caretLineShows()) << "whether the caret's line shows" << both;
        }
        setTypewriter(false);
    }
}

INSTANTIATE_TEST_SUITE_P(PageGestures, PageGestures,
                         testing::Values(Writing{"ShortSceneInCourierPrime", "Courier Prime", false},
                                         Writing{"LongSceneInCourierPrime", "Courier Prime", true},
                                         Writing{"ShortSceneInLiterata", "Literata", false},
                                         Writing{"LongSceneInLiterata", "Literata", true}),
                         [](const testing::TestParamInfo<Writing> &info) { return std::string(info.param.name); });

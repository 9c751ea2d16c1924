#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QSettings>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/app_commands.h"
#include "app/main_window.h"
#include "app/root_view.h"
#include "app/shell_session.h"
#include "app/sidebar.h"
#include "app/sidebar_footer.h"
#include "app/toast_view.h"
#include "app/window_sheets.h"
#include "coach/coach_endpoint.h"
#include "coach/coach_settings_section.h"
#include "coach/coach_view.h"
#include "companion/pet_bus.h"
#include "editor/document_text_system.h"
#include "editor/editor_feedback.h"
#include "editor/editor_handle.h"
#include "editor/keys_ahead.h"
#include "editor/kr_text_view.h"
#include "editor/rich_text_document.h"
#include "onboarding/reminder_time_edit.h"
#include "platform/clock.h"
#include "editor/write_controller.h"
#include "model/library.h"
#include "model/rich_text.h"
#include "onboarding/onboarding_flow.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/tour_page.h"
#include "planning/library_view.h"
#include "planning/manuscript_card.h"
#include "store/library_file.h"
#include "store/store_fixture.h"
#include "support/ink_pixels.h"
#include "support/plain_scene.h"
#include "support/run_past.h"
#include "support/scroll_bar_parts.h"
#include "theme/keyboard_focus.h"
#include "theme/menu_text.h"
#include "theme/scr_sheet.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "theme/wrapped_text.h"
#include "typewriter/kr_key_view.h"
#include "write/binder_list.h"
#include "write/manuscript_title_field.h"
#include "write/write_binder.h"
#include "write/write_counter_dock.h"
#include "write/write_inspector.h"
#include "write/write_manuscript.h"
#include "support/run_past.h"
#include "write/write_bar.h"
#include "write/write_surface.h"
#include "write/write_view.h"

namespace ink::test {
namespace {

// The application's session over a temporary library folder, with its own
// machine settings.
class ShellSessionTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(QStringLiteral("settings")));
        QSettings().clear();
    }
    void TearDown() override
    {
        session_.reset();
        StoreTest::TearDown();
    }
    static void finishedOnboarding()
    {
        QSettings().setValue(OnboardingModel::settingsKey(), QVariantMap{{"done", true}, {"path", "new"}});
    }
    ShellSession &startSession()
    {
        session_ = std::make_unique<ShellSession>();
        return *session_;
    }
    MainWindow &shown()
    {
        MainWindow &window = *session_->window();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        return window;
    }
    Store &store() { return session_->store(); }
    // The window over the sample library, whose daily goal was just set to 4321.
    MainWindow &shownWithAnUnsavedGoal()
    {
        finishedOnboarding();
        writeFile(QStringLiteral("library.json"), sampleJson());
        startSession();
        MainWindow &window = shown();
        Settings settings = store().settings();
        settings.dailyGoal = 4321;
        store().setSettings(settings);
        return window;
    }
    // Saves a picture of `widget` in each look under screenshots/.
    void grabInLooks(QWidget *widget, const QString &name)
    {
        for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
            Settings settings = store().settings();
            settings.look = look;
            store().setSettings(settings);
            QTest::qWait(50);
            test::saveScreenshot(widget, name + "_" + look);
        }
    }
    qsizetype sceneCount() const { return session_->store().currentProject()->allScenes().size(); }
    QString sceneText(const QString &id) const
    {
        const auto found = session_->store().currentProject()->scene(id);
        return found ? found->text : QString();
    }
    // How long a window is given to come to what the test waits for: only a
    // failing test waits it out, and a long scene under the sanitizers on a
    // busy machine takes seconds to give its text the keyboard.
    static constexpr int patienceMs = 30000;

    // The scene editor the writing page gave the keyboard to, once it has it.
    static QWidget *sceneWithTheKeyboard()
    {
        const auto scene = [] { return qobject_cast<KRTextView *>(QApplication::focusWidget()); };
        return QTest::qWaitFor([&] { return scene() != nullptr; }, patienceMs) ? scene() : nullptr;
    }

    // The sample library's window, active, on the writing page: the scene
    // that holds the keyboard, or null when none came to hold it.
    QWidget *sceneOnTheWritingPage()
    {
        finishedOnboarding();
        writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("write")));
        startSession();
        QApplication::setActiveWindow(&shown());
        return sceneWithTheKeyboard();
    }

    // A library of one novel holding `scene`, open on `page` with the scene
    // as the writer's last.
    static QByteArray libraryOn(const Scene &scene, const QString &page, const Settings &settings = {})
    {
        Library library;
        library.settings = settings;
        Project novel;
        Chapter chapter;
        chapter.scenes = {scene};
        novel.chapters = {chapter};
        library.projects = {novel};
        library.settings.ui.view = page;
        library.settings.ui.pid = novel.id;
        library.settings.ui.sid = scene.id;
        return library.toJSON().toJson();
    }
    static QByteArray libraryPageBefore(const Scene &scene) { return libraryOn(scene, QStringLiteral("library")); }

    // A session whose window, active, shows before the library holding
    // `scene` on the writing page is read: keys typed into it now come
    // before the scene's editor.
    QWindow *windowOpeningOn(const Scene &scene)
    {
        finishedOnboarding();
        writeFile(QStringLiteral("library.json"), libraryOn(scene, QStringLiteral("write")));
        session_ = std::make_unique<ShellSession>(Store::StartUp::inBackground);
        MainWindow &window = *session_->window();
        window.show();
        QApplication::setActiveWindow(&window);
        return window.windowHandle();
    }

    // A session on `library`, past onboarding, its window active.
    MainWindow &activeWindowOn(const QByteArray &library)
    {
        finishedOnboarding();
        writeFile(QStringLiteral("library.json"), library);
        startSession();
        MainWindow &window = shown();
        QApplication::setActiveWindow(&window);
        return window;
    }

    // The writing page reached by Ctrl+5 from the library page of a window
    // on `library`, as large as `size`: its scene that holds the keyboard,
    // and the page around it; nulls where either never came.
    std::pair<KRTextView *, WriteManuscript *> writingPageByKeyboard(const QByteArray &library, QSize size)
    {
        MainWindow &window = activeWindowOn(library);
        window.resize(size);
        if (!QTest::qWaitFor([&] { return qobject_cast<LibraryView *>(window.page()) != nullptr; }, patienceMs))
            return {};
        QTest::keyClick(&window, Qt::Key_5, Qt::ControlModifier);
        auto *text = qobject_cast<KRTextView *>(sceneWithTheKeyboard());
        return {text, text ? window.page()->findChild<WriteManuscript *>() : nullptr};
    }

    // A window on `library`, opened on the writing page, as large as `size`:
    // its scene that holds the keyboard and the page around it; nulls where
    // either never came.
    std::pair<KRTextView *, WriteManuscript *> writingPageOn(const QByteArray &library, QSize size)
    {
        MainWindow &window = activeWindowOn(library);
        window.resize(size);
        auto *text = qobject_cast<KRTextView *>(sceneWithTheKeyboard());
        return {text, text ? window.page()->findChild<WriteManuscript *>() : nullptr};
    }

    std::pair<KRTextView *, WriteManuscript *> longSceneAtItsEnd(QSize size, const Settings &settings = {});

    // A goal's celebration queued, and its sheet once it is open and shown;
    // null where none came.
    QDialog *goalCelebrationShown()
    {
        Celebration c;
        c.kind = QStringLiteral("goal");
        c.title = QStringLiteral("Goal reached");
        c.button = QStringLiteral("Keep going");
        store().appendCelebration(c);
        const WindowSheets &sheets = *session_->sheets();
        if (!QTest::qWaitFor([&] { return sheets.celebration() != nullptr; }, 5000)
            || !QTest::qWaitForWindowExposed(sheets.celebration()))
            return nullptr;
        return sheets.celebration();
    }

    // Whether the page shows the whole line of the caret.
    static bool showsTheCaret(KRTextView *text, WriteManuscript *page)
    {
        const QRect caret = text->cursorRect();
        const int top = text->viewport()->mapTo(page->viewport(), caret.topLeft()).y();
        return top >= 0 && top + caret.height() <= page->viewport()->height();
    }

    // Ends the whole run, saying why, unless it goes within ten minutes: a
    // window that never returns to its event loop never returns to the test.
    class Watchdog
    {
    public:
        explicit Watchdog(const char *what)
            : thread_([this, what] {
                  for (int waited = 0; waited < 600 && !done_; ++waited)
                      std::this_thread::sleep_for(std::chrono::seconds(1));
                  if (!done_) {
                      std::fprintf(stderr, "%s\n", what);
                      std::abort();
                  }
              })
        {
        }
        ~Watchdog()
        {
            done_ = true;
            thread_.join();
        }
        Watchdog(const Watchdog &) = delete;
        Watchdog &operator=(const Watchdog &) = delete;

    private:
        std::atomic<bool> done_ = false;
        std::thread thread_;
    };

    std::unique_ptr<ShellSession> session_;
};

TEST_F(ShellSessionTest, FirstRunShowsTheSplashThenTheQuestionnaireThenTheWindow)
{
    ShellSession &session = startSession(); // no library yet: only the example novel
    RootView *root = session.window()->root();
    ASSERT_NE(root->splash(), nullptr) << "the splash covers the very first frame";
    EXPECT_EQ(root->splash()->accessibleName(), "Inkvale is opening");
    MainWindow &window = shown();
    EXPECT_EQ(root->splash(), nullptr) << "gone as soon as the event loop runs";
    ASSERT_NE(session.onboarding(), nullptr);
    EXPECT_EQ(session.onboarding()->path(), "new");
    EXPECT_EQ(root->current()->objectName(), "onboardingFlow");
    EXPECT_EQ(window.windowTitle(), "Inkvale") << "no page shows yet";
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->fade() == nullptr; }, 2000));
    QTest::qWait(1800); // the name types itself out
    grabInLooks(&window, QStringLiteral("onboarding_flow_welcome"));

    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(session.onboarding()->page(), OnboardingModel::Page::tour);
    EXPECT_FALSE(session.onboarding()->done());
    EXPECT_EQ(window.windowTitle(), "Inkvale");

    session.onboarding()->setDone(true); // as leaving the last page does
    EXPECT_EQ(root->current(), window.content());
    EXPECT_EQ(window.windowTitle(), "Library") << "the page's title once it shows";
    ASSERT_NE(root->fade(), nullptr) << "the questionnaire fades out over the window";
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->fade() == nullptr; }, 2000));
    EXPECT_TRUE(QSettings().value(OnboardingModel::settingsKey()).toMap().value("done").toBool());
}

TEST_F(ShellSessionTest, AWriterWithNovelsOfTheirOwnSkipsTheQuestionnaire)
{
    writeFile(QStringLiteral("library.json"), sampleJson());
    ShellSession &session = startSession();
    MainWindow &window = shown();
    EXPECT_EQ(session.onboarding()->path(), "returning");
    EXPECT_TRUE(session.onboarding()->done());
    EXPECT_EQ(window.root()->current(), window.content());
}

TEST_F(ShellSessionTest, ALaterRunOpensOnTheWindow)
{
    finishedOnboarding();
    ShellSession &session = startSession();
    EXPECT_EQ(session.onboarding(), nullptr) << "nothing of the onboarding is built";
    EXPECT_EQ(session.window()->root()->current(), session.window()->content());
}

TEST_F(ShellSessionTest, TheWritingPageReachesTheCompanion)
{
    finishedOnboarding();
    startSession();
    PetBus &bus = PetBus::shared();

    EditorFeedback::chomp();
    EXPECT_GT(bus.chompUntil(), Clock::nowMs()) << "growing words make the companion chew";
    WriteController::shared().say(QStringLiteral("Lovely sentence."), 2);
    ASSERT_TRUE(bus.bubble());
    EXPECT_EQ(*bus.bubble(), QStringLiteral("Lovely sentence."));
}

TEST_F(ShellSessionTest, CelebrationsShowOneAtATimeInTheirOrder)
{
    finishedOnboarding();
    ShellSession &session = startSession();
    shown();
    Celebration eyebrowed;
    eyebrowed.kind = QStringLiteral("ach");
    eyebrowed.eyebrow = QStringLiteral("Achievement unlocked");
    eyebrowed.title = QStringLiteral("First");
    eyebrowed.message = QStringLiteral("You wrote a thousand words in one sitting.");
    eyebrowed.detail = QStringLiteral("+50 XP");
    eyebrowed.button = QStringLiteral("Keep going");
    store().setCelebrations({eyebrowed});
    store().setCelebrations({}); // the open sheet keeps its own copy
    ASSERT_NE(session.sheets()->celebration(), nullptr);
    grabInLooks(session.sheets()->celebration(), QStringLiteral("celebration_sheet"));
    session.sheets()->celebration()->findChild<QAbstractButton *>("celebrationButton")->click();
    ASSERT_EQ(session.sheets()->celebration(), nullptr);
    for (const QString title : {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}) {
        Celebration c;
        c.kind = QStringLiteral("goal");
        c.title = title;
        c.button = QStringLiteral("Keep going");
        store().appendCelebration(c);
    }
    for (const QString title : {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}) {
        QDialog *sheet = session.sheets()->celebration();
        ASSERT_NE(sheet, nullptr) << qPrintable(title);
        EXPECT_EQ(sheet->findChild<WrappedText *>("celebrationTitle")->text(), title);
        EXPECT_EQ(store().celebrations().first().title, title) << "the shown one stays queued while open";
        sheet->findChild<QAbstractButton *>("celebrationButton")->click();
    }
    EXPECT_EQ(session.sheets()->celebration(), nullptr);
    EXPECT_TRUE(store().celebrations().isEmpty());
}

// From a scene, Alt with a letter opens that letter's menu and types nothing;
// a character the layout makes with AltGr is typed, however X11 reports AltGr.
TEST_F(ShellSessionTest, AltWithALetterOpensItsMenuFromASceneWhileAltGrCharactersType)
{
    QWidget *scene = sceneOnTheWritingPage();
    ASSERT_NE(scene, nullptr);
    MainWindow &window = *session_->window();

    const struct
    {
        Qt::Key key;
        const char *menu;
    } menus[] = {{Qt::Key_F, "File"}, {Qt::Key_M, "Manuscript"}, {Qt::Key_E, "Edit"}};
    for (const auto &m : menus) {
        QTest::keyClick(scene, m.key, Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << m.menu;
        EXPECT_EQ(menu->objectName(), m.menu);
        menu->close();
    }
    QTest::keyClick(scene, Qt::Key_Q, Qt::AltModifier); // no menu's letter: still not a character

    const struct
    {
        Qt::Key key;
        const char *text;
        Qt::KeyboardModifiers modifiers;
    } altGr[] = {
        {Qt::Key_At, "@", Qt::NoModifier},                           // the usual X11 report
        {Qt::Key_At, "@", Qt::GroupSwitchModifier},                   // as the group switch
        {Qt::Key(0x20AC), "\u20AC", Qt::ControlModifier | Qt::AltModifier}, // as Ctrl+Alt
        {Qt::Key(0x141), "\u0142", Qt::AltModifier},                  // as Alt, the key's own character
        {Qt::Key_BraceRight, "}", Qt::ControlModifier | Qt::AltModifier},
    };
    for (const auto &a : altGr)
        QTest::sendKeyEvent(QTest::Click, scene, a.key, QString::fromUtf8(a.text), a.modifiers);
    const QString typed = QStringLiteral("@@\u20AC\u0142}");
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(QStringLiteral("s1")) == typed; }, 3000))
        << qPrintable(sceneText(QStringLiteral("s1")));
}

// The sample library, on the writing page, with the companion one word away
// from its next stage.
QByteArray oneWordFromAStage()
{
    QByteArray json = StoreTest::sampleJson(1000, QStringLiteral("write"));
    json.replace(R"("pet":{"xpBy":{},"stageBy":{}})",
                 R"("pet":{"kind":"monster","stage":0,"xpBy":{"monster":299},"stageBy":{"monster":0}})");
    return json;
}

// Types `text` into whatever has the keyboard, key by key at a writer's pace.
void typeAtSpeed(QWidget *window, const QString &text)
{
    for (const QChar c : text) {
        QWidget *keys = QApplication::focusWidget();
        QTest::keyClick(keys ? keys : window, c.toLatin1());
        QTest::qWait(80);
    }
}

// A celebration that comes while the writer types waits for a pause before it
// opens, so every key lands in the scene.
TEST_F(ShellSessionTest, ACelebrationWaitsForAPauseInTheTyping)
{
    MainWindow &window = activeWindowOn(oneWordFromAStage());
    ShellSession &session = *session_;
    ASSERT_NE(sceneWithTheKeyboard(), nullptr);

    typeAtSpeed(&window, QStringLiteral("alpha "));
    // A breath: the scene's text reaches the Store and the stage is celebrated.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store().celebrations().isEmpty(); }, 3000));
    typeAtSpeed(&window, QStringLiteral("beta gamma"));
    EXPECT_EQ(session.sheets()->celebration(), nullptr) << "nothing opens under the writer's fingers";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(QStringLiteral("s1")) == "alpha beta gamma"; }, 3000))
        << qPrintable(sceneText(QStringLiteral("s1")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return session.sheets()->celebration() != nullptr; }, 3000))
        << "the sheet opens once the keyboard rests";
    QDialog *sheet = session.sheets()->celebration();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QTest::keyClick(sheet->focusWidget() ? sheet->focusWidget() : sheet, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.sheets()->celebration() == nullptr; }, 2000));
    EXPECT_EQ(sceneText(QStringLiteral("s1")), "alpha beta gamma");
}

// A writer who types on without looking up loses nothing to a celebration:
// the characters, spaces too, go into the scene at the caret and the sheet
// closes; Return and Escape only close it.
TEST_F(ShellSessionTest, KeysTypedWhileACelebrationIsUpGoIntoTheScene)
{
    MainWindow &window = activeWindowOn(oneWordFromAStage());
    ShellSession &session = *session_;
    ASSERT_NE(sceneWithTheKeyboard(), nullptr);

    typeAtSpeed(&window, QStringLiteral("alpha "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.sheets()->celebration() != nullptr; }, 5000));
    QDialog *sheet = session.sheets()->celebration();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    typeAtSpeed(&window, QStringLiteral("beta gamma"));
    EXPECT_EQ(session.sheets()->celebration(), nullptr) << "the first character closes the sheet";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(QStringLiteral("s1")) == "alpha beta gamma"; }, 3000))
        << qPrintable(sceneText(QStringLiteral("s1")));
    store().flush();
    EXPECT_TRUE(readFile(QStringLiteral("library.json")).contains("alpha beta gamma"));

    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        sheet = goalCelebrationShown();
        ASSERT_NE(sheet, nullptr);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.sheets()->celebration() == nullptr; }, 2000));
        QApplication::setActiveWindow(&window); // as the window manager does once the sheet has gone
        ASSERT_NE(sceneWithTheKeyboard(), nullptr) << "the keyboard is back in the scene";
        const QString expected = key == Qt::Key_Space ? "alpha beta gamma " : "alpha beta gamma";
        EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(QStringLiteral("s1")) == expected; }, 3000))
            << qPrintable(sceneText(QStringLiteral("s1")));
    }
}

// The writer's own keys under a celebration go where they were typing: a
// paste earns the companion its next stage, and while the sheet is up undo,
// redo, a style and Save act on the scene as they do without it, each
// closing the sheet. Tab stays with the sheet. Ctrl+Z undid nothing there.
TEST_F(ShellSessionTest, TheScenesShortcutsUnderACelebrationActOnTheScene)
{
    MainWindow &window = activeWindowOn(oneWordFromAStage());
    ShellSession &session = *session_;
    QWidget *scene = sceneWithTheKeyboard();
    ASSERT_NE(scene, nullptr);
    const QString pasted = bench::plainScene(400).text;
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(scene, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.sheets()->celebration() != nullptr; }, 5000))
        << "the paste brings the companion's next stage";

    const auto styleIs = [](const char *style) {
        return [style] { return WriteController::shared().format().style == QLatin1String(style); };
    };
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
        std::function<bool()> done;
    } chords[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false, [&] { return sceneText(QStringLiteral("s1")) == pasted; }},
        {"undo", Qt::Key_Z, Qt::ControlModifier, true, [&] { return sceneText(QStringLiteral("s1")).isEmpty(); }},
        {"redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, true,
         [&] { return sceneText(QStringLiteral("s1")) == pasted; }},
        {"heading", Qt::Key_2, Qt::ControlModifier | Qt::AltModifier, true, styleIs("h2")},
        {"save", Qt::Key_S, Qt::ControlModifier, true,
         [&] { return store().toast() && store().toast()->text == QStringLiteral("Saved"); }},
    };
    for (const auto &chord : chords) {
        SCOPED_TRACE(chord.name);
        QDialog *sheet = session.sheets()->celebration() ? session.sheets()->celebration() : goalCelebrationShown();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sheet; }, 3000))
            << "the sheet has the keyboard";
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, chord.key, chord.modifiers);
        if (chord.closes)
            EXPECT_TRUE(QTest::qWaitFor([&] { return session.sheets()->celebration() == nullptr; }, 2000));
        EXPECT_TRUE(QTest::qWaitFor(chord.done, 3000)) << qPrintable(sceneText(QStringLiteral("s1")).left(40));
        if (!chord.closes)
            EXPECT_EQ(session.sheets()->celebration(), sheet) << "the sheet keeps its own key";
    }
    EXPECT_EQ(QApplication::activeWindow(), &window);
    store().flush();
    EXPECT_TRUE(readFile(QStringLiteral("library.json")).contains(pasted.left(200).toUtf8()));
}

// A library.json the start cannot read is kept in Backups, and the note
// that says so stays until the writer closes it, past toasts said meanwhile,
// with a button that shows the copy in the file manager; the sidebar's save
// state says the library was started afresh. The next start reads the file
// the new library was saved in, and has nothing to tell. The note went after
// two seconds, and the sidebar said only "Saved to this computer".
TEST_F(ShellSessionTest, ALibraryThatCouldNotBeReadIsToldUntilTheWriterClosesTheNote)
{
    const QByteArray sample = sampleJson(1000, QStringLiteral("library"));
    QByteArray withNul = sample;
    withNul.insert(sample.size() / 2, '\0');
    QByteArray projectsTwice = sample;
    projectsTwice.insert(sample.lastIndexOf('}'), ",\"projects\":[]");
    const QString afresh =
        QStringLiteral("Saved to this computer. This library was started afresh because library.json could not be read.");
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *note;
        const char *keptAs;
        int novels;
        bool startedAfresh;
    } cases[] = {
        {"not JSON", "Chapter one. The fog came in.", "library.json could not be read, so a new library was started.",
         "-unreadable-", 1, true},
        {"cut short", sample.left(sample.size() / 2), "library.json could not be read, so a new library was started.",
         "-unreadable-", 1, true},
        {"a NUL byte", withNul, "library.json could not be read, so a new library was started.", "-unreadable-", 1,
         true},
        {"projects named twice", projectsTwice, "library.json names some entries twice", "-repeated-keys-", 0, false},
    };
    // The desktop's opener, standing in for the file manager, notes what it
    // was asked to open.
    const QString opener = path(QStringLiteral("bin/xdg-open"));
    QDir().mkpath(QFileInfo(opener).path());
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(path(QStringLiteral("asked"))).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(QFileInfo(opener).path()) + ':' + searchPath);
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", searchPath); });

    // The footer's save state where it warns; none where it says all is well.
    const auto warned = [&] {
        auto *warning = session_->window()->sidebar()->findChild<WrappedText *>(QStringLiteral("saveWarning"));
        return warning && warning->isVisible() ? warning->text() : QString();
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        session_.reset();
        QDir(path(QStringLiteral("Backups"))).removeRecursively();
        QFile::remove(path(QStringLiteral("asked")));
        finishedOnboarding();
        writeFile(QStringLiteral("library.json"), c.bytes);
        startSession();
        MainWindow &window = shown();
        QApplication::setActiveWindow(&window);
        ToastView *toast = window.toast();

        ASSERT_TRUE(runPast(ToastView::showMs + ToastView::motionMs)) << "past a toast's time";
        ASSERT_EQ(backups(QString::fromLatin1(c.keptAs)).size(), 1);
        EXPECT_EQ(readFile(QStringLiteral("Backups/") + backups(QString::fromLatin1(c.keptAs)).first()), c.bytes);
        EXPECT_TRUE(toast->isVisible()) << "the note stays";
        EXPECT_TRUE(toast->text().startsWith(QString::fromLatin1(c.note))) << qPrintable(toast->text());
        EXPECT_TRUE(toast->text().contains(backups(QString::fromLatin1(c.keptAs)).first())) << "it names the copy";
        EXPECT_EQ(store().library().projects.size(), c.novels);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store().isDirty(); }, 5000)) << "the new library is saved";
        EXPECT_EQ(warned(), c.startedAfresh ? afresh : QString());

        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(toast->text(), QStringLiteral("Saved")) << "a toast said meanwhile shows";
        EXPECT_TRUE(QTest::qWaitFor([&] { return toast->text().startsWith(QString::fromLatin1(c.note)); },
                                    ToastView::showMs + 10000))
            << "and the note comes back after it";

        auto *showFile = toast->findChild<QAbstractButton *>(QStringLiteral("toastShowFile"));
        auto *close = toast->findChild<QAbstractButton *>(QStringLiteral("toastClose"));
        ASSERT_TRUE(showFile && showFile->isVisible() && close && close->isVisible());
        QTest::mouseClick(showFile, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(QStringLiteral("asked")).contains("/Backups"); }, 10000))
            << "the file manager is asked to show the copy's folder";
        EXPECT_TRUE(toast->isVisible()) << "the note stays as the copy is shown";
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return toast->isHidden(); }, 3000)) << "closed, the note goes";
        EXPECT_FALSE(store().toast());
        EXPECT_EQ(warned(), c.startedAfresh ? afresh : QString()) << "the save state still says so";

        session_.reset();
        startSession();
        QApplication::setActiveWindow(&shown());
        EXPECT_FALSE(store().toast()) << "the next start reads the library it saved";
        EXPECT_EQ(store().library().projects.size(), c.novels);
        EXPECT_EQ(warned(), QString());
        EXPECT_EQ(store().saveLabel(), QStringLiteral("Saved to this computer"));
    }
}

// "Open" in a novel's menu on the shelf shows that novel's desk, chosen with
// the keys or the mouse, time after time: the page it leaves is the one the
// menu belongs to.
TEST_F(ShellSessionTest, OpenFromANovelsMenuOnTheShelfShowsItsDesk)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("library")));
    startSession();
    MainWindow &window = shown();
    const auto cardOf = [&](const QString &id) -> ManuscriptCard * {
        auto *shelf = window.findChild<LibraryView *>();
        if (!shelf || !shelf->isVisible())
            return nullptr;
        for (ManuscriptCard *card : shelf->cards()) {
            if (card->project().id == id && card->isVisible())
                return card;
        }
        return nullptr;
    };
    for (int round = 0; round < 6; ++round) {
        const bool byKeys = round % 2 == 0;
        const QString id = round % 4 < 2 ? QStringLiteral("p1") : QStringLiteral("p2");
        SCOPED_TRACE(qPrintable(QStringLiteral("round %1, %2 by %3").arg(round).arg(id, byKeys ? "keys" : "mouse")));
        store().go(AppView::library);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cardOf(id) != nullptr; }, 5000));
        ManuscriptCard *card = cardOf(id);
        // A right click as the window system reports it.
        const QPoint at = card->mapTo(&window, card->rect().center());
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, 3000));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *open = menu->actions().value(0);
        ASSERT_EQ(open->text(), "Open");
        if (byKeys) {
            QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_EQ(menu->activeAction(), open);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(open).center());
        }
        EXPECT_EQ(store().view(), AppView::desk);
        ASSERT_NE(store().currentProject(), nullptr);
        EXPECT_EQ(store().currentProject()->id, id);
        // The turns after the choice, where whatever it left behind goes.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.windowTitle(), store().currentProject()->title);
    }
}

TEST_F(ShellSessionTest, TheSettingsSheetFollowsItsFlag)
{
    finishedOnboarding();
    ShellSession &session = startSession();
    shown();
    QTest::keyClick(session.window(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(store().showSettings());
    ASSERT_NE(session.sheets()->settings(), nullptr);
    session.sheets()->settings()->reject(); // Escape, or the window manager's close
    EXPECT_FALSE(store().showSettings());
    store().setShowSettings(true);
    ASSERT_NE(session.sheets()->settings(), nullptr);
    store().setShowSettings(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.sheets()->settings() == nullptr; }, 1000));
}

TEST_F(ShellSessionTest, ShortcutsReachTheLibrary)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("plan")));
    ShellSession &session = startSession();
    MainWindow &window = shown();
    const qsizetype scenes = sceneCount();

    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(store().view(), AppView::write) << "a manuscript command shows the writing page first";
    EXPECT_EQ(sceneCount(), scenes + 1);

    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(store().view(), AppView::plan);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(store().zen());
    EXPECT_EQ(store().view(), AppView::write) << "focus mode writes";
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(store().zen());

    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(store().isDirty());
    ASSERT_TRUE(store().toast());
    EXPECT_EQ(store().toast()->text, "Saved");

    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(store().view(), AppView::library);
    EXPECT_EQ(window.windowTitle(), "Library");
    (void)session;
}

// Between the library and the writing page both pages are kept: the words
// typed show on the novel's card, and back on the writing page the scene's
// editor still holds its typing, so Ctrl+Z takes it back after the trip.
TEST_F(ShellSessionTest, ATripToTheLibraryKeepsTheWritingPage)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("write")));
    startSession();
    MainWindow &window = shown();
    QApplication::setActiveWindow(&window);
    const auto go = [&](const char *page) {
        QTest::mouseClick(window.sidebar()->findChild<QAbstractButton *>(QStringLiteral("navRow_") + page),
                          Qt::LeftButton);
    };
    QWidget *scene = sceneWithTheKeyboard();
    ASSERT_NE(scene, nullptr);
    const QString written = sceneText(QStringLiteral("s1"));
    QTest::keyClicks(scene, QStringLiteral("harbour lights"));
    auto *manuscript = window.page()->findChild<WriteManuscript *>();
    ASSERT_NE(manuscript, nullptr);

    go("library");
    ASSERT_EQ(store().view(), AppView::library);
    auto *library = qobject_cast<LibraryView *>(window.page());
    ASSERT_NE(library, nullptr);
    const qint64 words = store().currentProject()->totalWords();
    EXPECT_EQ(sceneText(QStringLiteral("s1")), written + QStringLiteral("harbour lights"));
    const auto cardWords = [&] {
        for (const ManuscriptCard *card : library->cards())
            if (card->project().id == store().currentProject()->id)
                return card->project().totalWords();
        return qint64(-1);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return cardWords() == words; }, 3000)) << cardWords() << " " << words;

    go("write");
    scene = sceneWithTheKeyboard();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(window.page()->findChild<WriteManuscript *>(), manuscript) << "the manuscript was kept";
    EXPECT_EQ(window.findChildren<WriteView *>().size(), 1) << "one writing page, shown alone";
    QTest::keyClick(scene, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(QStringLiteral("s1")) == written; }, 3000))
        << qPrintable(sceneText(QStringLiteral("s1")));

    go("library");
    EXPECT_EQ(window.page(), library) << "the library page was kept too";
    EXPECT_TRUE(QTest::qWaitFor([&] { return cardWords() == store().currentProject()->totalWords(); }, 3000));
}

// A save whose copy of the day cannot be made (a folder took the copy's
// name) stands, and the footer says so whole (the layout check finds any of
// it cut), in the warning's colour, with the Settings button still below it,
// at every window size and in each look.
TEST_F(ShellSessionTest, AMissingDayCopyIsSaidWholeInTheFooter)
{
    QDir().mkpath(path(QStringLiteral("Backups/library-2026-03-10.json")));
    QWidget *scene = sceneOnTheWritingPage();
    ASSERT_NE(scene, nullptr);
    MainWindow &window = *session_->window();
    QTest::keyClicks(scene, QStringLiteral("harbour lights"));

    auto *footer = window.sidebar()->findChild<SidebarFooter *>();
    ASSERT_NE(footer, nullptr);
    auto *warning = footer->findChild<WrappedText *>(QStringLiteral("saveWarning"));
    ASSERT_NE(warning, nullptr);
    const auto savedWithoutTheCopy = [&] {
        return !store().isDirty() && store().saveLabel().startsWith("Saved. Today's backup copy could not be made: ")
            && warning->isVisible() && warning->text() == store().saveLabel();
    };
    for (const QSize size : {QSize(1400, 900), QSize(1024, 700)}) {
        window.resize(size);
        for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
            SCOPED_TRACE(qPrintable(look));
            Settings settings = store().settings();
            settings.look = look;
            store().setSettings(settings); // saved too, again without the copy
            ASSERT_TRUE(QTest::qWaitFor(savedWithoutTheCopy, 15000)) << qPrintable(store().saveLabel());
            // The sidebar makes room for the taller footer.
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.sidebar()->rect().contains(footer->geometry()); }, 10000));
            EXPECT_TRUE(store().saveLabel().contains("Is a directory")) << qPrintable(store().saveLabel());
            EXPECT_GT(warning->height(), 2 * warning->fontMetrics().lineSpacing()) << "over more lines than one";
            const QRect settingsButton =
                footer->findChild<QAbstractButton *>(QStringLiteral("settingsButton"))->geometry();
            EXPECT_LE(settingsButton.bottom(), footer->height());
            // The middle of the dot before the save label.
            EXPECT_EQ(footer->grab().toImage().pixelColor(13, 104), ThemeContext::current().warn);
            test::saveScreenshot(window.sidebar(),
                                 QStringLiteral("sidebar_day_copy_missing_%1_%2").arg(size.width()).arg(look));
        }
    }
}

// A Backups folder that cannot be made, for a file in its way or a link to
// a drive that is not there: Ctrl+S still writes the words into
// library.json, and the footer says that the day's copy could not be made.
TEST_F(ShellSessionTest, ABackupsFolderThatCannotBeMadeStopsNoSave)
{
    for (const BlockedBackups how : blockedBackupsWays) {
        SCOPED_TRACE(int(how));
        session_.reset();
        useNewFolder();
        blockBackups(how);
        QWidget *scene = sceneOnTheWritingPage();
        ASSERT_NE(scene, nullptr);
        MainWindow &window = *session_->window();
        QTest::keyClicks(scene, QStringLiteral("harbour lights"));
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);

        const auto saved = Library::parse(readFile(QStringLiteral("library.json")));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->projects.first().scene(QStringLiteral("s1"))->text, QStringLiteral("harbour lights"));
        EXPECT_FALSE(store().isDirty());
        ASSERT_TRUE(store().toast());
        EXPECT_EQ(store().toast()->text, "Saved");
        const QString label = "Saved. Today's backup copy could not be made: Could not create the folder "
                              + path(QStringLiteral("Backups"));
        EXPECT_EQ(store().saveLabel(), label);
        auto *warning = window.sidebar()->findChild<WrappedText *>(QStringLiteral("saveWarning"));
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return warning->isVisible() && warning->text() == label; }, 3000))
            << qPrintable(warning->text());
    }
}

// Two windows on one library folder: the words the first saved go to
// Backups as the second saves over them, and Save Now in the first takes
// the second's library in. The toast that names the copy shows whole on the
// window at its smaller size, for a toast's whole time, and what is said
// meanwhile (Save Now's "Saved", a newer library taken in) waits behind it.
TEST_F(ShellSessionTest, TheCopyHoldingAWindowsWordsIsNamedInFull)
{
    QWidget *scene = sceneOnTheWritingPage();
    ASSERT_NE(scene, nullptr);
    MainWindow &window = *session_->window();
    window.resize(1024, 700);
    Store second; // the other window, open on the same folder
    QTest::keyClicks(scene, QStringLiteral("harbour lights"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(store().isDirty());
    advance(1000);
    second.setScenePlainText(QStringLiteral("s2"), QStringLiteral("the second window's words"), false);
    second.flush();
    const QStringList kept = backups(QStringLiteral("-from-your-other-computer-"));
    ASSERT_EQ(kept.size(), 1);

    const QString named = QStringLiteral("Your library was saved in another window or on another computer over your "
                                         "last changes. Loaded it; your changes are kept in Backups as %1.")
                              .arg(kept.first());
    // Timed from the moment it is said, however long the save around it takes on a busy machine.
    QElapsedTimer shown;
    QObject::connect(&store(), &Store::toastChanged, &window, [&] {
        if (!shown.isValid() && store().toast() && store().toast()->text == named)
            shown.start();
    });
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ToastView *toast = window.toast();
    EXPECT_EQ(toast->text(), named);
    EXPECT_EQ(sceneText(QStringLiteral("s2")), QStringLiteral("the second window's words"));

    // The other window saves again, and this one takes that in as well.
    advance(1000);
    second.setScenePlainText(QStringLiteral("s2"), QStringLiteral("more of the second window's words"), false);
    second.flush();
    store().checkExternalChange();
    EXPECT_EQ(sceneText(QStringLiteral("s2")), QStringLiteral("more of the second window's words"));

    const QRect host = toast->parentWidget()->rect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.contains(toast->geometry()); }, 1000))
        << "the toast stands inside the window: " << toast->geometry().width() << " wide in " << host.width();
    EXPECT_EQ(toast->text(), named);
    QFont toastFont;
    toastFont.setPixelSize(13);
    EXPECT_GT(toast->height(), 2 * QFontMetrics(toastFont).lineSpacing()) << "the name goes on over another line";
    ASSERT_TRUE(QTest::qWaitFor([&] { return toast->text() != named; }, Store::toastMs + 2000));
    ASSERT_TRUE(shown.isValid());
    // Its timer, as every coarse one, may run out up to 5 % early.
    EXPECT_GE(shown.elapsed(), Store::toastMs * 95 / 100 - 10);
    EXPECT_EQ(toast->text(), QStringLiteral("Loaded the newest copy of your library"))
        << "the newest of the toasts that waited";
}

// The typewriter's page is kept the same way: back from the library, the
// machine takes the keyboard again and the keys type on.
TEST_F(ShellSessionTest, ATripToTheLibraryGivesTheTypewriterTheKeysBack)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("write")));
    startSession();
    Settings settings = store().settings();
    settings.editorMode = QStringLiteral("typewriter");
    store().setSettings(settings);
    MainWindow &window = shown();
    QApplication::setActiveWindow(&window);
    const auto machine = [] {
        const auto keys = [] { return qobject_cast<KRKeyView *>(QApplication::focusWidget()); };
        return QTest::qWaitFor([&] { return keys() != nullptr; }, 3000) ? keys() : nullptr;
    };
    QWidget *keys = machine();
    ASSERT_NE(keys, nullptr);
    const QString written = sceneText(QStringLiteral("s1"));
    QTest::keyClicks(keys, QStringLiteral("ab"));

    for (const char *page : {"navRow_library", "navRow_write"})
        QTest::mouseClick(window.sidebar()->findChild<QAbstractButton *>(page), Qt::LeftButton);
    keys = machine();
    ASSERT_NE(keys, nullptr);
    QTest::keyClicks(keys, QStringLiteral("cd"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(QStringLiteral("s1")) == written + QStringLiteral("abcd"); },
                                3000))
        << qPrintable(sceneText(QStringLiteral("s1")));
}

// On the typewriter, keys typed right after the writer moves show on the
// paper at once: to the next scene with Ctrl+Alt+Down, to a scene by its row
// in the binder, to its chapter by the chapter's row (the same scene stays on
// the paper). They waited for an editor the typewriter never shows, for as
// long as the keys' patience.
TEST_F(ShellSessionTest, OnTheTypewriterKeysAfterAMoveLandAtOnce)
{
    struct Move {
        const char *name;
        std::function<void(MainWindow &)> by;
        QString sceneId; // on the paper after the move
    };
    const auto clickRow = [](const QString &id) {
        return [id](MainWindow &window) {
            auto *binder = window.page()->findChild<WriteBinder *>();
            ASSERT_NE(binder, nullptr);
            const QPoint at = binder->list()->mapTo(&window, binder->list()->rowRect(id).center());
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        };
    };
    const auto nextScene = [](MainWindow &window) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    };
    for (const Move &move : {Move{"Ctrl+Alt+Down", nextScene, QStringLiteral("s2")},
                             Move{"a scene's row", clickRow(QStringLiteral("s2")), QStringLiteral("s2")},
                             Move{"its chapter's row", clickRow(QStringLiteral("c1")), QStringLiteral("s1")}}) {
        SCOPED_TRACE(move.name);
        QByteArray library = sampleJson(1000, QStringLiteral("write"));
        library.replace(R"("settings":{)", R"("settings":{"binder":true,"editorMode":"typewriter",)");
        library.replace(R"("sid":"s1")", R"("sid":"s1","focusId":"s1")"); // the scene alone on the page
        MainWindow &window = activeWindowOn(library);
        window.resize(1400, 900); // wide enough for the binder beside the page
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<KRKeyView *>(QApplication::focusWidget()); }, 3000));
        move.by(window);
        const QString before = sceneText(move.sceneId);
        for (const char key : {'z', 'q'})
            QTest::keyClick(window.windowHandle(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(move.sceneId) == before + "zq"; }, KeysAhead::patienceMs / 3))
            << qPrintable(sceneText(move.sceneId));
        session_.reset();
    }
}

// A resize as the window system brings it: the new size, then at once the
// window painted whole at it. That paint shows the page as the new size lays
// it out, and a turn later the window shows the same outside the companion's
// dock (which fades into its pill and out of it). The layouts that settled a
// turn later moved what had just been painted, and had it painted again.
TEST_F(ShellSessionTest, AResizedWindowIsPaintedAtItsNewLayoutAtOnce)
{
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // the caret stays as painted
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    MainWindow &window = activeWindowOn(sampleJson(1000, QStringLiteral("write")));
    window.resize(1300, 860);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto windowPixels = [&] { return static_cast<QImage *>(window.backingStore()->paintDevice())->copy(); };
    // The pixels outside the dock that differ between two pictures of the window.
    const auto moved = [&](const QImage &before, const QImage &after, const QRect &dockArea) {
        if (before.size() != after.size())
            return int(before.width() * before.height());
        int count = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                count += !dockArea.contains(QPoint(x, y) / before.devicePixelRatio()) &&
                         before.pixel(x, y) != after.pixel(x, y);
        return count;
    };
    // The page's dock as it stands: the page may build it anew.
    const auto dockArea = [&] {
        const auto *dock = window.findChild<WriteCounterDock *>();
        return dock ? QRect(dock->mapTo(&window, QPoint(0, 0)), dock->size()) : QRect();
    };
    const auto atRest = [&] {
        return QTest::qWaitFor(
            [&] {
                const QImage before = windowPixels();
                QTest::qWait(150);
                return moved(before, windowPixels(), dockArea()) == 0;
            },
            10000);
    };
    for (const QSize size : {QSize(1400, 900), QSize(1300, 860), QSize(1200, 800), QSize(1300, 860)}) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(atRest()) << "the window comes to rest before the resize";
        ASSERT_FALSE(dockArea().isEmpty());
        window.resize(size);
        window.repaint();
        const QImage painted = windowPixels();
        QTest::qWait(100);
        EXPECT_EQ(moved(painted, windowPixels(), dockArea()), 0) << "pixels painted again outside the dock";
    }
}

// Keys typed as the window opens, before the library is even read, wait for
// the editor of the scene it opens on and land there in order: Ctrl+End and
// words at the end, words alone where the caret is put, the scene's end (no
// caret was placed in this run). They went to a window with nothing to take
// them, or reached the editor before its caret was put back.
TEST_F(ShellSessionTest, KeysTypedAsTheWindowOpensLandAtTheCaret)
{
    const Scene scene = bench::plainScene(20'000);
    for (const bool ctrlEnd : {true, false}) {
        SCOPED_TRACE(ctrlEnd ? "Ctrl+End, then words" : "words alone");
        QWindow &window = *windowOpeningOn(scene);
        ASSERT_TRUE(store().isLoading());
        if (ctrlEnd)
            QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
        for (const char key : {'z', 'q'})
            QTest::keyClick(&window, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !store().isLoading() && sceneText(scene.id) == scene.text + "zq"; },
                                    10000))
            << "saved at " << sceneText(scene.id).indexOf(QStringLiteral("zq"));
        session_.reset();
    }
}

// A long scene's text goes into its editor over several turns, the window
// answering in between; the keys a writer types as its first part shows wait
// for all of it, and land where the caret was meant to be: words alone at
// the end, where it was left, a window closed at once saves them with the
// whole scene, and Ctrl+Home takes the words after it to the top. Undo and
// Paste chosen from the page's menu meanwhile change nothing: an undo of the
// part that was in, or a paste into it, would have had the rest go in after it.
// The text went in within one turn that held the window a tenth of a second,
// keys and paints waiting behind it.
TEST_F(ShellSessionTest, KeysTypedWhileALongSceneGoesInLandAtTheCaret)
{
    struct Case
    {
        const char *name;
        bool toTheTop;
        bool closeAtOnce;
        bool menuFirst = false;
    };
    Scene scene = bench::plainScene(1'000'000);
    scene.text += QStringLiteral("The end of the long night.");
    scene.hh = h32(scene.text);
    // The caret each case leaves is where the next one's opens.
    for (const Case &c : {Case{"words alone", false, false}, Case{"words, then the window closed", false, true},
                          Case{"Undo and Paste from the page's menu, then words", false, false, true},
                          Case{"Ctrl+Home, then words", true, false}}) {
        SCOPED_TRACE(c.name);
        QWindow &window = *windowOpeningOn(scene);
        const QString typed = c.toTheTop ? QStringLiteral("once ") : QStringLiteral("zq");
        // Looks at each turn of the event loop, as a writer watching the page does.
        QTimer watch;
        watch.setInterval(0);
        qsizetype shownWhenTyped = -1;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const auto *text = session_->window()->findChild<KRTextView *>();
            const qsizetype shown = text ? text->document()->characterCount() - 1 : 0;
            if (shown == 0 || shown >= scene.text.size())
                return;
            watch.stop();
            shownWhenTyped = shown;
            if (c.menuFirst) {
                // A right click on the page, then each item of its menu the writer can choose.
                QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
                const QPoint at = text->viewport()->rect().center();
                QContextMenuEvent click(QContextMenuEvent::Mouse, at, text->viewport()->mapToGlobal(at));
                QApplication::sendEvent(text->viewport(), &click);
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                for (QAction *item : menu->actions())
                    if ((item->text() == QLatin1String("Undo") || item->text() == QLatin1String("Paste"))
                        && item->isEnabled())
                        item->trigger();
                menu->close();
            }
            if (c.toTheTop)
                QTest::keyClick(&window, Qt::Key_Home, Qt::ControlModifier);
            for (const QChar key : typed)
                QTest::keyClick(&window, key.toLatin1());
            if (c.closeAtOnce)
                session_->window()->close();
        });
        watch.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownWhenTyped > 0; }, 20000))
            << "the page showed the scene's editor with part of its text";
        const QString expected = c.toTheTop ? typed + scene.text : scene.text + typed;
        if (c.closeAtOnce) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 20000)) << "the window closes";
            const std::optional<Library> saved = Library::parse(readFile(QStringLiteral("library.json")));
            ASSERT_TRUE(saved);
            const QString text = saved->projects.value(0).chapters.value(0).scenes.value(0).text;
            EXPECT_TRUE(text == expected) << "saved at " << text.indexOf(typed) << " of " << text.size();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(scene.id) == expected; }, 20000))
                << "saved at " << sceneText(scene.id).indexOf(typed) << " of " << sceneText(scene.id).size();
        }
        session_.reset();
    }
}

// Page Up pressed as the window opens on a long scene, before the library is
// read, waits with the keys for the scene's editor, and then pages back from
// the caret at the scene's end, a screen a press (a screen holds 300 to 3,000
// characters, by the font): the words typed after land there. The keys came
// before the page had brought the caret into view, and paged from where the
// page stood: the caret stayed at the end.
TEST_F(ShellSessionTest, PageUpTypedAsTheWindowOpensPagesBackFromTheCaret)
{
    constexpr int presses = 20;
    Scene scene = bench::plainScene(200'000);
    scene.text += QStringLiteral("The end of the long night.");
    scene.hh = h32(scene.text);
    QWindow &window = *windowOpeningOn(scene);
    ASSERT_TRUE(store().isLoading());
    for (int press = 0; press < presses; ++press)
        QTest::keyClick(&window, Qt::Key_PageUp);
    for (const char key : {'Q', 'Q'})
        QTest::keyClick(&window, key);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !store().isLoading() && sceneText(scene.id).contains(QStringLiteral("QQ")); }, 20000));
    const QString saved = sceneText(scene.id);
    const qsizetype back = saved.size() - 2 - saved.indexOf(QStringLiteral("QQ"));
    EXPECT_GE(back, presses * 300);
    EXPECT_LE(back, presses * 3000);
}

// A returning writer's window never shows an empty shelf while their library
// is read: the splash stays over it until the library is there. It went at
// the first turn of the event loop, and the Library page said "Your shelf is
// empty" with buttons that made a novel the arriving library then replaced.
TEST_F(ShellSessionTest, TheSplashStaysUntilTheLibraryIsRead)
{
    windowOpeningOn(bench::plainScene(200'000));
    RootView *root = session_->window()->root();
    ASSERT_NE(root->splash(), nullptr);
    ASSERT_TRUE(store().isLoading());
    bool uncoveredWhileReading = false;
    const bool gone = QTest::qWaitFor(
        [&] {
            uncoveredWhileReading = uncoveredWhileReading || (root->splash() == nullptr && store().isLoading());
            return root->splash() == nullptr;
        },
        10000);
    EXPECT_TRUE(gone) << "the splash goes once the library is read";
    EXPECT_FALSE(uncoveredWhileReading) << "the window showed before the library was read";
    EXPECT_FALSE(store().isLoading());
    EXPECT_EQ(root->current(), session_->window()->content());
}

// Shortcuts pressed among the keys typed as the window opens wait their turn
// with them, and go through the menus then: the keys before a shortcut land
// before it acts, the keys after it after. Bold between two words makes the
// second bold only, and bold again after it makes the third plain, however
// soon the keys came (a second Ctrl+B within 0.12 s of the first was taken
// for the same press); the Library page asked for after a word leaves the
// word in the scene. The shortcut acted at once, ahead of the keys that
// waited for the editor (or found its menu item off, the novel not read yet).
TEST_F(ShellSessionTest, ShortcutsAmongKeysTypedAsTheWindowOpensActInTurn)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    struct Case {
        const char *name;
        QList<Key> keys;
        QString typed;       // lands at the scene's end
        qsizetype boldFrom;  // where the bold starts in what was typed; none: -1
        qsizetype boldUntil; // and where it ends
        AppView page;        // shown in the end
    };
    const Scene scene = bench::plainScene(20'000);
    const Key ctrlB{Qt::Key_B, Qt::ControlModifier}, ctrlL{Qt::Key_L, Qt::ControlModifier};
    for (const Case &c : {Case{"a b Ctrl+B c d", {{Qt::Key_A}, {Qt::Key_B}, ctrlB, {Qt::Key_C}, {Qt::Key_D}},
                               QStringLiteral("abcd"), 2, 4, AppView::write},
                          Case{"a b Ctrl+B c d Ctrl+B e f",
                               {{Qt::Key_A}, {Qt::Key_B}, ctrlB, {Qt::Key_C}, {Qt::Key_D}, ctrlB, {Qt::Key_E}, {Qt::Key_F}},
                               QStringLiteral("abcdef"), 2, 4, AppView::write},
                          Case{"a b Ctrl+L", {{Qt::Key_A}, {Qt::Key_B}, ctrlL}, QStringLiteral("ab"), -1, -1,
                               AppView::library}}) {
        SCOPED_TRACE(c.name);
        QWindow &window = *windowOpeningOn(scene);
        ASSERT_TRUE(store().isLoading());
        for (const Key &key : c.keys)
            QTest::keyClick(&window, key.key, key.modifiers);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !store().isLoading() && sceneText(scene.id) == scene.text + c.typed; }, 10000))
            << qPrintable(sceneText(scene.id).right(c.typed.size() + 10));
        EXPECT_EQ(store().view(), c.page);
        const AttributedText saved = RichText::attributed(*store().currentProject()->scene(scene.id));
        for (qsizetype at = 0; at < c.typed.size(); ++at)
            EXPECT_EQ(saved.attributesAt(scene.text.size() + at).isBold(), at >= c.boldFrom && at < c.boldUntil)
                << "typed character " << at;
        session_.reset();
    }
}

// The window closed (as its close button does) right after keys typed as it
// opens: it waits for the keys to reach the scene, and saves them with it.
TEST_F(ShellSessionTest, ClosingTheWindowAsItOpensSavesTheKeysTypedBefore)
{
    const Scene scene = bench::plainScene(20'000);
    QWindow &window = *windowOpeningOn(scene);
    ASSERT_TRUE(store().isLoading());
    for (const char key : {'z', 'q'})
        QTest::keyClick(&window, key);
    session_->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000)) << "the window closes";
    const std::optional<Library> saved = Library::parse(readFile(QStringLiteral("library.json")));
    ASSERT_TRUE(saved);
    const QString text = saved->projects.value(0).chapters.value(0).scenes.value(0).text;
    EXPECT_TRUE(text == scene.text + QStringLiteral("zq")) << "saved at " << text.indexOf(QStringLiteral("zq"));
}

// Scenes of a million and of two million words, in paragraphs of 100 and a
// last short one, opened from the library page with Ctrl+5 in the narrowest
// window, the window's first size and a wide one, the caret at the scene's
// end. The window takes another width and the text is reckoned anew; the
// writer types a word at the top at once, the rest of the scene not laid out;
// later the window takes its first width again and they do it again. Each
// time the line of the caret shows its words wherever it goes: the last line
// after Ctrl+End, there again with two words typed (and saved), the first
// after Ctrl+Home, a screen on after Page Down, and the middle as the page
// scrolls there. A change made while Qt's layout was on its way down the text
// ended it: the rest of the scene kept no lines, and the end showed blank
// paper or the middle of the scene. Two million words reach further down the
// page than that layout went on a page without end: the window froze there.
TEST_F(ShellSessionTest, AMillionWordSceneShowsItsTextWhereverTheWriterGoes)
{
    struct Case
    {
        int words;
        QSize window;
        QSize otherWidth;
    };
    for (const Case &c : {Case{1'000'000, {1200, 800}, {1024, 700}}, Case{1'000'000, {1600, 1000}, {1024, 700}},
                          Case{2'000'000, {1024, 700}, {1200, 800}}, Case{2'000'000, {1200, 800}, {1024, 700}}}) {
        SCOPED_TRACE(QStringLiteral("%1 words, %2x%3").arg(c.words).arg(c.window.width()).arg(c.window.height()).toStdString());
        const Watchdog watch("the page of a long scene froze");
        Scene scene = bench::plainScene(c.words);
        scene.text += QStringLiteral("The end of the long night.");
        scene.hh = h32(scene.text);
        const auto [text, page] = writingPageByKeyboard(libraryPageBefore(scene), c.window);
        ASSERT_NE(page, nullptr);
        QWidget &window = *text->window();
        // The words on the caret's line, in the window as last drawn.
        const auto showsTheCaretsLine = [&] {
            const QRect caret = text->cursorRect();
            const QRect line(0, caret.top(), text->viewport()->width(), caret.height());
            return bench::inkIn(&window, text->viewport(), line) >= bench::someLetters;
        };
        // Generous limits: a busy machine, or a sanitizer build, lays a million words out slowly.
        const auto shown = [&] { return QTest::qWaitFor(showsTheCaretsLine, 60000); };
        const QTextDocument &document = *text->document();
        const auto typeAtTheTopWhileLaidOut = [&](const QString &word) {
            ASSERT_FALSE(DocumentTextSystem::isLaidOut(document.lastBlock())) << "the end is not laid out";
            QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClicks(text, word);
            EXPECT_TRUE(shown()) << "the word typed at the top shows";
        };
        const auto walk = [&] {
            QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
            EXPECT_TRUE(shown()) << "Ctrl+End shows the last line";
            QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
            EXPECT_TRUE(shown()) << "Ctrl+Home shows the first";
            QTest::keyClick(text, Qt::Key_PageDown);
            EXPECT_TRUE(shown()) << "Page Down shows the next screen";
        };
        EXPECT_TRUE(shown()) << "the opening shows the caret's line, at the scene's end";
        // Another width: the text is reckoned anew.
        const auto widthAgain = [&](QSize size) {
            QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
            window.resize(size);
            return QTest::qWaitFor([&] { return !DocumentTextSystem::isLaidOut(document.lastBlock()); }, 10000);
        };

        ASSERT_TRUE(widthAgain(c.otherWidth));
        typeAtTheTopWhileLaidOut(QStringLiteral("Once "));
        walk();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral("two words"));
        EXPECT_TRUE(shown()) << "the words typed at the end show";

        ASSERT_TRUE(widthAgain(c.window));
        typeAtTheTopWhileLaidOut(QStringLiteral("Then "));
        walk();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return sceneText(scene.id) == QStringLiteral("Then Once ") + scene.text + QStringLiteral("two words"); },
            60000))
            << "and all the words typed are kept";
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        const auto laidOut = [&] { return text->height() >= text->document()->size().height(); };
        ASSERT_TRUE(QTest::qWaitFor(laidOut, 120000));
        EXPECT_TRUE(shown()) << "the end stays in view as the view takes the text's whole height";

        // The writer drags the scroll bar's thumb to the middle of its track.
        QScrollBar *bar = page->verticalScrollBar();
        const QPoint thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(bar, QPoint(thumb.x(), thumb.y() + (bar->height() / 2 - thumb.y()) * step / 8));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(thumb.x(), bar->height() / 2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bench::sceneInk(&window) >= bench::someWords; }, 60000))
            << "the middle shows as the page scrolls there";
        // And the text shown is the middle's, where the bar stays: the page
        // did not go back to the caret at the end, where text shows too.
        ASSERT_TRUE(runPast(WriteManuscript::scrollMs));
        const qreal barAt = qreal(bar->value()) / bar->maximum();
        const QPoint middle = page->viewport()->mapToGlobal(page->viewport()->rect().center());
        const qreal textAt =
            qreal(text->cursorForPosition(text->viewport()->mapFromGlobal(middle)).position()) / document.characterCount();
        EXPECT_GT(barAt, 0.3);
        EXPECT_LT(barAt, 0.7);
        EXPECT_NEAR(textAt, barAt, 0.15) << "the text at the bar's place shows";
        session_.reset();
    }
}

// Ctrl+5 onto a long scene puts the caret at its end: the end is laid out
// and shown, and takes the keys typed at once, while the text far above it is
// laid out only where the writer goes (all of a million words took seconds).
// The page has the whole scene's height from the start, the paragraphs not
// laid out standing at a reckoned one: as the wheel takes the page up, each
// paragraph it brings into view is laid out before it is drawn, and the text
// already in view moves by the wheel's turn alone, whatever height the new
// paragraphs take. Ctrl+Home at once goes to the scene's first line, and lays
// out what it shows there, not the scene. While text far above the caret was
// held back from the layout it had no room on the page.
TEST_F(ShellSessionTest, TheEndOfALongSceneTakesKeysBeforeTheTextAboveIsLaidOut)
{
    struct Case
    {
        const char *name;
        bool typewriterScrolling;
        bool toTheTop;
    };
    for (const Case &c : {Case{"typewriter scrolling", true, false}, Case{"plain scrolling", false, false},
                          Case{"Ctrl+Home at once", true, true}}) {
        SCOPED_TRACE(c.name);
        Scene scene = bench::plainScene(200'000);
        scene.text += QStringLiteral("The end of the long night.");
        scene.hh = h32(scene.text);
        Settings settings;
        settings.typewriter = c.typewriterScrolling;
        const auto [text, page] =
            writingPageByKeyboard(libraryOn(scene, QStringLiteral("library"), settings), QSize(1200, 800));
        ASSERT_NE(page, nullptr);
        const QTextDocument &document = *text->document();
        const DocumentTextSystem &storage = text->handle()->storage();
        const QTextBlock quarter = document.findBlockByNumber(document.blockCount() / 4);
        const QTextBlock middle = document.findBlockByNumber(document.blockCount() / 2);
        EXPECT_FALSE(DocumentTextSystem::isLaidOut(quarter)) << "the text far above the end waits";
        const int pageHeight = text->height();

        const QString typed = c.toTheTop ? QStringLiteral("Once ") : QStringLiteral("zq");
        if (c.toTheTop)
            QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(text, typed);
        const QString expected = c.toTheTop ? typed + scene.text : scene.text + typed;
        EXPECT_TRUE(storage.string() == expected) << "the keys land at the caret";
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 5000));
        EXPECT_FALSE(DocumentTextSystem::isLaidOut(quarter) || DocumentTextSystem::isLaidOut(middle))
            << "the middle of the scene, where nobody went, waits";
        if (!c.toTheTop) {
            const auto caretOnScreen = [&, text = text, page = page] {
                return text->viewport()->mapTo(page->viewport(), text->cursorRect().topLeft()).y();
            };
            QList<int> moves;
            for (int turn = 0; turn < 8; ++turn) {
                const int before = caretOnScreen();
                const QPoint at = page->viewport()->rect().center();
                QWheelEvent wheel(at, page->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(page->viewport(), &wheel);
                moves.append(caretOnScreen() - before);
            }
            for (qsizetype turn = 0; turn < moves.size(); ++turn)
                EXPECT_EQ(moves[turn], moves[0]) << "turn " << turn;
            EXPECT_GT(moves[0], 0) << "the wheel took the page up";
        }

        // The whole scene laid out, as a writer reading it through would:
        // the page had about its height from the start.
        storage.layout().layOut(0, storage.layout().documentSize().height());
        ASSERT_TRUE(storage.layout().isAllLaidOut());
        const qreal wholeHeight = std::ceil(document.size().height()) + 6;
        EXPECT_NEAR(pageHeight, wholeHeight, wholeHeight / 50) << "the page as tall as the text";
        EXPECT_TRUE(QTest::qWaitFor([&, text = text] { return text->height() == int(wholeHeight); }, 10000))
            << text->height() << " for " << wholeHeight;
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 5000)) << "the first line shows";
        EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(scene.id) == expected; }, 60000)) << "and is saved";
        session_.reset();
    }
}

// Ctrl+5 onto a scene of a million words, the caret at its end, and the
// window takes three sizes as it shows. At each size the page has the whole
// scene's height, as tall as Qt's own layout makes the text at that width
// give or take what a reckoning misses, the caret's line shows, and the words
// typed land at the end; the middle of the scene, where nobody went, is never
// laid out. Text held back above the caret had no room on the page, came
// back at each size for over a minute, and left the page far above the caret.
TEST_F(ShellSessionTest, ALongSceneResizedAsItOpensHasItsWholeHeightAndShowsTheCaret)
{
    Scene scene = bench::plainScene(1'000'000);
    scene.text += QStringLiteral("The end of the long night.");
    scene.hh = h32(scene.text);
    const auto [text, page] = writingPageByKeyboard(libraryPageBefore(scene), QSize(1400, 900));
    ASSERT_NE(page, nullptr);
    QWidget &window = *text->window();
    const QTextDocument &document = *text->document();
    for (const QSize size : {QSize(900, 650), QSize(1400, 900), QSize(1000, 700)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window.resize(size);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 10000)) << "the caret's line shows";
        // The same text laid out whole by Qt's own layout, at the page's width.
        std::unique_ptr<QTextDocument> whole(document.clone());
        whole->setPageSize(QSizeF(document.pageSize().width(), -1));
        const qreal wholeHeight = whole->size().height();
        EXPECT_NEAR(text->height(), wholeHeight, wholeHeight / 50) << "the page as tall as the text";
    }
    EXPECT_FALSE(DocumentTextSystem::isLaidOut(document.findBlockByNumber(document.blockCount() / 2)))
        << "the middle of the scene, where nobody went";
    QTest::keyClicks(text, QStringLiteral("zq"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(scene.id) == scene.text + QStringLiteral("zq"); }, 60000))
        << "saved at " << sceneText(scene.id).indexOf(QStringLiteral("zq"));
}

// A manuscript pasted or imported without line breaks: one paragraph of
// 200,000 words, opened from the library page with Ctrl+5. Laid out in the
// narrow column a text view has before it is placed, such a paragraph grows
// taller than the text layout can reckon with, and the page never opens: it
// opens here, shows its text, and takes the writer's key at its end. A key
// lays out the piece of the paragraph it lands in, not all of it (a second
// a key), and the pieces read as one paragraph, on the page and on disk.
TEST_F(ShellSessionTest, ASceneOfOneLongParagraphOpensAndTakesKeys)
{
    const Scene scene = bench::plainScene(200'000, true);
    MainWindow &window = activeWindowOn(libraryPageBefore(scene));
    window.resize(1200, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<LibraryView *>(window.page()) != nullptr; }, 10000));

    {
        const Watchdog watch("the writing page did not open in ten minutes");
        QTest::keyClick(&window, Qt::Key_5, Qt::ControlModifier);
    }

    // Generous limits: a busy machine, or a sanitizer build, lays the paragraph out slowly.
    const auto text = [] { return qobject_cast<KRTextView *>(QApplication::focusWidget()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return text() != nullptr; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bench::sceneInk(&window) >= bench::someWords; }, 60000));
    QTest::keyClick(text(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(text(), Qt::Key_Z);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(scene.id).endsWith(QLatin1Char('z')); }, 60000));
    EXPECT_EQ(sceneText(scene.id), scene.text + QLatin1Char('z'));

    const QTextBlock piece = text()->textCursor().block();
    EXPECT_LT(piece.length(), scene.text.size() / 50) << "the part of the paragraph a key lays out";
    // The piece before ends on the line right above the key's piece, and
    // both start their lines at the same edge.
    const QTextBlock before = piece.previous();
    ASSERT_TRUE(before.isValid());
    // The break between them may have moved to a line's end since the key: laid out again, lazily.
    QAbstractTextDocumentLayout *layout = text()->document()->documentLayout();
    layout->blockBoundingRect(piece);
    const QTextLayout &above = *before.layout();
    const QTextLayout &here = *piece.layout();
    ASSERT_GE(above.lineCount(), 2);
    ASSERT_GE(here.lineCount(), 2);
    const QTextLine last = above.lineAt(above.lineCount() - 1);
    const qreal lineStep = last.y() - above.lineAt(above.lineCount() - 2).y();
    EXPECT_DOUBLE_EQ(layout->blockBoundingRect(piece).top() + here.lineAt(0).y(),
                     layout->blockBoundingRect(before).top() + last.y() + lineStep);
    EXPECT_DOUBLE_EQ(layout->blockBoundingRect(piece).left() + here.lineAt(0).x(),
                     layout->blockBoundingRect(before).left() + last.x());
    EXPECT_DOUBLE_EQ(here.lineAt(0).x(), here.lineAt(1).x());
}

// The text view is as tall as its scene and the page scrolls around it:
// Page Down and Page Up move the caret by what the page shows, and the page
// with it, so the caret keeps its place on the screen; Shift selects.
TEST_F(ShellSessionTest, PageDownAndPageUpTurnTheSceneAScreenAtATime)
{
    const auto [text, page] = writingPageByKeyboard(libraryPageBefore(bench::plainScene(20'000)), QSize(1200, 800));
    ASSERT_NE(page, nullptr);
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    // The page opened at the caret, the scene's end: it comes to the start,
    // where the text shown is laid out, and rests there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 3000));
    ASSERT_TRUE(runPast(EditorHandle::focusCarriageDelayMs));

    const auto caretInText = [&] { return text->cursorRect().center().y(); };
    const auto caretOnScreen = [&] { return text->viewport()->mapTo(page->viewport(), text->cursorRect().center()).y(); };
    const int line = text->cursorRect().height();
    const int screen = caretOnScreen();
    const int top = caretInText();
    const int step = page->viewport()->height();
    const auto at = [&](int inText) {
        return QTest::qWaitFor([&] {
            return std::abs(caretInText() - inText) <= line && std::abs(caretOnScreen() - screen) <= line;
        }, 3000);
    };

    QTest::keyClick(text, Qt::Key_PageDown);
    EXPECT_TRUE(at(top + step)) << caretInText() - top << " down the text, " << caretOnScreen() << " on screen";
    QTest::keyClick(text, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_TRUE(at(top + 2 * step)) << caretInText() - top << " down the text, " << caretOnScreen() << " on screen";
    EXPECT_GT(text->textCursor().selectedText().size(), 100) << "Shift selects the screen passed over";
    QTest::keyClick(text, Qt::Key_PageUp);
    QTest::keyClick(text, Qt::Key_PageUp);
    EXPECT_TRUE(at(top)) << caretInText() - top << " down the text, " << caretOnScreen() << " on screen";
    EXPECT_FALSE(text->textCursor().hasSelection());
}

// The window takes other sizes while the caret stands at the end of a long
// paragraph, where the writer reads a few lines back with the wheel and types
// on: the paragraph is laid out again at each width, and the page shows the
// caret's line each time, before the writer presses another key.
TEST_F(ShellSessionTest, ThePageKeepsTheCaretInViewAsTheWindowTakesOtherSizes)
{
    const auto [text, page] = writingPageOn(libraryOn(bench::plainScene(20'000, true), QStringLiteral("write")),
                                            QSize(1400, 900));
    ASSERT_NE(page, nullptr);
    QWidget &window = *text->window();
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral(" and"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 5000));
    const QPoint middle = page->viewport()->rect().center();
    QWheelEvent wheel(middle, page->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->viewport(), &wheel);
    QTest::qWait(100);
    QTest::keyClicks(text, QStringLiteral(" then"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 5000));
    for (const QSize size : {QSize(1024, 700), QSize(1200, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window.resize(size);
        // The page settles: the paragraph laid out at its new width, its pieces' breaks moved to their lines.
        DocumentTextSystem &storage = text->handle()->storage();
        ASSERT_TRUE(QTest::qWaitFor([&] { return storage.document().textWidth() == text->viewport()->width()
                                                  && !storage.hasJoinsToPlace(); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 3000));
    }
}

// Long pastes at the end of a scene grow the page in steps, the caret at the
// end kept in view at each. A celebration that takes the keyboard as the page
// grows does not stop that: when a click closes it, the page shows the caret,
// not where the paste began.
TEST_F(ShellSessionTest, ACelebrationOverALongPasteLeavesThePageAtTheCaret)
{
    const Scene scene = bench::plainScene(40'000);
    const auto [text, page] = writingPageOn(libraryOn(scene, QStringLiteral("write")), QSize(1200, 800));
    ASSERT_NE(page, nullptr);
    QWidget &window = *text->window();
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    const QString pasted = QLatin1Char('\n') + bench::plainScene(20'000).text;
    QApplication::clipboard()->setText(pasted);
    // Pasted from the text's menu, so no key holds back a celebration.
    const auto pasteFromTheMenu = [&] {
        std::unique_ptr<QMenu> menu(text->contextMenuAt(text->cursorRect().center()));
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Paste"))
                action->trigger();
    };
    for (int paste = 0; paste < 2; ++paste) {
        QTest::qWait(WindowSheets::typingPauseMs + 200);
        pasteFromTheMenu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 5000));
    }
    QTest::qWait(WindowSheets::typingPauseMs + 200);
    pasteFromTheMenu();
    Celebration goal;
    goal.kind = QStringLiteral("goal");
    goal.title = QStringLiteral("Goal reached");
    goal.button = QStringLiteral("Keep going");
    store().appendCelebration(goal);
    QDialog *sheet = session_->sheets()->celebration();
    ASSERT_NE(sheet, nullptr) << "the celebration opens as the page grows";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QTest::qWait(1000);
    auto *button = sheet->findChild<QAbstractButton *>(QStringLiteral("celebrationButton"));
    ASSERT_NE(button, nullptr);
    const QPointer<QDialog> closing = sheet;
    QTest::mouseClick(button, Qt::LeftButton);
    // The words pasted may have earned celebrations of their own, which open after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing || !closing->isVisible(); }, 2000));
    QApplication::setActiveWindow(&window); // as the window manager does once the sheet has gone
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheCaret(text, page); }, 3000));
    EXPECT_EQ(text->textCursor().position(), text->document()->characterCount() - 1) << "the caret at the text's end";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(scene.id) == scene.text + pasted.repeated(3); }, 5000));
}

TEST_F(ShellSessionTest, FocusModeNeedsANovel)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("library"), QStringLiteral("gone")));
    ShellSession &session = startSession();
    session.toggleFocus();
    EXPECT_FALSE(store().zen());
    EXPECT_EQ(store().view(), AppView::library);
    session.manuscript(ManuscriptCommand::newScene);
    EXPECT_EQ(store().view(), AppView::library);
}

TEST_F(ShellSessionTest, TheInterfaceFontFollowsTheSettingsAt14)
{
    finishedOnboarding();
    ShellSession &session = startSession();
    Settings settings = store().settings();
    settings.uiFont = QStringLiteral("Courier Prime");
    store().setSettings(settings);
    const QFont font = session.window()->font();
    EXPECT_EQ(font.family(), "Courier Prime");
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(session.window()->sidebar()->font().family(), "Courier Prime") << "inherited by what sets no font";
}

TEST_F(ShellSessionTest, QuitSavesTheLatestChangeFirst)
{
    MainWindow &window = shownWithAnUnsavedGoal();
    ASSERT_TRUE(store().isDirty());
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(store().isDirty());
    EXPECT_TRUE(readFile(QStringLiteral("library.json")).contains("\"dailyGoal\":4321"));
    EXPECT_FALSE(window.isVisible());
}

// The session ends a moment after a key, before the scene's text went to the
// Store: the key is kept, and the window is taken apart without being asked
// to show the change (on the old code the heap was corrupted there).
TEST_F(ShellSessionTest, ASessionEndedRightAfterAKeyKeepsTheKeyAndEndsCleanly)
{
    QWidget *scene = sceneOnTheWritingPage();
    ASSERT_NE(scene, nullptr);
    QTest::keyClicks(scene, QStringLiteral("Xq"));
    Store &kept = store();
    const QString sid = kept.settings().ui.sid.value_or(QString());
    ASSERT_FALSE(kept.currentProject()->scene(sid)->text.contains(QStringLiteral("Xq"))) << "still in the editor";
    QString handedOver;
    QObject::connect(&kept, &Store::libraryChanged, [&] { handedOver = kept.currentProject()->scene(sid)->text; });
    session_.reset();
    EXPECT_TRUE(handedOver.contains(QStringLiteral("Xq")));
    // The next start finds the library as the last save left it.
    const Store next;
    EXPECT_NE(next.currentProject(), nullptr);
}

TEST_F(ShellSessionTest, LeavingTheWindowSavesWithoutWaitingForTheWrite)
{
    MainWindow &window = shownWithAnUnsavedGoal();
    QEvent left(QEvent::ActivationChange);
    window.clearFocus();
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::sendEvent(&window, &left);
    EXPECT_EQ(store().saveState().kind, SaveState::Kind::saving) << "the window goes on while the file is written";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store().isDirty(); }, 3000));
    EXPECT_TRUE(readFile(QStringLiteral("library.json")).contains("\"dailyGoal\":4321"));
}

// Every widget of the window, its menus and its dialogs takes the chosen
// interface font, or the family its design names, never the desktop's.
TEST_F(ShellSessionTest, EveryWidgetTakesTheInterfaceFont)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson());
    ShellSession &session = startSession();
    MainWindow &window = shown();
    Settings settings = store().settings();
    settings.uiFont = QStringLiteral("Nunito");
    store().setSettings(settings);
    QCoreApplication::processEvents(); // windows of their own hear of the new font by a posted event
    const QSet<QString> named = {QStringLiteral("Nunito"), QStringLiteral("Special Elite"),
                                 QStringLiteral("Courier Prime")};
    int checked = 0;
    const auto check = [&](QWidget *root) {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *widget : widgets) {
            const QString family = QFontInfo(widget->font()).family();
            EXPECT_TRUE(named.contains(family)) << widget->metaObject()->className() << " "
                                                << qPrintable(widget->objectName()) << ": " << qPrintable(family);
            ++checked;
        }
    };

    session.showAbout();
    check(&window); // the about sheet is a dialog of the window
    EXPECT_NE(window.findChild<QWidget *>(QStringLiteral("aboutSheet")), nullptr);
    for (QMenu *menu : window.menuBar()->findChildren<QMenu *>()) {
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        check(menu);
        menu->close();
    }
    for (const char *kind : {"QMenu", "QMenuBar", "QTipLabel", "QMessageBox", "QLabel", "QPushButton"})
        EXPECT_EQ(QFontInfo(QApplication::font(kind)).family(), "Nunito") << kind;
    QTimer::singleShot(0, [&] {
        QWidget *alert = QApplication::activeModalWidget();
        ASSERT_NE(alert, nullptr);
        check(alert);
        alert->close();
    });
    session.checkForUpdates();
    EXPECT_GT(checked, 50);
}

TEST_F(ShellSessionTest, TheUpdateCheckAnswersInTheLook)
{
    finishedOnboarding();
    ShellSession &session = startSession();
    shown();
    for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
        Settings settings = store().settings();
        settings.look = look;
        store().setSettings(settings);
        bool answered = false;
        QTimer::singleShot(0, [&] {
            QWidget *alert = QApplication::activeModalWidget();
            ASSERT_NE(alert, nullptr);
            auto *message = alert->findChild<WrappedText *>(QStringLiteral("alertMessage"));
            ASSERT_NE(message, nullptr);
            EXPECT_TRUE(message->text().contains("package manager"));
            EXPECT_TRUE(test::near(alert->grab().toImage().pixelColor(6, 6), ThemeContext::current().panel));
            test::saveScreenshot(alert, QStringLiteral("update_check_") + look);
            QTest::keyClick(alert->focusWidget(), Qt::Key_Return); // its OK button
            answered = true;
        });
        session.checkForUpdates();
        EXPECT_TRUE(answered);
    }
}

TEST_F(ShellSessionTest, TheHelpMenuShowsTheTourAndTheShortcuts)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson());
    ShellSession &session = startSession();
    MainWindow &window = shown();
    QStringList items;
    for (QAction *item : window.menuBar()->findChild<QMenu *>(QStringLiteral("Help"))->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text().remove('&'));
    EXPECT_EQ(items, QStringList({"Feature Tour", "Keyboard Shortcuts", "Check for Updates…", "-", "About Inkvale"}));
    const QVariant answers = QSettings().value(OnboardingModel::settingsKey());
    const Library before = store().library();

    // The tour alone: Next (Return) through its slides, and out past the last.
    window.commands()->action(QStringLiteral("Help"), QStringLiteral("Feature Tour"))->trigger();
    auto *tour = window.findChild<TourPage *>();
    ASSERT_NE(tour, nullptr);
    QDialog *sheet = qobject_cast<QDialog *>(tour->window());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    grabInLooks(sheet, QStringLiteral("help_feature_tour"));
    QPointer<QDialog> open(sheet);
    for (int slide = 0; slide < TourPage::slides().size() && open; ++slide) {
        QTest::qWait(OnboardingFlow::debounceMs + 100); // past the flow's guard against repeated presses
        QTest::keyClick(tour, Qt::Key_Return);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 3000)) << "leaving the last slide ends the tour";
    EXPECT_EQ(QSettings().value(OnboardingModel::settingsKey()), answers) << "the tour saves no answers";
    EXPECT_EQ(store().library().projects.size(), before.projects.size());

    // Every shortcut, grouped as the menus are, in a sheet that Done closes.
    window.commands()->action(QStringLiteral("Help"), QStringLiteral("Keyboard Shortcuts"))->trigger();
    QWidget *shortcuts = window.findChild<QWidget *>(QStringLiteral("shortcutsSheet"));
    ASSERT_NE(shortcuts, nullptr);
    QStringList listed;
    for (const WrappedText *text : shortcuts->findChildren<WrappedText *>())
        listed << text->text();
    // Each item with keys stands under its menu's title with its keys beside it.
    for (QAction *menu : window.menuBar()->actions()) {
        const qsizetype heading = listed.indexOf(menuTitle(menu->text()));
        for (QAction *item : menu->menu()->actions()) {
            if (item->shortcuts().isEmpty())
                continue;
            const QString title = menuTitle(item->text());
            const qsizetype at = listed.indexOf(title, heading);
            ASSERT_GT(at, heading) << qPrintable(title) << " under " << qPrintable(menu->text());
            EXPECT_TRUE(listed[at + 1].startsWith(item->shortcut().toString(QKeySequence::NativeText)))
                << qPrintable(title) << ": " << qPrintable(listed[at + 1]);
        }
    }
    const struct
    {
        const char *what, *keys;
    } expected[] = {
        {"Next Pane", "F6"},        {"Previous Pane", "Shift+F6"},       {"Bold", "Ctrl+B"},
        {"New Scene", "Ctrl+N"},    {"Split Scene at Cursor", "Ctrl+K"}, {"Write", "Ctrl+5"},
        {"Settings…", "Ctrl+,"},    {"Focus Mode", "Ctrl+Shift+F"},      {"Rename", "F2"},
        {"Open in the text", "Return or Enter"},
    };
    for (const auto &e : expected) {
        const qsizetype at = listed.indexOf(QString::fromUtf8(e.what));
        ASSERT_GE(at, 0) << e.what;
        EXPECT_EQ(listed[at + 1], QString::fromUtf8(e.keys)) << e.what;
    }
    EXPECT_GT(listed.indexOf("Rename"), listed.indexOf("Binder"));
    QPointer<QWidget> shortcutsWindow(shortcuts->window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shortcutsWindow));
    grabInLooks(shortcutsWindow, QStringLiteral("help_keyboard_shortcuts"));
    QTest::keyClick(shortcutsWindow, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shortcutsWindow.isNull(); }, 2000));
}

// With the caret in a scene, F6 takes the keyboard to the binder, with the
// ring, so that letters no longer go into the scene; Shift+F6 takes it back.
TEST_F(ShellSessionTest, F6TakesTheKeyboardToTheBinderAndShiftF6BackToTheText)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("write")));
    startSession();
    MainWindow &window = shown();
    window.resize(1400, 900); // wide enough for the binder beside the page
    QApplication::setActiveWindow(&window);
    QWidget *scene = sceneWithTheKeyboard();
    ASSERT_NE(scene, nullptr);
    auto *binder = window.page()->findChild<WriteBinder *>();
    ASSERT_NE(binder, nullptr);
    QWidget *rows = binder->list();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };

    press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), rows);
    EXPECT_EQ(KeyboardFocus::ringTarget(), rows);
    const QString written = sceneText(QStringLiteral("s1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("harbour"));
    EXPECT_EQ(sceneText(QStringLiteral("s1")), written) << "letters no longer go into the scene";

    // Shift+F6 takes the keyboard back to the text, where the caret was.
    press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), scene);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("harbour"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(QStringLiteral("s1")) == written + "harbour"; }, 3000));
}

// On the writing page F6 goes round the binder, the write bar, the format
// bar, the text and the inspector, so that the keyboard reaches the bars
// without passing through the text, where Tab types. A bar is entered at its
// first control; Tab and the arrow keys walk its controls, each scrolled into
// view, and none of those keys reaches the scene.
TEST_F(ShellSessionTest, F6ReachesTheWritingBarsWhoseControlsTabAndTheArrowsWalk)
{
    QByteArray library = sampleJson(1000, QStringLiteral("write"));
    library.replace(R"("settings":{)", R"("settings":{"binder":true,"inspector":true,)");
    MainWindow &window = activeWindowOn(library);
    window.resize(1024, 700);
    QWidget *scene = sceneWithTheKeyboard();
    ASSERT_NE(scene, nullptr);
    const QString written = sceneText(QStringLiteral("s1"));
    auto *view = qobject_cast<WriteView *>(window.page());
    ASSERT_NE(view, nullptr);
    QWidget *writeBar = view->surface()->writeBar();
    QWidget *formatBar = view->surface()->formatBar();
    const auto within = [](QWidget *outer) {
        QWidget *focus = QApplication::focusWidget();
        return focus && outer && (outer == focus || outer->isAncestorOf(focus));
    };
    const auto pane = [&]() -> QString {
        if (within(view->findChild<WriteBinder *>()))
            return QStringLiteral("binder");
        if (within(writeBar))
            return QStringLiteral("write bar");
        if (within(formatBar))
            return QStringLiteral("format bar");
        if (within(view->findChild<WriteInspector *>()))
            return QStringLiteral("inspector");
        if (within(view->surface()->page()))
            return QStringLiteral("page");
        return QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing";
    };
    // Whether the control with the keyboard shows whole in its bar, with its ring.
    const auto shownWhole = [](QWidget *bar) {
        QWidget *focus = QApplication::focusWidget();
        const QRect inBar(focus->mapTo(bar, QPoint(0, 0)), focus->size());
        return bar->rect().contains(inBar) && KeyboardFocus::ringTarget() == focus;
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };

    const QStringList round = {"inspector", "binder", "write bar", "format bar", "page"};
    for (qsizetype i = 0; i < 2 * round.size(); ++i) {
        press(Qt::Key_F6);
        EXPECT_EQ(pane(), round[i % round.size()]) << i;
        EXPECT_EQ(QApplication::focusWidget() == scene, round[i % round.size()] == "page") << i;
    }
    for (qsizetype i = 2 * round.size() - 2; i >= 0; --i) {
        press(Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(pane(), round[i % round.size()]) << i;
    }

    for (QWidget *bar : {writeBar, formatBar}) {
        SCOPED_TRACE(bar == writeBar ? "write bar" : "format bar");
        for (qsizetype i = 0; i < round.size() && !within(bar); ++i)
            press(Qt::Key_F6);
        ASSERT_TRUE(within(bar));
        QWidget *first = QApplication::focusWidget();
        EXPECT_TRUE(shownWhole(bar)) << "entered at its first control, in view";
        // Tab walks every control to the end of the bar, the arrows back and on.
        QList<QWidget *> walked;
        for (int keys = 0; keys < 60 && within(bar); ++keys) {
            walked.append(QApplication::focusWidget());
            EXPECT_TRUE(shownWhole(bar)) << qPrintable(QApplication::focusWidget()->objectName());
            press(Qt::Key_Tab);
        }
        ASSERT_GE(walked.size(), 4);
        EXPECT_EQ(walked.first(), first);
        // The arrows walk back and on over the buttons; a segmented control
        // keeps them for its segments, so the walk stops short of one.
        walked.last()->setFocus(Qt::TabFocusReason);
        qsizetype at = walked.size() - 1;
        while (at > 0 && !walked[at - 1]->inherits("ink::ScrSegmented")) {
            press(Qt::Key_Left);
            EXPECT_EQ(QApplication::focusWidget(), walked[--at]) << at;
            EXPECT_TRUE(shownWhole(bar)) << at;
        }
        EXPECT_LT(at, walked.size() - 2) << "the arrows walked a few controls";
        while (at < walked.size() - 1) {
            press(Qt::Key_Right);
            EXPECT_EQ(QApplication::focusWidget(), walked[++at]) << at;
            EXPECT_TRUE(shownWhole(bar)) << at;
        }
        press(Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), walked.last()) << "the walk stops at the bar's end";
    }
    EXPECT_EQ(sceneText(QStringLiteral("s1")), written) << "no key reached the scene";
}

// A binder the keyboard came to by F6 keeps it while the arrow keys walk its
// rows, each shown on the page, until Return opens the scene in the text.
TEST_F(ShellSessionTest, TheArrowKeysWalkABinderReachedByF6UntilReturnOpensTheScene)
{
    MainWindow &window = activeWindowOn(sampleJson(1000, QStringLiteral("write")));
    window.resize(1400, 900);
    ASSERT_NE(sceneWithTheKeyboard(), nullptr);
    auto *binder = window.page()->findChild<WriteBinder *>();
    ASSERT_NE(binder, nullptr);
    QWidget *rows = binder->list();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const auto keyboardRow = [this] { return store().library().settings.ui.focusId.value_or(QString()); };
    press(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), rows);
    ASSERT_EQ(keyboardRow(), "c1") << "the keys start at the row the page shows, the chapter";

    const struct
    {
        Qt::Key key;
        const char *row;
    } walk[] = {{Qt::Key_Down, "s1"}, {Qt::Key_Down, "s2"}, {Qt::Key_Up, "s1"},
                {Qt::Key_Up, "c1"},   {Qt::Key_Down, "s1"}, {Qt::Key_Down, "s2"}};
    for (const auto &step : walk) {
        press(step.key);
        EXPECT_EQ(keyboardRow(), QString::fromLatin1(step.row)) << step.row;
        // Whatever the page does to show the row, the keyboard stays in the binder.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), rows) << step.row;
        EXPECT_EQ(KeyboardFocus::ringTarget(), rows) << step.row;
    }

    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<KRTextView *>(QApplication::focusWidget()) != nullptr; }, 3000));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("harbour"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(QStringLiteral("s2")).contains("harbour"); }, 3000))
        << "Return opened the walked-to scene in the text";
    EXPECT_EQ(sceneText(QStringLiteral("s1")), QString());
}

// The sample library with a chapter before "C", two ideas and two characters,
// opened on `page`.
QByteArray plannedLibrary(const QString &page)
{
    QString library = QString::fromUtf8(StoreTest::sampleJson(1000, page));
    library.replace(QStringLiteral(R"("log":{},"chapters":[{"id":"c1")"),
                    QStringLiteral(R"("log":{},)"
                                   R"("ideas":[{"id":"i1","text":"A lamp that never goes out","created":5},)"
                                   R"({"id":"i2","text":"The keeper's logbook","created":6}],)"
                                   R"("characters":[{"id":"k1","name":"Mara"},{"id":"k2","name":"Tobias"}],)"
                                   R"("chapters":[{"id":"c0","title":"Before","scenes":[)"
                                   R"({"id":"s0","title":"Dawn","status":"idea","text":"","words":0}]},{"id":"c1")"));
    return library.toUtf8();
}

// The pane holding the keyboard, by its kind; a section of the plan also by
// the chapter title its field holds.
QString paneWithTheFocus()
{
    QWidget *focus = QApplication::focusWidget();
    for (QWidget *up = focus; up; up = up->parentWidget()) {
        if (up->inherits("ink::PlanChapterSection"))
            return QStringLiteral("section ") + qobject_cast<QLineEdit *>(focus)->text();
        for (const char *kind : {"ink::CastList", "ink::CharacterDossier", "ink::IdeaCardList"})
            if (up->inherits(kind))
                return QString::fromLatin1(kind);
        if (up->accessibleName() == QLatin1String("Search ideas"))
            return up->accessibleName();
    }
    return focus ? QString::fromLatin1(focus->metaObject()->className()) : QString();
}

// On the other pages F6 and Shift+F6 go round their own panes, each landing
// in view with the ring on the control that took the keyboard.
TEST_F(ShellSessionTest, F6GoesRoundThePanesOfEachPage)
{
    const struct
    {
        const char *page;
        QStringList round; // the panes F6 reaches one after the other
    } pages[] = {
        {"plan", {"section Before", "section C"}},
        {"chars", {"ink::CastList", "ink::CharacterDossier"}},
        {"ideas", {"ink::IdeaCaptureEdit", "ink::IdeaCardList", "Search ideas"}},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.page);
        MainWindow &window = activeWindowOn(plannedLibrary(QString::fromLatin1(page.page)));
        window.resize(1024, 700);
        const auto press = [&window](Qt::KeyboardModifiers modifiers) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &window, Qt::Key_F6, modifiers);
            focus = QApplication::focusWidget();
            EXPECT_NE(focus, nullptr);
            EXPECT_EQ(KeyboardFocus::ringTarget(), focus);
            if (focus) {
                EXPECT_TRUE(focus->isVisible());
                EXPECT_FALSE(focus->visibleRegion().isEmpty()) << "the control scrolled into view";
            }
            return paneWithTheFocus();
        };
        // Twice round forwards, then back the other way.
        for (qsizetype i = 0; i < 2 * page.round.size(); ++i)
            EXPECT_EQ(press(Qt::NoModifier), page.round[i % page.round.size()]) << i;
        for (qsizetype i = 2 * page.round.size() - 2; i >= 0; --i)
            EXPECT_EQ(press(Qt::ShiftModifier), page.round[i % page.round.size()]) << i;
        session_.reset();
    }
}

// A new scene's title takes the keyboard, with its ring; the inspector then
// floating over the page covers the ring as it covers the title.
TEST_F(ShellSessionTest, TheInspectorOverThePageCoversTheTitlesFocusRing)
{
    MainWindow &window = activeWindowOn(sampleJson(1000, QStringLiteral("write")));
    window.resize(1024, 700);
    ASSERT_NE(sceneWithTheKeyboard(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<ManuscriptTitleField *>(QApplication::focusWidget()); }, 3000));
    QWidget *title = QApplication::focusWidget();
    ASSERT_EQ(KeyboardFocus::ringTarget(), title);
    // From the View menu, which leaves the keyboard where it was (the bar's
    // button would take it).
    QAction *showInspector = nullptr;
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Show or Hide Inspector"))
            showInspector = action;
    ASSERT_NE(showInspector, nullptr);
    showInspector->trigger();
    auto *inspector = window.page()->findChild<WriteInspector *>();
    // It slides in from the page's right edge.
    const auto rightEdge = [&window](const QWidget *widget) { return widget->mapTo(&window, QPoint(widget->width(), 0)).x(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return inspector && inspector->isVisible() && rightEdge(inspector) == rightEdge(window.page()); }, 3000));
    ASSERT_EQ(KeyboardFocus::ringTarget(), title);

    // Where the ring runs under the inspector, the window shows the inspector
    // exactly as it paints itself.
    const QRect over(inspector->mapTo(&window, QPoint(0, 0)), inspector->size());
    QWidget *ring = KeyboardFocus::ring();
    const QRect under = QRect(ring->mapTo(&window, QPoint(0, 0)), ring->size()) & over;
    ASSERT_FALSE(under.isEmpty()) << "the title runs under the inspector at this width";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inspector->grab().isNull(); }, 1000));
    const QRgb accent = ThemeContext::current().accent.rgb();
    const auto accentPixels = [accent](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) | 0xff000000) == (accent | 0xff000000);
        return count;
    };
    const QImage shown = window.grab(under).toImage();
    const QImage itself = inspector->grab(under.translated(-over.topLeft())).toImage();
    EXPECT_EQ(accentPixels(shown), accentPixels(itself)) << "no ring drawn across the inspector";
}

// A writer pastes a long paragraph into a new scene; the companion's sheet
// opens with its ring on "Keep writing", and they click it. Back on the page,
// with the mouse or with Shift+F6, they resize the window, page down the
// scene and resize it back. The sheet's ring went with the sheet: a page the
// mouse came back to wears none, one the keyboard came back to wears its own
// round it, wherever the page's width has moved it meanwhile.
TEST_F(ShellSessionTest, TheRingLeftByTheCompanionsSheetOutlivesNoResize)
{
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "back by Shift+F6" : "back by the mouse");
        MainWindow &window = activeWindowOn(sampleJson(1000, QStringLiteral("write")));
        window.resize(1024, 700);
        ASSERT_NE(sceneWithTheKeyboard(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<ManuscriptTitleField *>(QApplication::focusWidget()); }, 3000));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Crash"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        KRTextView *text = qobject_cast<KRTextView *>(sceneWithTheKeyboard());
        ASSERT_NE(text, nullptr);
        QGuiApplication::clipboard()->setText(bench::plainScene(20'000, true).text);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);

        ASSERT_TRUE(QTest::qWaitFor([&] { return session_->sheets()->celebration() != nullptr; }, 10000));
        QDialog *sheet = session_->sheets()->celebration();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        auto *keepWriting = sheet->findChild<QAbstractButton *>(QStringLiteral("celebrationButton"));
        ASSERT_NE(keepWriting, nullptr);
        EXPECT_EQ(keepWriting->text(), QStringLiteral("Keep writing"));
        EXPECT_EQ(KeyboardFocus::ringTarget(), keepWriting);
        QTest::mouseClick(keepWriting, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return session_->sheets()->celebration() == nullptr; }, 2000));
        QApplication::setActiveWindow(&window); // as the window manager does once the sheet has gone
        ASSERT_EQ(sceneWithTheKeyboard(), text);

        window.resize(1400, 900);
        QTest::qWait(50);
        if (byKeyboard) {
            QTest::keyClick(text, Qt::Key_F6);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        } else {
            const QPoint inView = text->viewport()->mapFrom(&window, window.rect().center());
            QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, inView);
        }
        ASSERT_EQ(QApplication::focusWidget(), text);
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        for (int page = 0; page < 40; ++page)
            QTest::keyClick(text, Qt::Key_PageDown);
        QTest::qWait(50);
        window.resize(1024, 700);

        EXPECT_EQ(KeyboardFocus::ringTarget(), byKeyboard ? text : nullptr);
        if (byKeyboard) {
            // The ring stands in the window, around the part of the page in
            // view, once the page has taken its new width.
            const auto ringRoundThePage = [&, text = text] {
                QWidget *ring = KeyboardFocus::ring();
                if (!ring || ring->window() != &window)
                    return false;
                const QRect drawn(ring->mapTo(&window, QPoint(0, 0)), ring->size());
                const QRect page(text->mapTo(&window, QPoint(0, 0)), text->size());
                return drawn.intersects(page)
                       && drawn.left() == page.left() - KeyboardFocus::ringWidth - text->property("focusRingMargin").toInt();
            };
            EXPECT_TRUE(QTest::qWaitFor(ringRoundThePage, 5000));
        }
        session_.reset();
    }
}

// In the reminder's time field, Select All and then digits type a new time.
TEST_F(ShellSessionTest, SelectAllAndDigitsTypeANewReminderTime)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson());
    ShellSession &session = startSession();
    MainWindow &window = shown();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.sheets()->settings() != nullptr; }, 3000));
    QDialog *settings = session.sheets()->settings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    auto *time = settings->findChild<ReminderTimeEdit *>();
    ASSERT_NE(time, nullptr);
    settings->findChild<ScrSheetScroll *>()->ensureWidgetVisible(time);
    auto *line = time->findChild<QLineEdit *>();
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
    ASSERT_TRUE(time->hasFocus());
    const struct
    {
        const char *typed;
        QTime time;
    } cases[] = {{"0630", QTime(6, 30)}, {"2115", QTime(21, 15)}, {"0705", QTime(7, 5)}};
    for (const auto &c : cases) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(time->time(), c.time) << c.typed;
    }
}

// Without a coach service, the coach's link opens Settings at the field for
// its address, far down the sheet, with the keyboard in it.
TEST_F(ShellSessionTest, TheCoachLinkOpensSettingsAtTheServiceAddress)
{
    qunsetenv(CoachEndpoint::serviceVariable);
    MainWindow &window = activeWindowOn(sampleJson(1000, QStringLiteral("coach")));
    window.resize(1024, 700);
    ShellSession &session = *session_;
    auto *coach = qobject_cast<CoachView *>(window.page());
    ASSERT_NE(coach, nullptr);
    QAbstractButton *link = coach->statusButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link->isVisible(); }, 3000));
    ASSERT_EQ(coach->statusText(), "No coach service set: add one in Settings");
    QTest::mouseClick(link, Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return session.sheets()->settings() != nullptr; }, 3000));
    QDialog *settings = session.sheets()->settings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    auto *address = settings->findChild<QLineEdit *>(QLatin1String(CoachSettingsSection::serviceAddressName));
    ASSERT_NE(address, nullptr);
    QScrollArea *scroll = settings->findChild<ScrSheet *>()->scrollArea();
    const auto shown = [&] {
        const QRect field(address->mapTo(scroll->viewport(), QPoint(0, 0)), address->size());
        return scroll->viewport()->rect().contains(field);
    };
    EXPECT_TRUE(QTest::qWaitFor(shown, 3000)) << "the sheet is scrolled to the address";
    EXPECT_TRUE(QTest::qWaitFor([&] { return address->hasFocus(); }, 3000));
    EXPECT_EQ(KeyboardFocus::ringTarget(), address);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("https://coach.example"));
    EXPECT_EQ(address->text(), "https://coach.example");

    // Closing the window with the sheet still open keeps what was typed.
    session_.reset();
    EXPECT_EQ(QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale")).value(QLatin1String(CoachEndpoint::serviceSetting)).toString(),
              "https://coach.example");
}

// The words of a desktop: a cloud folder is clicked, and the backup box names
// the folder the library is in.
TEST_F(ShellSessionTest, TheWordsSayClickAndNameTheLibraryFolder)
{
    finishedOnboarding();
    writeFile(QStringLiteral("library.json"), sampleJson(1000, QStringLiteral("compile")));
    ShellSession &session = startSession();
    MainWindow &window = shown();
    QApplication::setActiveWindow(&window);
    auto *where = window.page()->findChild<WrappedText *>(QStringLiteral("backupWhere"));
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->text(), QStringLiteral("Inkvale saves to %1 as you type and keeps a dated copy each day. You can "
                                            "also save a backup file anywhere you like.")
                                 .arg(LibraryFile::dir()));

    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.sheets()->settings() != nullptr; }, 3000));
    QStringList said;
    for (const WrappedText *text : session.sheets()->settings()->findChildren<WrappedText *>())
        said << text->text();
    EXPECT_TRUE(said.contains("Click a cloud folder to keep your library there. Its app does the syncing for you: "
                              "no keys, no setup."))
        << qPrintable(said.join('|'));
}

TEST_F(ShellSessionTest, AboutShowsTheVersionAndTheLicences)
{
    finishedOnboarding();
    ShellSession &session = startSession();
    MainWindow &window = shown();
    session.showAbout();
    QWidget *sheet = window.findChild<QWidget *>(QStringLiteral("aboutSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->findChild<WrappedText *>(QStringLiteral("aboutVersion"))->text().startsWith("Version "));
    const QString licences = sheet->findChild<QPlainTextEdit *>(QStringLiteral("aboutLicences"))->toPlainText();
    for (const char *part : {"Public Sans (font)", "Nunito (font)", "Lexend (font)", "Atkinson Hyperlegible (font)",
                             "Special Elite (font)", "SIL Open Font License", "Phosphor Icons", "MIT License"})
        EXPECT_TRUE(licences.contains(QString::fromUtf8(part))) << part;
    grabInLooks(sheet->window(), QStringLiteral("about_sheet"));
    sheet->findChild<QAbstractButton *>()->click();
}

// The lines of the paragraph that holds `offset` that end short of the right
// margin by more than the next word would take, each as its text; the
// paragraph's last line may end anywhere.
QStringList shortLines(KRTextView *text, int offset)
{
    QTextDocument &document = *text->document();
    QTextBlock block = RichTextDocument::paragraphHead(document.findBlock(offset));
    QString paragraph;
    for (QTextBlock piece = block; piece.isValid(); piece = piece.next()) {
        paragraph += piece.text();
        if (!RichTextDocument::continuesParagraph(piece.next()))
            break;
        paragraph += QLatin1Char(' ');
    }
    QStringList out;
    for (int at = 0; block.isValid() && at < paragraph.size(); at += block.length(), block = block.next()) {
        document.documentLayout()->blockBoundingRect(block);
        const QTextLayout &laid = *block.layout();
        const QFontMetricsF metrics(block.begin().fragment().charFormat().font());
        for (int i = 0; i < laid.lineCount(); ++i) {
            const QTextLine line = laid.lineAt(i);
            qsizetype next = at + line.textStart() + line.textLength();
            while (next < paragraph.size() && paragraph[next] == QLatin1Char(' '))
                ++next;
            if (next >= paragraph.size())
                break;
            const qsizetype space = paragraph.indexOf(QLatin1Char(' '), next);
            const QString word = paragraph.mid(next, (space < 0 ? paragraph.size() : space) - next);
            if (line.width() - line.naturalTextWidth() > metrics.horizontalAdvance(QLatin1Char(' ') + word) + 1)
                out << paragraph.mid(at + line.textStart(), line.textLength());
        }
    }
    return out;
}

// Whether the text's first paragraph comes to have no short line but its last.
bool wrapsAsOne(KRTextView *text)
{
    return QTest::qWaitFor([&] { return shortLines(text, 0).isEmpty(); }, 30000);
}

// Its short lines, one a line, for a failure message.
std::string shortLinesShown(KRTextView *text)
{
    return shortLines(text, 0).join(QStringLiteral("|\n")).toStdString();
}

// A paragraph of 20,000 words is held in pieces, each laid out alone; it
// still wraps as one paragraph does, whatever the writer types and however
// wide the window: only its last line ends short of the margin. Backspace at
// the start of any of its lines takes the one space before it, as it does in
// any wrapped line.
TEST_F(ShellSessionTest, ALongParagraphWrapsAsOneAtEveryWidth)
{
    const Scene scene = bench::plainScene(20'000, true);
    const auto [text, page] = writingPageByKeyboard(libraryPageBefore(scene), QSize(1200, 800));
    ASSERT_NE(page, nullptr);
    ASSERT_GT(text->document()->blockCount(), 10) << "the paragraph is held in pieces";
    // The writer starts once the page has settled: laid out to its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return DocumentTextSystem::isLaidOut(text->document()->lastBlock()); }, 60000));

    // Keys typed near the start reflow every line after them.
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClicks(text, QStringLiteral("and then the tide came in "));
    EXPECT_TRUE(wrapsAsOne(text)) << shortLinesShown(text);

    QWidget &window = *text->window();
    const int wide = text->width();
    window.resize(1024, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->width() < wide - 50; }, 10000)) << text->width();
    EXPECT_TRUE(wrapsAsOne(text)) << shortLinesShown(text);

    // Each line start is found as the test reaches it: a Backspace reflows the lines after it.
    DocumentTextSystem &storage = text->handle()->storage();
    QTextDocument &document = *text->document();
    const auto piece = [&] { return document.findBlockByNumber(document.blockCount() / 2); };
    const struct {
        const char *name;
        std::function<int()> offset;
    } starts[] = {{"a line that starts a piece", [&] { return piece().position(); }},
                  {"a line inside a piece", [&] {
                       document.documentLayout()->blockBoundingRect(piece());
                       return piece().position() + piece().layout()->lineAt(2).textStart();
                   }}};
    for (const auto &start : starts) {
        ASSERT_TRUE(RichTextDocument::continuesParagraph(piece()));
        const int offset = start.offset();
        const QString before = storage.string();
        ASSERT_EQ(before[offset - 1], QLatin1Char(' ')) << start.name;
        // A click into the line's first word, then Home.
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, storage.caretRect(offset + 2).center().toPoint());
        QTest::keyClick(text, Qt::Key_Home);
        ASSERT_EQ(storage.selectedRange().start, offset) << start.name;
        QTest::keyClick(text, Qt::Key_Backspace);
        EXPECT_EQ(storage.string(), QString(before).remove(offset - 1, 1)) << start.name;
        // The breaks that moved after the key are undone with it.
        ASSERT_TRUE(wrapsAsOne(text)) << start.name;
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(storage.string(), before) << start.name;
        EXPECT_EQ(storage.selectedRange().start, offset) << start.name;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(scene.id) == storage.string(); }, 10000)) << "the scene is saved";
}

// A paragraph of 13,000 characters, held in two pieces, loses all but the
// first word of the second to a selection and Delete. That word goes on the
// line before it wherever the line has room, at every width, as the last word
// of any paragraph does: the short piece kept a line of its own.
TEST_F(ShellSessionTest, APieceLeftShortByADeletionGoesOnTheLineBeforeIt)
{
    const Scene scene = bench::plainScene(1'900, true);
    KRTextView *text = writingPageByKeyboard(libraryPageBefore(scene), QSize(1200, 800)).first;
    ASSERT_NE(text, nullptr);
    DocumentTextSystem &storage = text->handle()->storage();
    ASSERT_EQ(text->document()->blockCount(), 2) << "the paragraph is held in two pieces";
    ASSERT_TRUE(wrapsAsOne(text)) << shortLinesShown(text);

    // A click into the second piece's first line; Home, the first word, then all after it.
    const int second = text->document()->lastBlock().position();
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, storage.caretRect(second + 2).center().toPoint());
    QTest::keyClick(text, Qt::Key_Home);
    QTest::keyClick(text, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    const qsizetype kept = storage.selectedRange().start;
    ASSERT_GT(storage.selectedRange().length, 6000);
    QTest::keyClick(text, Qt::Key_Delete);
    ASSERT_EQ(storage.string(), scene.text.left(kept));

    for (const int width : {1200, 1130, 1060, 990, 920}) {
        text->window()->resize(width, 800);
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(text->handle()->lastWidth() - text->viewport()->width()) < 1; },
                                    10000));
        EXPECT_TRUE(wrapsAsOne(text)) << "at " << text->viewport()->width() << " pixels: " << shortLinesShown(text);
    }
    EXPECT_EQ(storage.string(), scene.text.left(kept));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(scene.id) == storage.string(); }, 10000)) << "the scene is saved";
}

// Underline, bold or strike-through set across the break between two pieces
// of a long paragraph takes in the space the break stands for, as it would in
// one block: the stored scene has no gap in the format there.
TEST_F(ShellSessionTest, AFormatAcrossTheJoinOfALongParagraphKeepsItsSpace)
{
    const Scene scene = bench::plainScene(5'000, true);
    const auto [text, page] = writingPageByKeyboard(libraryPageBefore(scene), QSize(1200, 800));
    ASSERT_NE(page, nullptr);
    QTextDocument &document = *text->document();
    DocumentTextSystem &storage = text->handle()->storage();
    ASSERT_GT(document.blockCount(), 3) << "the paragraph is held in pieces";
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *element;
    } formats[] = {{Qt::Key_U, Qt::ControlModifier, "u"},
                   {Qt::Key_B, Qt::ControlModifier, "b"},
                   {Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, "s"}};
    for (int i = 0; i < 3; ++i) {
        const auto &format = formats[i];
        // Selected with the keys, from inside the word before a break to inside the one after.
        const QTextBlock joined = document.findBlockByNumber(i + 1);
        ASSERT_TRUE(RichTextDocument::continuesParagraph(joined));
        const int join = joined.position() - 1;
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, storage.caretRect(join - 2).center().toPoint());
        for (int k = 0; k < 6; ++k)
            QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_TRUE(storage.selectedRange().start < join && storage.selectedRange().end() > join + 1);
        QTest::keyClick(text, format.key, format.modifiers);

        const QString open = QStringLiteral("<%1>").arg(QLatin1String(format.element));
        const auto stored = [&] { return store().currentProject()->scene(scene.id)->html.value_or(QString()); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return stored().contains(open); }, 10000)) << format.element;
        EXPECT_FALSE(stored().contains(QStringLiteral("</%1> %2").arg(QLatin1String(format.element), open)))
            << qPrintable(stored().mid(stored().indexOf(open) - 20, 100));
        const AttributedText read = RichText::attributed(*store().currentProject()->scene(scene.id));
        EXPECT_EQ(read.string()[join], QLatin1Char(' '));
        EXPECT_EQ(read.attributesAt(join), read.attributesAt(join - 1)) << format.element;
        EXPECT_EQ(read.attributesAt(join), read.attributesAt(join + 1)) << format.element;
    }
}

// Types `text` key by key into the window, as the desktop hands keys over.
void typeThrough(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// A novel of one chapter of `count` scenes of a hundred and twenty words,
// open on the writing page at the last scene.
QByteArray chapterOfScenes(int count)
{
    Library library;
    Project novel;
    Chapter chapter;
    for (int i = 0; i < count; ++i) {
        Scene scene;
        scene.id = QStringLiteral("row%1").arg(i); // no id another test's scene had
        scene.title = QStringLiteral("Scene %1").arg(i);
        scene.text = QStringLiteral("the night was long and the sea kept its counsel ").repeated(12).trimmed();
        chapter.scenes.append(scene);
    }
    novel.chapters = {chapter};
    library.projects = {novel};
    library.settings.ui.view = QStringLiteral("write");
    library.settings.ui.pid = novel.id;
    library.settings.ui.sid = chapter.scenes.last().id;
    return library.toJSON().toJson();
}

struct BinderAway {
    const char *name;
    int scenes;
    // A press of the mouse, which leaves the keyboard in the text, or a key that takes it away.
    bool byMouse;
    void (*away)(QWindow *window, WriteBinder *binder);
};

class KeysAfterTheBinder : public ShellSessionTest, public testing::WithParamInterface<BinderAway>
{
};

// The writer types in a scene, presses the binder's scroll bar or its
// column below its rows, which leave the keyboard in the text, or takes the
// keyboard to its rows with F6; presses Ctrl+5 for the writing page they are
// on, and types on: the words go into the scene. The binder's column took
// the keyboard from a press on its bar or below its rows, Ctrl+5 gave it
// back to nobody, and the words went nowhere.
TEST_P(KeysAfterTheBinder, AndCtrl5GoIntoTheText)
{
    const BinderAway &way = GetParam();
    MainWindow &window = activeWindowOn(chapterOfScenes(way.scenes));
    window.resize(1200, 800);
    ASSERT_NE(sceneWithTheKeyboard(), nullptr);
    auto *binder = window.page()->findChild<WriteBinder *>();
    ASSERT_NE(binder, nullptr);
    const QString last = QStringLiteral("row%1").arg(way.scenes - 1);
    QWindow *keys = window.windowHandle();
    typeThrough(keys, QStringLiteral("aa"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sceneText(last).endsWith(QStringLiteral("aa")); }, 3000));

    const int scrolled = binder->verticalScrollBar()->value();
    way.away(keys, binder);
    if (way.byMouse) {
        EXPECT_NE(qobject_cast<KRTextView *>(QApplication::focusWidget()), nullptr) << "the text kept the keyboard";
        if (way.scenes > 3)
            EXPECT_NE(binder->verticalScrollBar()->value(), scrolled) << "the bar scrolled the binder";
    }
    QTest::keyClick(keys, Qt::Key_5, Qt::ControlModifier);
    typeThrough(keys, QStringLiteral("zq"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneText(last).endsWith(QStringLiteral("aazq")); }, 3000))
        << qPrintable(sceneText(last).right(10));
}

// The middle of a part of the binder's scroll bar, in its window.
QPoint binderBarAt(WriteBinder *binder, QStyle::SubControl part)
{
    QScrollBar *bar = binder->verticalScrollBar();
    QRect rect = scrollBarPart(bar, part);
    // The track on the far side of the thumb, wherever the thumb stands.
    if (part == QStyle::SC_ScrollBarAddPage && rect.height() < 4)
        rect = scrollBarPart(bar, QStyle::SC_ScrollBarSubPage);
    return bar->mapTo(bar->window(), rect.center());
}

INSTANTIATE_TEST_SUITE_P(
    ShellSessionTest, KeysAfterTheBinder,
    testing::Values(
        BinderAway{"track", 60, true,
                   [](QWindow *window, WriteBinder *binder) {
                       QTest::mouseClick(window, Qt::LeftButton, {}, binderBarAt(binder, QStyle::SC_ScrollBarAddPage));
                   }},
        BinderAway{"arrow", 60, true,
                   [](QWindow *window, WriteBinder *binder) {
                       QTest::mouseClick(window, Qt::LeftButton, {}, binderBarAt(binder, QStyle::SC_ScrollBarAddLine));
                   }},
        BinderAway{"thumb", 60, true,
                   [](QWindow *window, WriteBinder *binder) {
                       const QPoint from = binderBarAt(binder, QStyle::SC_ScrollBarSlider);
                       QTest::mousePress(window, Qt::LeftButton, {}, from);
                       for (int step = 1; step <= 8; ++step)
                           QTest::mouseMove(window, from + QPoint(0, 30 * step));
                       QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 240));
                   }},
        BinderAway{"below_the_rows", 3, true,
                   [](QWindow *window, WriteBinder *binder) {
                       QWidget *room = binder->viewport();
                       QTest::mouseClick(window, Qt::LeftButton, {},
                                         room->mapTo(room->window(), QPoint(room->width() / 2, room->height() - 24)));
                   }},
        BinderAway{"F6_to_the_rows", 3, false,
                   [](QWindow *window, WriteBinder *) { QTest::keyClick(window, Qt::Key_F6); }}),
    [](const testing::TestParamInfo<BinderAway> &info) { return std::string(info.param.name); });

// Opens a window of `size` on a scene of twenty thousand words, the caret at
// its end, as a writer who left off there; the text holding the keyboard
// and the page around it, nulls where either never came.
std::pair<KRTextView *, WriteManuscript *> ShellSessionTest::longSceneAtItsEnd(QSize size, const Settings &settings)
{
    const Scene scene = bench::plainScene(20'000);
    auto [text, page] = writingPageOn(libraryOn(scene, QStringLiteral("write"), settings), size);
    // The page comes to rest at the scene's end, where the caret is put back,
    // and stays there once every step due to move it has had its turn: a busy
    // machine runs them late, and a scroll to the caret that started after the
    // first look took the page back to the end from wherever the test had sent it.
    const auto atTheEnd = [&] {
        QScrollBar *bar = page->verticalScrollBar();
        return bar->maximum() > 0 && bar->value() > bar->maximum() / 2 && !page->arriving();
    };
    if (!page || !QTest::qWaitFor(atTheEnd, 10000) || !runPast(WriteManuscript::scrollMs)
        || !QTest::qWaitFor(atTheEnd, 10000))
        return {};
    return {text, page};
}

// The writer opens a long scene at its end and drags the page's scroll bar's
// thumb from the foot of the bar to its top, then clicks into the text and
// types: the page went to the scene's start, the counter stayed where it was,
// and the words land near the start. The counter's pill stood over the
// thumb and took the press: the first drag moved the pill, not the page.
class LongSceneAtItsEnd : public ShellSessionTest, public testing::WithParamInterface<QSize>
{
};

TEST_P(LongSceneAtItsEnd, TheFirstDragOfTheThumbMovesThePageNotTheCounter)
{
    auto [text, page] = longSceneAtItsEnd(GetParam());
    ASSERT_NE(page, nullptr);
    const QString scene = store().currentSceneID().value_or(QString());
    MainWindow &window = *session_->window();
    QScrollBar *bar = page->verticalScrollBar();
    const QPoint from = bar->mapTo(&window, scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center());
    const QPoint to(from.x(), bar->mapTo(&window, QPoint(0, 0)).y());
    QWindow *handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(handle, from + (to - from) * step / 20);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    EXPECT_LT(bar->value(), page->viewport()->height()) << "the page went to the scene's start";
    EXPECT_FALSE(store().settings().counter.free) << "the counter stayed in its corner";

    // Low on the page, in the text below the chapter's heading.
    const QWidget *shown = page->viewport();
    QTest::mouseClick(handle, Qt::LeftButton, {}, shown->mapTo(&window, QPoint(shown->width() / 2, shown->height() * 4 / 5)));
    typeThrough(handle, QStringLiteral("TD"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const qsizetype at = sceneText(scene).indexOf(QStringLiteral("TD"));
        return at >= 0 && at < 5000;
    }, 3000)) << "saved at " << sceneText(scene).indexOf(QStringLiteral("TD"));
}

// The writer opens a long scene at its end and types on, line after line,
// without typewriter scrolling, which would hold the line mid-page: the line
// they type on shows whole, clear of the counter dock in the page's corner, in every look and
// size; and nothing of the dock stands over the page's scroll bar. The page
// kept the line in view above the window's foot alone, and the expanded
// counter covered its end.
TEST_P(LongSceneAtItsEnd, TheLineTypedOnAndTheScrollBarKeepClearOfTheCounter)
{
    const QSize size = GetParam();
    Settings settings;
    settings.typewriter = false;
    auto [text, page] = longSceneAtItsEnd(size, settings);
    ASSERT_NE(text, nullptr);
    const QString scene = store().currentSceneID().value_or(QString());
    MainWindow &window = *session_->window();
    // The dock that stands on the page: one made for the window's first size
    // may still wait to be deleted beside it.
    WriteCounterDock *dock = nullptr;
    for (WriteCounterDock *each : window.page()->findChildren<WriteCounterDock *>())
        dock = each->isVisible() ? each : dock;
    ASSERT_NE(dock, nullptr);
    const auto inWindow = [&](const QWidget *widget, const QRectF &rect) {
        return QRectF(rect).translated(widget->mapTo(&window, QPoint(0, 0)));
    };
    const auto lineClear = [&] {
        const QRect caret = text->cursorRect();
        const QRectF line = inWindow(text->viewport(), QRectF(0, caret.top(), text->viewport()->width(), caret.height()));
        const QRectF shown = inWindow(page->viewport(), page->viewport()->rect());
        return shown.contains(line) && !line.intersects(inWindow(dock, dock->dockFrame()));
    };
    // Line after line down the page, past where the dock stands.
    QWindow *keys = window.windowHandle();
    for (int line = 0; line < 16; ++line) {
        QTest::keyClick(keys, Qt::Key_Return);
        typeThrough(keys, QStringLiteral("zq"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sceneText(scene).endsWith(QStringLiteral("\nzq")); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor(lineClear, 2000)) << "line " << line << " shows whole, clear of the counter";
    }
    const QRectF barFrame = inWindow(page->verticalScrollBar(), page->verticalScrollBar()->rect());
    EXPECT_FALSE(inWindow(dock, dock->rect()).intersects(barFrame)) << "the dock stands off the scroll bar";
    grabInLooks(&window, QStringLiteral("write_long_scene_end_%1x%2").arg(size.width()).arg(size.height()));
}

INSTANTIATE_TEST_SUITE_P(ShellSessionTest, LongSceneAtItsEnd,
                         testing::Values(QSize(1200, 800), QSize(1400, 900), QSize(1024, 700)),
                         [](const testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
} // namespace ink::test

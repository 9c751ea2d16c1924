// A keystroke in a formatted 20,000-word scene, from the key event to the end
// of its processing (the typing rules, the display formats, the deferred
// caret and height work, the repaint), beside a plain QTextEdit holding the
// same text in the same run; and one push of the scene to the Store.

#include "editor/editor_handle.h"
#include "editor/kr_text_view.h"
#include "model/rich_text.h"
#include "editor/scene_text_editor.h"
#include "editor/spell_marks.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "support/formatted_scene.h"
#include "support/paired_rounds.h"
#include "support/open_novel.h"
#include "theme/bundled_fonts.h"
#include "editor/write_controller.h"

#include <QApplication>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace ink;
using ink::bench::cpuMs;
using ink::bench::medianCpuMs;
using ink::bench::medianCpuMsAfter;
using ink::bench::pairedCpuMs;

namespace {

// One key into a widget, and everything the event loop then has to do for it.
void strike(QWidget *target)
{
    QTest::keyClick(target, Qt::Key_A);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("INKVALE_LIBRARY_DIR", folder.path().toUtf8());
    QApplication app(argc, argv);
    BundledFonts::registerAll();

    const AttributedText scene = bench::formattedScene(20000);
    Store store;
    Scene written;
    written.text = scene.string();
    written.html = RichText::html(scene);
    written.hh = h32(written.text);
    bench::openSceneNovel(store, written, AppView::write);
    const QString sceneId = written.id;
    WriteController::shared().wireStore(store);

    QScrollArea page;
    page.setWidgetResizable(true);
    auto *editor = new SceneTextEditor(store, sceneId, QString());
    page.setWidget(editor);
    page.resize(800, 600);
    page.show();
    QApplication::setActiveWindow(&page);
    QTest::qWaitForWindowExposed(&page);
    editor->textView()->setFocus();
    QCoreApplication::processEvents();
    EditorHandle &handle = editor->handle();
    // Typing into the middle of the scene, with the page scrolled to it.
    handle.storage().setSelectedRange({scene.length() / 2, 0});
    handle.carriage(true);

    // The same formatted text in a plain QTextEdit: what the text engine costs by itself.
    QTextEdit plain;
    plain.setFont(editor->textView()->font());
    plain.setHtml(*written.html);
    plain.resize(800, 600);
    plain.show();
    QTextCursor middle = plain.textCursor();
    middle.setPosition(int(scene.length() / 2));
    plain.setTextCursor(middle);
    plain.setFocus();
    QCoreApplication::processEvents();

    // Each side is timed with the keyboard, as a writer types.
    const auto focused = [](QWidget *target) {
        return [target] {
            QApplication::setActiveWindow(target->window());
            target->setFocus();
            QCoreApplication::processEvents();
        };
    };
    const ink::bench::Paired keystroke = pairedCpuMs({[&] { strike(editor->textView()); }, focused(editor->textView())},
                                                     {[&] { strike(&plain); }, focused(&plain)});
    SpellMarks &spelling = editor->textView()->spelling();
    const bool spellingWasOn = spelling.isEnabled();
    const auto spellChecking = [&](bool on) {
        return [&, on] {
            focused(editor->textView())();
            spelling.setEnabled(on);
            // Switched on, the whole scene is checked once the typing pauses.
            spelling.checkNow();
        };
    };
    const auto typed = [&] { strike(editor->textView()); };
    const double spellingRatio = pairedCpuMs({typed, spellChecking(true)}, {typed, spellChecking(false)}).ratio;
    spelling.setEnabled(true);
    // The check itself waits for a pause in the typing; this is what it then costs.
    const double spellingPause =
        medianCpuMsAfter([&] { QTest::keyClick(editor->textView(), Qt::Key_A); }, [&] { spelling.checkNow(); });
    spelling.setEnabled(spellingWasOn);
    // A push after each keystroke; only the push is timed.
    const double push =
        medianCpuMsAfter([&] { QTest::keyClick(editor->textView(), Qt::Key_A); }, [&] { handle.push(); }, 31);

    // A megabyte of HTML as a browser puts it on the clipboard, pasted into
    // an empty scene (the paste taken back out after each run).
    const QString paragraph = "<p class=\"body\" style=\"margin:0 0 12px;font-family:Georgia,serif;"
                              "font-size:16px;line-height:1.6;color:#222\"><span style=\"font-weight:400\">"
                              + QString("She walked along the quiet harbour at dawn, ").repeated(6)
                              + "</span><b>and then</b> <span style=\"font-style:italic\">looked back</span>.</p>\n";
    const QString clipboard = "<html><body><!--StartFragment-->" + paragraph.repeated(1'000'000 / paragraph.size())
                              + "<!--EndFragment--></body></html>";
    EditorHandle pasting(QStringLiteral("paste-bench"));
    const double paste = medianCpuMs([&] {
        pasting.loadText({});
        pasting.paste(clipboard, std::nullopt);
        QCoreApplication::processEvents();
    }, 5);

    std::printf("editor: keystroke, 20000-word formatted scene, ms (goal < 2) %.3f\n", keystroke.first);
    std::printf("editor: keystroke in a plain QTextEdit, same text, ms %.3f\n", keystroke.second);
    std::printf("editor: keystroke / plain QTextEdit (goal <= 1.5) %.2f\n", keystroke.ratio);
    std::printf("editor: keystroke with spell checking on / off (goal <= 1.2) %.2f\n", spellingRatio);
    std::printf("editor: spell check of the typed paragraph after a pause, ms %.3f\n", spellingPause);
    std::printf("editor: push of the scene to the Store, ms (goal < 5) %.3f\n", push);
    std::printf("editor: paste of %.1f MB of browser HTML, ms (goal < 1000) %.1f\n", clipboard.size() / 1e6, paste);
    return 0;
}

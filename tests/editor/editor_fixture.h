#pragma once

#include "editor/editor_handle.h"
#include "editor/kr_text_view.h"
#include "model/rich_text.h"
#include "editor/scene_text_editor.h"
#include "model/text_helpers.h"
#include "store/store_fixture.h"
#include "editor/write_controller.h"

#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace ink::test {

// The sample library on the write page, wired to the writing controller,
// with scene editors shown in a scrolling page of a real window.
class EditorTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Store &store = startOnSample(1000, QStringLiteral("write"));
        WriteController::shared().wireStore(store);
        m_window = std::make_unique<QScrollArea>();
        m_window->setWidgetResizable(true);
        m_page = new QWidget;
        m_column = new QVBoxLayout(m_page);
        m_column->addStretch(1);
        m_window->setWidget(m_page);
        m_window->resize(640, 480);
    }

    void TearDown() override
    {
        m_window.reset();
        StoreTest::TearDown();
    }

    // An editor for the scene, shown and holding the keyboard focus.
    SceneTextEditor &open(const QString &sceneId)
    {
        auto *editor = new SceneTextEditor(*m_store, sceneId, QStringLiteral("Start typing…"));
        m_column->insertWidget(m_column->count() - 1, editor);
        if (!m_window->isVisible()) {
            m_window->show();
            QApplication::setActiveWindow(m_window.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        editor->textView()->setFocus();
        QCoreApplication::processEvents();
        return *editor;
    }

    // Types as the keyboard does, then lets the deferred work run.
    static void type(SceneTextEditor &editor, const QString &text)
    {
        QTest::keyClicks(editor.textView(), text);
        QCoreApplication::processEvents();
    }

    static void key(SceneTextEditor &editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(editor.textView(), key, modifiers);
        QCoreApplication::processEvents();
    }

    static QString textOf(const SceneTextEditor &editor) { return editor.handle().storage().string(); }
    static TextAttributes at(const SceneTextEditor &editor, qsizetype offset)
    {
        return editor.handle().storage().attributesAt(offset);
    }
    static void select(SceneTextEditor &editor, qsizetype start, qsizetype length)
    {
        editor.handle().storage().setSelectedRange({start, length});
    }
    // Loads formatted text into the editor, with the Store holding the same.
    void load(SceneTextEditor &editor, const AttributedText &text)
    {
        editor.handle().loadText(text);
        m_store->setSceneText(editor.sceneId(), text, false);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QScrollArea> m_window;
    QWidget *m_page = nullptr;
    QVBoxLayout *m_column = nullptr;
};

} // namespace ink::test

/*
 * Builds one scrolling column with a title and a text editor for each scene given, and ties it to
 * the shared WriteController. The column is made once, in the constructor; afterwards the editors
 * are found by scene id, to answer scroll requests and to hand over focus on showing.
 */
#include "write/write_editor_host.h"

#include "editor/scene_text_editor.h"
#include "store/store.h"
#include "theme/theme_context.h"
#include "write/write_controller.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ink {

WriteEditorHost::WriteEditorHost(Store &store, const QList<Scene> &scenes, QWidget *parent)
    : QScrollArea(parent), m_store(store)
{
    setObjectName(QStringLiteral("manuscript"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(56, 48, 56, 160);
    column->setSpacing(12);
    QStringList order;
    for (const Scene &scene : scenes) {
        auto *title = new QLabel(scene.title.isEmpty() ? tr("Untitled scene") : scene.title, page);
        // Keeps a title that contains markup from being rendered as rich text.
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        QFont font = title->font();
        font.setPixelSize(20);
        font.setBold(true);
        title->setFont(font);
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, ThemeContext::current().muted);
        title->setPalette(palette);
        column->addWidget(title);
        auto *editor = new SceneTextEditor(store, scene.id,
                                           scene.synopsis.isEmpty() ? tr("Start typing…") : scene.synopsis, page);
        column->addWidget(editor);
        column->addSpacing(28);
        m_editors.append(editor);
        order.append(scene.id);
    }
    // The page grows to fill the viewport, so the stretch takes the spare height and keeps a short
    // manuscript at the top.
    column->addStretch(1);
    // The scroll area takes ownership of the page. The layout has to be in place before this call
    // for the page to show.
    setWidget(page);

    WriteController &hub = WriteController::shared();
    hub.wireStore(store);
    hub.setOrder(order);
    connect(&hub, &WriteController::scrollRequestChanged, this, [this] {
        // The signal tells only of a change, so the request is read afresh and may be empty.
        if (const auto request = WriteController::shared().scrollRequest())
            scrollTo(request->sceneId);
    });
}

SceneTextEditor *WriteEditorHost::editor(const QString &sceneId) const
{
    for (SceneTextEditor *editor : m_editors) {
        if (editor->sceneId() == sceneId)
            return editor;
    }
    return nullptr;
}

void WriteEditorHost::scrollTo(const QString &sceneId)
{
    // An id without an editor here is ignored.
    if (SceneTextEditor *target = editor(sceneId))
        ensureWidgetVisible(target, 0, 80);
}

void WriteEditorHost::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    const std::optional<QString> sid = m_store.currentSceneID();
    SceneTextEditor *selected = sid ? editor(*sid) : nullptr;
    // Falls back to the first scene when none is current or the current one is not in this column;
    // an empty column asks for no focus.
    if (!selected && !m_editors.isEmpty())
        selected = m_editors.first();
    if (selected)
        WriteController::shared().focus(selected->sceneId(), WFocusAt::restore(), false);
}

} // namespace ink

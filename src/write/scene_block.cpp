#include "write/scene_block.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/editor_handle.h"
#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "model/scene.h"
#include "store/store.h"
#include "write/manuscript_title_field.h"
#include "write/scene_title_row.h"

namespace ink {

namespace {

// A rough height of a scene's text before its editor exists: words in lines
// of the page's width at the writing size.
int estimatedHeight(const Scene &scene, qreal textWidth)
{
    constexpr qreal lineHeight = 30;
    constexpr qreal wordWidth = 52;
    const qreal perLine = std::max(1.0, textWidth / wordWidth);
    const int paragraphs = int(scene.text.count(QLatin1Char('\n'))) + 1;
    return int(std::ceil(qreal(scene.words) / perLine + paragraphs) * lineHeight);
}

} // namespace

QString SceneBlock::placeholderFor(const Scene &scene)
{
    return scene.synopsis.isEmpty() ? QStringLiteral("Start typing\u2026") : scene.synopsis;
}

SceneBlock::SceneBlock(Store &store, const Scene &scene, bool single, qreal textWidth, QWidget *parent)
    : TallColumn(parent)
    , store_(store)
    , sceneId_(scene.id)
    , placeholder_(placeholderFor(scene))
{
    setObjectName(QStringLiteral("scene:") + scene.id);
    title_ = new SceneTitleRow(scene.id, single, this);
    setWidgets({title_});
    // No taller than an editor's text may be: the page of a scene longer
    // than that holds the rest only once the text has its editor.
    holdBlank(std::min(estimatedHeight(scene, textWidth), SceneTextEditor::tallestText));
}

void SceneBlock::holdBlank(int height)
{
    setMargins(QMargins(0, 0, 0, height));
}

void SceneBlock::ensureEditor(SceneTextEditor *spare)
{
    if (editor_)
        return;
    if (spare) {
        spare->setParent(this);
        spare->showScene(sceneId_, placeholder_);
        editor_ = spare;
    } else {
        editor_ = new SceneTextEditor(store_, sceneId_, placeholder_, this);
    }
    // The editor shows first at the width of the place it takes, so its text
    // is laid out once, at the page's width.
    editor_->resize(width(), editor_->height());
    holdBlank(0);
    setWidgets({title_, editor_});
    // Tab leads from the title into the text beneath it. An editor stands in
    // the window's focus chain where it was made, after every title of the
    // page, and one that moved on from another scene keeps that scene's place.
    QWidget::setTabOrder(title_->field(), editor_->textView());
}

SceneTextEditor *SceneBlock::giveUpEditor()
{
    // A blank cannot hold the height of a text the editor hides some of.
    if (!editor_ || !editor_->handle().isSpare() || editor_->hiddenHeight() > 0)
        return nullptr;
    holdBlank(editor_->height());
    editor_->hide();
    setWidgets({title_});
    return std::exchange(editor_, nullptr);
}

void SceneBlock::refresh(const Scene &scene, bool first, bool current)
{
    title_->refresh(scene.title, first, current);
    const QString placeholder = placeholderFor(scene);
    if (placeholder != placeholder_) {
        placeholder_ = placeholder;
        if (editor_)
            editor_->setPlaceholder(placeholder);
    }
}

void SceneBlock::setCurrent(bool current)
{
    title_->setCurrent(current);
}

} // namespace ink

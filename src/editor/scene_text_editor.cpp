#include "editor/scene_text_editor.h"

#include "editor/editor_handle.h"
#include "editor/kr_text_view.h"
#include "editor/spell_marks.h"
#include "store/store.h"
#include "theme/theme_context.h"
#include "editor/write_controller.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <climits>
#include <cmath>

namespace ink {

SceneTextEditor::SceneTextEditor(Store &store, const QString &sceneId, const QString &placeholder, QWidget *parent)
    : QWidget(parent), m_store(store), m_sceneId(sceneId), m_placeholder(placeholder),
      m_handle(std::make_unique<EditorHandle>(sceneId))
{
    setObjectName(QStringLiteral("sceneTextEditor"));
    m_view = new KRTextView(*m_handle, this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_handle->onHeight = [this](qreal height) { takeHeight(int(std::min(std::ceil(height), qreal(INT_MAX)))); };
    setFixedHeight(int(std::ceil(store.settings().fontSize * 3.5)));
    setFocusProxy(m_view);
    // The view's own scrolling (QTextEdit keeping its caret in view) would
    // move the text where the page does not know: the page keeps the caret
    // in view itself.
    QScrollBar *scroll = m_view->verticalScrollBar();
    connect(scroll, &QScrollBar::valueChanged, this, [this, scroll](int value) {
        if (m_tall && value != m_shownFrom)
            scroll->setValue(m_shownFrom);
    });
    connect(scroll, &QScrollBar::rangeChanged, this, &SceneTextEditor::tellHidden);

    // Another scene made current leaves this one's text and look as they were.
    connect(&store, &Store::libraryChanged, this, [this] {
        if (!m_store.sceneNotice())
            update();
    });
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, &SceneTextEditor::update);
    update();
}

SceneTextEditor::~SceneTextEditor()
{
    m_handle->push();
    WriteController::shared().unregister(m_handle.get());
    // The view shows the handle's document: it goes first.
    delete m_view;
}

void SceneTextEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}

bool SceneTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || (watched != m_view && watched != m_view->viewport()))
        return false;
    // Left unaccepted, it goes on to the page around.
    event->ignore();
    return true;
}

void SceneTextEditor::takeHeight(int height)
{
    const bool tall = height > tallestText;
    if (tall != m_tall) {
        m_tall = tall;
        m_shownFrom = 0;
        for (QWidget *scrolled : {static_cast<QWidget *>(m_view), m_view->viewport()}) {
            if (tall)
                scrolled->installEventFilter(this);
            else
                scrolled->removeEventFilter(this);
        }
    }
    setFixedHeight(tall ? tallest : height);
    tellHidden();
}

// What the view cannot show at once is what it scrolls through.
void SceneTextEditor::tellHidden()
{
    const int text = m_view->document()->documentLayout()->documentSize().toSize().height();
    const int hidden = m_tall ? std::max(0, text - tallest) : 0;
    // QTextEdit hears of its text's new height in a later turn; the page asks now.
    QScrollBar *scroll = m_view->verticalScrollBar();
    if (m_tall && scroll->maximum() != hidden)
        scroll->setRange(0, hidden);
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    emit hiddenHeightChanged();
}

void SceneTextEditor::showTextFrom(int y)
{
    m_shownFrom = y;
    m_view->verticalScrollBar()->setValue(y);
}

int SceneTextEditor::shownFrom() const
{
    return m_view->verticalScrollBar()->value();
}

void SceneTextEditor::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    m_handle->setPlaceholder(placeholder, false);
}

void SceneTextEditor::showScene(const QString &sceneId, const QString &placeholder)
{
    m_sceneId = sceneId;
    m_placeholder = placeholder;
    const Project *project = m_store.currentProject();
    std::optional<Scene> scene = project ? project->scene(sceneId) : std::nullopt;
    if (!scene) {
        scene.emplace();
        scene->id = sceneId;
    }
    m_handle->showScene(*scene);
    // An editor moving on as the page scrolls brings the scene's underlines
    // with its text, checked in the turn that loads it: a turn of the
    // check's own a moment later costs more than the check.
    m_view->spelling().checkLoaded();
    // The text is the scene's own already: only the look follows.
    restyle();
}

QString SceneTextEditor::styleKey(const Settings &settings, const Theme &theme)
{
    return QStringList{settings.writeFont, QString::number(settings.fontSize), theme.id,
                       theme.dark ? QStringLiteral("true") : QStringLiteral("false")}
        .join(QLatin1Char('|'));
}

void SceneTextEditor::update()
{
    restyle();
    const Project *project = m_store.currentProject();
    if (const std::optional<Scene> scene = project ? project->scene(m_sceneId) : std::nullopt)
        m_handle->sync(*scene);
}

void SceneTextEditor::restyle()
{
    const Settings &settings = m_store.settings();
    const Theme &theme = ThemeContext::current();
    m_handle->setMuted(theme.muted);
    QColor bar = theme.accent;
    bar.setAlphaF(0.28f);
    m_view->setQuoteBarColor(bar);
    const QString key = styleKey(settings, theme);
    if (key != m_handle->styleKey()) {
        RichTextStyle style;
        style.family = settings.writeFont;
        style.size = qreal(settings.fontSize);
        style.ink = theme.ink;
        style.accent = theme.accent;
        style.lineHeight = 1.75;
        m_view->setMarkerStyle(style.size, style.ink);
        m_view->setInsertionPointColor(style.accent);
        QPalette p = m_view->palette();
        QColor selection = theme.accent;
        selection.setAlphaF(0.25f);
        p.setColor(QPalette::Highlight, selection);
        p.setColor(QPalette::HighlightedText, theme.ink);
        m_view->setPalette(p);
        m_handle->restyle(style, key);
    }
    m_handle->setPlaceholder(m_placeholder, false);
}

} // namespace ink

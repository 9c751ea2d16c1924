#include "editor/editor_handle.h"

#include "editor/editor_feedback.h"
#include "model/rich_text.h"
#include "editor/rich_text_document.h"
#include "editor/text_view_port.h"
#include "model/scene.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "editor/write_controller.h"

#include <QAbstractTextDocumentLayout>
#include <QScopedValueRollback>
#include <QtMath>
#include <cmath>
#include <limits>

namespace ink {

namespace {

const QString lineFeed = QStringLiteral("\n");

bool isListKind(const QString &kind)
{
    return kind == QLatin1String("ul") || kind == QLatin1String("ol");
}

// The paragraph bodies of the paragraph commands.
void plainParagraph(TextAttributes &a)
{
    a.block = QStringLiteral("p");
}

void afterHeading(TextAttributes &a)
{
    a.block = QStringLiteral("p");
    a.align.reset();
}

void setStyle(TextAttributes &a, const QString &value)
{
    if (value == QLatin1String("quote")) {
        a.quote = true;
        if (a.block && a.block->startsWith(QLatin1Char('h')))
            a.block = QStringLiteral("p");
    } else if (value == QLatin1String("h1") || value == QLatin1String("h2") || value == QLatin1String("h3")) {
        a.quote.reset();
        a.block = value;
    } else {
        a.quote.reset();
        a.block = QStringLiteral("p");
    }
}

// Typing attributes always name a paragraph kind, so the next typed
// character starts a plain paragraph where nothing else says otherwise.
TextAttributes withKind(TextAttributes a)
{
    if (!a.block)
        a.block = QStringLiteral("p");
    return a;
}

// A Bool command value matches only the same Bool, a text only the same text;
// an absent value never matches.
bool matches(const QVariant &current, const QVariant &value)
{
    if (!current.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return current.typeId() == QMetaType::Bool && current.toBool() == value.toBool();
    return current.typeId() == QMetaType::QString && current.toString() == value.toString();
}

bool inkIsLight(const QColor &ink)
{
    return qGray(ink.rgb()) / 255.0 > 0.5;
}

} // namespace

EditorHandle::EditorHandle(const QString &sceneId, QObject *parent)
    : QObject(parent), m_sceneId(sceneId)
{
    m_storage.onProcessedEdit = [this](const TextSystem::Edit &edit) { processedEdit(edit); };
    m_storage.shouldChange = [this](Range range, const std::optional<QString> &replacement) {
        return !replacement || shouldChange(range, *replacement);
    };
    m_storage.onTextChanged = [this] { textChanged(); };
    m_storage.onSelectionChanged = [this] { selectionChanged(); };
    // New text arrives already drawn as its keys say; the redisplay that
    // follows then finds little to change.
    m_storage.displayFormat = [this](const TextAttributes &keys) {
        return RichTextDocument::displayCharFormat(keys, m_style, displayAdjust(), m_displayCache);
    };
    m_storage.displayBlockFormat = [this](const TextAttributes &keys) {
        return RichTextDocument::displayBlockFormat(keys, m_style, displayAdjust(), m_displayCache);
    };
    m_storage.setTypingAttributes(withKind({}));
    m_storage.setContainerWidth(300);
    m_pushTimer.setSingleShot(true);
    m_pushTimer.setInterval(pushDelayMs);
    connect(&m_pushTimer, &QTimer::timeout, this, &EditorHandle::push);
    m_loadTimer.setSingleShot(true);
    connect(&m_loadTimer, &QTimer::timeout, this, [this] { putInText(loadSlice); });
    m_joinTimer.setSingleShot(true);
    connect(&m_joinTimer, &QTimer::timeout, this, [this] {
        // The rest in the next turn.
        if (m_storage.placeJoins(joinStep))
            m_joinTimer.start(0);
    });
    // A long text is laid out where it is looked at: the height follows each paragraph.
    connect(m_storage.document().documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { followUp({.height = true}); });
    WriteController::shared().registerEditor(this);
}

EditorHandle::~EditorHandle()
{
    WriteController::shared().textLoading(this, false);
    WriteController::shared().unregister(this);
}

// ---- Style, placeholder, loading and measuring

void EditorHandle::restyle(const RichTextStyle &style, const QString &key)
{
    m_style = style;
    m_styleKey = key;
    m_displayCache.clear();
    if (m_storage.isPuttingIn()) {
        // What is in already was drawn in the old style: the text goes in again.
        const AttributedText coming = m_storage.comingContents();
        m_storage.beginContents(coming, m_loadCaret);
    } else if (m_storage.length() > 0) {
        m_loading = true;
        {
            const DocumentTextSystem::FreshLayout fresh(m_storage);
            m_storage.beginEditing();
            display();
            m_storage.endEditing();
        }
        m_loading = false;
        m_storage.document().clearUndoRedoStacks();
        placeJoinsAfterPause();
    }
    refreshTyping();
    setPlaceholder(m_placeholderText, true);
    reportHeight();
}

void EditorHandle::setPlaceholder(const QString &text, bool force)
{
    if (!force && text == m_placeholderText)
        return;
    m_placeholderText = text;
    if (!m_view)
        return;
    QColor color = m_muted;
    color.setAlphaF(float(m_muted.alphaF() * 0.7));
    m_view->setPlaceholder(text, fontFamily(m_style.family, m_style.size, false, false), color,
                           m_style.lineHeight);
    m_view->requestRedisplay();
}

void EditorHandle::sync(const Scene &scene)
{
    if (m_dirty || scene.text == m_knownText)
        return;
    if (m_storage.string() != scene.text)
        load(scene);
    else
        m_knownText = scene.text;
}

void EditorHandle::load(const Scene &scene)
{
    loadText(RichText::attributed(scene));
}

bool EditorHandle::isSpare() const
{
    const QTextDocument &document = m_storage.document();
    return !m_dirty && !document.isUndoAvailable() && !document.isRedoAvailable()
           && WriteController::shared().lastActive() != m_sceneId;
}

void EditorHandle::showScene(const Scene &scene)
{
    WriteController &controller = WriteController::shared();
    controller.unregister(this);
    m_sceneId = scene.id;
    controller.registerEditor(this);
    // A key pressed in the scene before is no reason to bring this one's caret into view.
    m_keyNav = false;
    loadText(RichText::attributed(scene), 0);
}

void EditorHandle::loadText(const AttributedText &text)
{
    loadText(text, m_storage.selectedRange().start);
}

void EditorHandle::loadText(const AttributedText &text, qsizetype caret)
{
    m_knownText = text.string();
    m_loadCaret = caret;
    if (!m_freshLoad)
        m_freshLoad.emplace(m_storage);
    // The caret is placed before the text is laid out: the view would lay
    // out all of it up to where its caret was, only to repaint the caret there.
    m_storage.beginContents(text, caret);
    if (text.length() <= slicedLoadLength) {
        putInText(std::chrono::nanoseconds::max());
        return;
    }
    // The keys typed meanwhile wait for the whole text.
    WriteController::shared().textLoading(this, true);
    m_loadTimer.start();
}

void EditorHandle::putInText(std::chrono::nanoseconds budget)
{
    m_loading = true;
    m_loadingText = true;
    // The text goes in drawn as its keys say: a display over it would
    // find nothing to change, yet cost a long scene as much again.
    const bool done = m_storage.putIn(budget);
    if (done) {
        RichTextDocument::applyTabStops(m_storage.document(), m_style, m_displayCache);
        m_freshLoad.reset();
    }
    m_loading = false;
    m_loadingText = false;
    if (!done) {
        m_loadTimer.start();
        return;
    }
    // Undo steps of the text that was here would not fit the new one.
    m_storage.document().clearUndoRedoStacks();
    placeJoinsAfterPause();
    refreshTyping();
    if (m_view)
        m_view->requestRedisplay();
    reportHeight();
    WriteController &controller = WriteController::shared();
    // Asked again now that the caret's place is known: the page goes there
    // before it shows the text, and the keys that waited wait on for the caret.
    if (const std::optional<WFocusAt> at = std::exchange(m_focusAfterLoad, std::nullopt))
        controller.focus(m_sceneId, *at, m_pageMovesWhenAsked == pageMovesByHand());
    controller.textLoading(this, false);
}

RichTextDocument::DisplayAdjust EditorHandle::displayAdjust() const
{
    return [light = inkIsLight(m_style.ink)](const TextAttributes &keys, DisplayAttributes &d) {
        // A highlight keeps dark text on a light ink, or it cannot be read.
        if (light && keys.bg && !keys.color)
            d.foreground = QColor::fromRgbF(0.12f, 0.14f, 0.19f, 1.0f);
        // List items start at their indent; the marker is drawn before it.
        if (isListKind(keys.kind()))
            d.firstLineHeadIndent = d.headIndent;
    };
}

void EditorHandle::display(std::optional<Range> range, RichTextDocument::DisplayScope scope)
{
    if (m_storage.length() == 0)
        return;
    const bool runs = scope == RichTextDocument::DisplayScope::runs;
    RichTextDocument::applyDisplay(m_storage.document(), m_style,
                                   range && !runs ? std::optional(m_storage.paragraphRange(*range)) : range,
                                   displayAdjust(), &m_displayCache, scope);
}

qreal EditorHandle::measure(qreal width)
{
    const qreal least = std::ceil(m_style.size * 3.5);
    if (!(width > 1) || !std::isfinite(width))
        return std::max(m_lastHeight, least);
    if (std::abs(m_storage.document().textWidth() - width) > 0.5)
        m_storage.setContainerWidth(width);
    if (std::abs(width - m_lastWidth) > 0.5)
        placeJoinsAfterPause();
    const QRectF used = m_storage.usedRect();
    const qreal height = std::max(std::ceil(used.bottom()) + 6, least);
    m_lastHeight = height;
    m_lastWidth = width;
    return height;
}

void EditorHandle::reportHeight(std::optional<qreal> width)
{
    // A view that is not shown yet has no width of its own to lay out at.
    const qreal w = width                          ? *width
                    : m_lastWidth > 1              ? m_lastWidth
                    : m_view && m_view->isInWindow() ? m_view->boundsWidth()
                                                     : 0;
    if (!(w > 1))
        return;
    const qreal old = m_lastHeight;
    const qreal height = measure(w);
    if (std::abs(height - old) > 0.5 && onHeight)
        onHeight(height);
}

void EditorHandle::layOutShown()
{
    const SceneTextLayout &layout = m_storage.layout();
    const std::optional<TextViewPort::Page> page = m_view ? m_view->page() : std::nullopt;
    if (!page || layout.isAllLaidOut())
        return;
    const qreal origin = m_view->mapRectToPage(QRectF(m_view->textContainerOrigin(), QSizeF())).top();
    const qreal top = page->visible.top() - origin;
    const qreal bottom = page->visible.bottom() - origin;
    if (bottom < 0 || top > m_lastHeight)
        return;
    // The first paragraph in view that was laid out already holds its place.
    QTextBlock held;
    for (QTextBlock block = layout.blockAt(top); block.isValid() && layout.blockTop(block) < bottom; block = block.next()) {
        if (layout.isLaidOut(block)) {
            held = block;
            break;
        }
    }
    const qreal heldTop = held.isValid() ? layout.blockTop(held) : 0;
    layout.layOut(top, bottom);
    reportHeight();
    const qreal moved = held.isValid() ? layout.blockTop(held) - heldTop : 0;
    // A page on its way to a scene is left to get there.
    if (page->arriving)
        return;
    if (page->thumbHeld) {
        keepThumb(*page);
        return;
    }
    if (std::abs(moved) < 0.5)
        return;
    m_view->settlePage();
    m_view->scrollPageTo(page->visible.top() + moved);
}

// The thumb stands where the page's top stands in the room it scrolls in:
// the page keeps its share of that room as the room changes.
void EditorHandle::keepThumb(const TextViewPort::Page &before)
{
    const qreal room = before.height - before.visible.height();
    if (room <= 0)
        return;
    m_view->settlePage();
    const std::optional<TextViewPort::Page> now = m_view->page();
    if (now && now->height != before.height)
        m_view->scrollPageTo(before.visible.top() / room * std::max(now->height - now->visible.height(), 0.0));
}

void EditorHandle::placeJoinsAfterPause()
{
    if (m_storage.hasJoinsToPlace())
        m_joinTimer.start(pushDelayMs);
}

// ---- Saving

void EditorHandle::schedulePush()
{
    m_pushTimer.start();
}

void EditorHandle::push()
{
    m_pushTimer.stop();
    if (!m_dirty)
        return;
    Store *store = WriteController::shared().store();
    if (!store)
        return;
    m_dirty = false;
    const AttributedText text = m_storage.attributedText();
    m_knownText = text.string();
    const auto words = [&]() -> qint64 {
        const Project *project = store->currentProject();
        const std::optional<Scene> scene = project ? project->scene(m_sceneId) : std::nullopt;
        return scene ? scene->words : 0;
    };
    const qint64 before = words();
    store->setSceneText(m_sceneId, text, false);
    if (words() > before)
        EditorFeedback::chomp();
}

// ---- Focus

void EditorHandle::focus(WFocusAt at, bool inViewNow)
{
    // The caret goes where the writer expects it in the whole text, and the
    // keys that waited follow it there.
    if (m_storage.isPuttingIn()) {
        m_focusAfterLoad = at;
        if (!m_pageMovesWhenAsked)
            m_pageMovesWhenAsked = pageMovesByHand();
        return;
    }
    // A page the writer moves by hand while a long text goes in, or in the
    // turns after, before the caret is kept in view (a busy machine), stays
    // where they took it.
    const int movesWhenAsked = std::exchange(m_pageMovesWhenAsked, std::nullopt).value_or(pageMovesByHand());
    WriteController &controller = WriteController::shared();
    if (!m_view || !m_view->isInWindow()) {
        controller.setPendingFocus(m_sceneId, at);
        return;
    }
    {
        const QScopedValueRollback landing(m_landing, true);
        m_view->makeFirstResponder();
    }
    const Range before = m_storage.selectedRange();
    const bool active = controller.lastActive() == m_sceneId;
    m_storage.setSelectedRange({caretAt(at), 0});
    controller.didActivate(m_sceneId);
    // A caret that moved brought the typing keys, and in the active scene the
    // format bar, to where it landed; one that stayed has them follow it here.
    if (!active || m_storage.selectedRange() == before) {
        refreshTyping();
        updateFormatState();
    }
    if (!inViewNow)
        QTimer::singleShot(focusCarriageDelayMs, this, [this, movesWhenAsked] {
            if (pageMovesByHand() == movesWhenAsked)
                carriage(true);
        });
    controller.tookFocus(m_sceneId);
    if (inViewNow)
        carriage(false);
}

int EditorHandle::pageMovesByHand() const
{
    const std::optional<TextViewPort::Page> page = m_view ? m_view->page() : std::nullopt;
    return page ? page->movesByHand : 0;
}

qsizetype EditorHandle::caretAt(WFocusAt at) const
{
    return at.caretIn(m_storage.length(), WriteController::shared().lastCaret(m_sceneId));
}

void EditorHandle::attached()
{
    WriteController &controller = WriteController::shared();
    controller.registerEditor(this);
    if (const auto request = controller.takePendingFocus(m_sceneId))
        QTimer::singleShot(0, this, [this, at = request->at] { focus(at); });
}

// ---- Typing and paragraph rules

bool EditorHandle::shouldChange(Range range, const QString &replacement)
{
    WriteController &controller = WriteController::shared();
    if (Store *store = controller.store()) {
        using Sound = EditorFeedback::Sound;
        const Sound sound = replacement == lineFeed                 ? Sound::enter
                            : replacement == QLatin1String(" ")     ? Sound::space
                            : replacement.isEmpty()                 ? Sound::backspace
                                                                    : Sound::character;
        EditorFeedback::key(sound, store->settings(),
                            sound == Sound::character ? std::optional(replacement.front()) : std::nullopt);
    }
    controller.poke();
    if (m_pendingTyping && m_pendingTyping->at == range.start && range.length == 0 && !replacement.isEmpty()
        && replacement != lineFeed)
        m_pendingInsert = Range{range.start, replacement.size()};

    const bool list = isListKind(paragraphAttrs(range.start).kind());
    if (replacement == QLatin1String("\t") && list)
        return false;
    if (replacement != lineFeed || range.length > 0)
        return true;

    const qsizetype caret = std::min(range.start, m_storage.length());
    const Range paragraph = m_storage.paragraphRange({caret, 0});
    const qsizetype content = contentLength(paragraph);
    if (list && content == 0) {
        // Return on an empty item ends the list instead of adding another.
        QTimer::singleShot(0, this, [this] { editParagraphs(plainParagraph); });
        return false;
    }
    if (paragraphAttrs(range.start).kind().startsWith(QLatin1Char('h')) && caret == paragraph.start + content)
        m_resetParagraph = true;
    return true;
}

void EditorHandle::textChanged()
{
    m_dirty = true;
    if (m_pendingInsert && m_pendingTyping) {
        const Range inserted = *std::exchange(m_pendingInsert, std::nullopt);
        if (inserted.end() <= m_storage.length()) {
            m_loading = true;
            m_storage.beginEditing();
            m_storage.setAttributes(inserted,
                                    m_pendingTyping->attributes.withParagraph(paragraphAttrs(inserted.start)));
            m_storage.endEditing();
            m_loading = false;
            display(inserted, RichTextDocument::DisplayScope::runs);
        }
        m_pendingTyping->at = inserted.end();
        m_storage.setTypingAttributes(m_pendingTyping->attributes);
    }
    if (std::exchange(m_resetParagraph, false))
        editParagraphs(afterHeading);
    schedulePush();
    // The view repaints the rows the edit changed by itself; list numbers,
    // quote bars and the placeholder reach further only when paragraphs
    // come, go or change their keys, or the text empties.
    if (m_view && std::exchange(m_redisplayAll, false))
        m_view->requestRedisplay();
    afterChange();
}

// Layout catches up with a change once the change is complete, so the height,
// the caret keeping and the effects wait for the next turn.
void EditorHandle::afterChange()
{
    followUp({.height = true, .carriage = true, .fx = true});
}

void EditorHandle::followUp(const FollowUp &work)
{
    const bool posted = m_followUp.has_value();
    FollowUp &pending = posted ? *m_followUp : m_followUp.emplace(FollowUp{});
    pending.height = pending.height || work.height;
    pending.carriage = pending.carriage || work.carriage;
    pending.fx = pending.fx || work.fx;
    if (posted)
        return;
    QTimer::singleShot(0, this, [this] {
        const FollowUp work = *std::exchange(m_followUp, std::nullopt);
        // The caret is kept in view at the height it will have, and the
        // effects are told where it ends up.
        if (work.height)
            reportHeight();
        if (work.carriage)
            carriage(false);
        if (work.fx)
            reportFX();
    });
}

void EditorHandle::processedEdit(const TextSystem::Edit &edit)
{
    placeJoinsAfterPause();
    const qsizetype length = m_storage.length();
    if (edit.paragraphs || length == 0 || length == edit.lengthChange)
        m_redisplayAll = true;
    if (!edit.characters || m_loading || length == 0)
        return;
    // An edit that kept every paragraph and its keys changed only its own runs.
    display(edit.range, edit.paragraphs ? RichTextDocument::DisplayScope::paragraphs
                                        : RichTextDocument::DisplayScope::runs);
}

TextAttributes EditorHandle::paragraphAttrs(qsizetype offset) const
{
    const qsizetype length = m_storage.length();
    const Range paragraph = m_storage.paragraphRange({std::clamp<qsizetype>(offset, 0, length), 0});
    if (paragraph.start >= length)
        return m_storage.typingAttributes();
    return m_storage.attributesAt(paragraph.start);
}

void EditorHandle::setPendingTyping(const TextAttributes &attributes)
{
    m_storage.setTypingAttributes(attributes);
    m_pendingTyping = PendingTyping{m_storage.selectedRange().start, attributes};
}

void EditorHandle::refreshTyping()
{
    const Range selection = m_storage.selectedRange();
    if (m_pendingTyping && selection.length == 0
        && (selection.start == m_pendingTyping->at || (m_pendingInsert && selection.start == m_pendingInsert->end()))) {
        m_storage.setTypingAttributes(m_pendingTyping->attributes);
        return;
    }
    m_pendingTyping.reset();
    const qsizetype length = m_storage.length();
    if (length == 0) {
        m_storage.setTypingAttributes(withKind(m_storage.typingAttributes()));
        return;
    }
    const qsizetype caret = std::min(selection.start, length);
    const Range paragraph = m_storage.paragraphRange({caret, 0});
    qsizetype source = caret == paragraph.start && paragraph.length > 0 && m_storage.characterAt(caret) != QLatin1Char('\n')
                           ? caret
                           : std::max<qsizetype>(caret - 1, 0);
    source = std::min(source, length - 1);
    const TextAttributes paragraphKeys =
        paragraph.start >= length ? m_storage.typingAttributes() : m_storage.attributesAt(paragraph.start);
    m_storage.setTypingAttributes(withKind(m_storage.attributesAt(source).inlinePart().withParagraph(paragraphKeys)));
}

void EditorHandle::editParagraphs(const std::function<void(TextAttributes &)> &body)
{
    TextAttributes typing = m_storage.typingAttributes();
    body(typing);
    const Range widened = m_storage.paragraphRange(m_storage.selectedRange());
    const qsizetype length = m_storage.length();
    if (widened.length == 0 && widened.start == length && length > 0
        && m_storage.characterAt(length - 1) == QLatin1Char('\n')
        && m_storage.shouldChangeText(widened, std::nullopt)) {
        // The empty last line shows in the formatting it will be typed in.
        m_storage.beginEditing();
        m_storage.setTrailingParagraphKeys(typing);
        display(widened);
        m_storage.endEditing();
        m_storage.didChangeText();
    }
    if (widened.length > 0 && m_storage.shouldChangeText(widened, std::nullopt)) {
        m_storage.beginEditing();
        for (qsizetype at = widened.start; at < widened.end();) {
            const Range paragraph = m_storage.paragraphRange({at, 0});
            if (paragraph.length == 0)
                break;
            TextAttributes keys = m_storage.attributesAt(paragraph.start).paragraphPart();
            body(keys);
            m_storage.updateAttributes(paragraph, [&keys](TextAttributes &a) { a = a.withParagraph(keys); });
            at = paragraph.end();
        }
        display(widened);
        m_storage.endEditing();
        m_storage.didChangeText();
    }
    m_storage.setTypingAttributes(withKind(typing));
    if (widened.length > 0)
        refreshTyping();
    updateFormatState();
}

void EditorHandle::replaceSelection(const AttributedText &text)
{
    const Range selection = m_storage.selectedRange();
    const qsizetype caret = selection.start + text.length();
    if (m_storage.shouldChangeText(selection, text.string())) {
        m_storage.replace(selection, text);
        m_storage.setSelectedRange({std::min(caret, m_storage.length()), 0});
        m_storage.didChangeText();
    } else {
        m_storage.setSelectedRange({std::min(caret, m_storage.length()), 0});
    }
    refreshTyping();
}

WFormatState EditorHandle::computeFormat() const
{
    const Range selection = m_storage.selectedRange();
    const TextAttributes source = selection.length > 0 && selection.start < m_storage.length()
                                      ? m_storage.attributesAt(selection.start)
                                      : m_storage.typingAttributes();
    WFormatState state;
    state.bold = source.isBold();
    state.italic = source.isItalic();
    state.underline = source.isUnderlined();
    state.strike = source.isStruck();
    state.sup = source.script == QLatin1String("sup");
    state.sub = source.script == QLatin1String("sub");
    const TextAttributes paragraph = paragraphAttrs(selection.start);
    const QString kind = paragraph.kind();
    if (isListKind(kind))
        state.list = kind;
    if (paragraph.isQuoted())
        state.style = QStringLiteral("quote");
    else if (kind == QLatin1String("h1") || kind == QLatin1String("h2") || kind == QLatin1String("h3"))
        state.style = kind;
    state.align = paragraph.align ? *paragraph.align
                                  : kind == QLatin1String("h1") ? QStringLiteral("center") : QStringLiteral("left");
    return state;
}

void EditorHandle::updateFormatState()
{
    WriteController &controller = WriteController::shared();
    if (controller.lastActive() == m_sceneId)
        controller.setFormat(computeFormat());
}

bool EditorHandle::inList() const
{
    return isListKind(paragraphAttrs(m_storage.selectedRange().start).kind());
}

EditorHandle::Range EditorHandle::contentSelection() const
{
    Range r = m_storage.selectedRange();
    while (r.length > 0 && m_storage.characterAt(r.end() - 1) == QLatin1Char('\n'))
        --r.length;
    return r;
}

qsizetype EditorHandle::contentLength(Range paragraph) const
{
    if (paragraph.length > 0 && m_storage.characterAt(paragraph.end() - 1) == QLatin1Char('\n'))
        return paragraph.length - 1;
    return paragraph.length;
}

bool EditorHandle::onlyLineFeeds(Range range) const
{
    for (qsizetype i = range.start; i < range.end(); ++i) {
        if (m_storage.characterAt(i) != QLatin1Char('\n'))
            return false;
    }
    return true;
}

// ---- Caret

QRectF EditorHandle::caretLine()
{
    return lineAt(m_storage.selectedRange().end());
}

QRectF EditorHandle::lineAt(qsizetype offset)
{
    const qsizetype length = m_storage.length();
    if (length > 0 && (offset < length || m_storage.characterAt(length - 1) != QLatin1Char('\n')))
        return m_storage.lineFragmentRect(std::min(length - 1, offset));
    const QRectF extra = m_storage.extraLineFragmentRect();
    if (extra.height() < 1)
        return QRectF(0, 0, 1, m_style.size * m_style.lineHeight);
    return extra;
}

bool EditorHandle::typewriterScrolling() const
{
    const Store *store = WriteController::shared().store();
    return store && store->settings().typewriter;
}

void EditorHandle::carriage(bool force)
{
    // Typewriter scrolling holds the line whoever asks; the focus's own
    // keeping waits for a page on its way to where it was asked to go, which
    // shows the caret once there if it hides it (showCaret).
    if (!m_view)
        return;
    const std::optional<TextViewPort::Page> page = m_view->page();
    if (!page || (force && page->arriving))
        return;
    m_view->followCaret();
    const QRectF line = m_view->mapRectToPage(caretLine().translated(m_view->textContainerOrigin()));
    const std::optional<qreal> target = keptTop(line, page->visible.top(), *page, typewriterScrolling());
    if (target && std::abs(*target - page->visible.top()) > 1)
        m_view->scrollPageTo(*target);
}

std::optional<qreal> EditorHandle::keptTop(const QRectF &line, qreal top, const TextViewPort::Page &page,
                                           bool evenIfShown) const
{
    const qreal height = page.visible.height();
    if (height <= 40)
        return std::nullopt;
    qreal target = 0;
    if (typewriterScrolling()) {
        if (!evenIfShown && line.top() >= top + 40 && line.bottom() <= top + height - 60)
            return std::nullopt;
        target = line.center().y() - 0.45 * height;
    } else {
        const ClearBand clear = clearBand(QRectF(page.visible.left(), top, page.visible.width(), height));
        if (!evenIfShown && line.top() >= clear.top + 40 && line.bottom() <= clear.bottom - 60)
            return std::nullopt;
        target = line.center().y() - (clear.top - top) - 0.4 * (clear.bottom - clear.top);
    }
    return std::clamp(target, 0.0, std::max(page.height - height, 0.0));
}

std::optional<qreal> EditorHandle::pageTopShowing(WFocusAt at, qreal top)
{
    const std::optional<TextViewPort::Page> page = m_view ? m_view->page() : std::nullopt;
    if (!page)
        return std::nullopt;
    const QRectF line = m_view->mapRectToPage(lineAt(caretAt(at)).translated(m_view->textContainerOrigin()));
    return keptTop(line, top, *page, false);
}

void EditorHandle::showCaret()
{
    if (!m_view)
        return;
    const std::optional<TextViewPort::Page> page = m_view->page();
    if (!page)
        return;
    const QRectF line = m_view->mapRectToPage(caretLine().translated(m_view->textContainerOrigin()));
    const ClearBand clear = clearBand(page->visible);
    if (line.bottom() <= page->visible.top() || line.top() >= page->visible.bottom()
        || (clear.docked && (line.top() < clear.top || line.bottom() > clear.bottom)))
        carriage(false);
}

void EditorHandle::caretKeyed()
{
    m_keyNav = false;
    followUp({.carriage = true, .fx = true});
}

EditorHandle::ClearBand EditorHandle::clearBand(const QRectF &visible) const
{
    const ClearBand whole{visible.top(), visible.bottom(), false};
    const QRectF dock = WriteController::shared().dockCover();
    const QRectF text = m_view->boundsInWindow();
    if (dock.isEmpty() || dock.right() <= text.left() || dock.left() >= text.right())
        return whole;
    // The dock in the page's coordinates: the text stands in both.
    const QRectF mark(0, 0, 1, 1);
    const qreal shift = m_view->mapRectToPage(mark).top() - m_view->mapRectToWindow(mark).top();
    const qreal dockTop = dock.top() + shift, dockBottom = dock.bottom() + shift;
    if (dockBottom <= visible.top() || dockTop >= visible.bottom())
        return whole;
    ClearBand clear = whole;
    clear.docked = true;
    if (dockTop + dockBottom > visible.top() + visible.bottom())
        clear.bottom = dockTop;
    else
        clear.top = dockBottom;
    // A dock standing over most of a low page leaves too little room to keep a line in.
    return clear.bottom - clear.top >= leastClearBand ? clear : whole;
}

void EditorHandle::reportFX()
{
    // The effects rise from the writer's caret: an editor loading its scene
    // as the page comes near it has a caret too, wherever its text stands.
    if (!m_view || !m_view->isInWindow() || WriteController::shared().lastActive() != m_sceneId)
        return;
    const QRectF line = caretLine();
    const QRectF glyph = m_storage.caretRect(std::min(m_storage.selectedRange().start, m_storage.length()));
    const QRectF at = m_view->mapRectToWindow((glyph.height() >= 1 ? glyph : line).translated(m_view->textContainerOrigin()));
    const QRectF bounds = m_view->boundsInWindow();
    EditorFeedback::caret(QPointF(at.right(), at.center().y()), {bounds.left(), bounds.right()});
}

void EditorHandle::selectionChanged()
{
    // Inside an edit the layout is not up to date yet: the caret is reported
    // in the next turn.
    followUp({.carriage = std::exchange(m_keyNav, false), .fx = true});
    // A caret placed by loading the text is none the writer placed: focusing
    // the scene later puts it where the writer left it, else at the end.
    if (!m_loadingText)
        WriteController::shared().rememberCaret(m_sceneId, m_storage.selectedRange().start);
    refreshTyping();
    updateFormatState();
}

// ---- Commands

void EditorHandle::apply(const WFormat &command)
{
    using K = WFormat::Kind;
    const QString value = command.value.value_or(QString());
    switch (command.kind) {
    case K::style: {
        const QString style = value == computeFormat().style && value != QLatin1String("p") ? QStringLiteral("p") : value;
        editParagraphs([style](TextAttributes &a) { setStyle(a, style); });
        break;
    }
    case K::list: {
        const std::optional<QString> shown = computeFormat().list;
        editParagraphs([shown, value](TextAttributes &a) {
            if (shown == value) {
                a.block = QStringLiteral("p");
            } else {
                a.block = value;
                a.align.reset();
            }
        });
        break;
    }
    case K::align:
        editParagraphs([value](TextAttributes &a) {
            if (value == QLatin1String("left"))
                a.align.reset();
            else
                a.align = value;
        });
        break;
    case K::color: setInline(RichKey::Color, value); break;
    case K::highlight: setInline(RichKey::Bg, command.value); break;
    case K::bold: toggleInline(RichKey::Bold, true); break;
    case K::italic: toggleInline(RichKey::Italic, true); break;
    case K::underline: toggleInline(RichKey::Underline, true); break;
    case K::strike: toggleInline(RichKey::Strike, true); break;
    case K::sup: toggleInline(RichKey::Script, QStringLiteral("sup")); break;
    case K::sub: toggleInline(RichKey::Script, QStringLiteral("sub")); break;
    case K::clear: clearInline(); break;
    case K::sceneBreak: sceneBreak(); break;
    case K::indent:
        if (!inList())
            editParagraphs([](TextAttributes &a) { a.quote = true; });
        break;
    case K::outdent: outdent(); break;
    case K::undo: undoOrRedo(true); break;
    case K::redo: undoOrRedo(false); break;
    }
    updateFormatState();
}

void EditorHandle::outdent()
{
    if (inList())
        editParagraphs(plainParagraph);
    else
        editParagraphs([](TextAttributes &a) { a.quote.reset(); });
}

void EditorHandle::changeInline(const std::function<void(TextAttributes &)> &change)
{
    const Range content = contentSelection();
    if (content.length == 0) {
        TextAttributes typing = m_storage.typingAttributes();
        change(typing);
        setPendingTyping(typing);
        return;
    }
    const Range selected = m_storage.selectedRange();
    const Range paragraphs = m_storage.paragraphRange(content);
    if (paragraphs.length > 0 && m_storage.shouldChangeText(paragraphs, std::nullopt)) {
        m_storage.beginEditing();
        m_storage.updateAttributes(content, change);
        display(paragraphs);
        m_storage.endEditing();
        m_storage.didChangeText();
    }
    const qsizetype start = std::min(selected.start, m_storage.length());
    m_storage.setSelectedRange({start, std::min(selected.length, m_storage.length() - start)});
}

void EditorHandle::toggleInline(RichKey key, const QVariant &value)
{
    const Range content = contentSelection();
    bool all = true;
    if (content.length > 0) {
        for (const AttributedText::Run &run : m_storage.runs(content)) {
            if (!matches(run.attributes.value(key), value) && !onlyLineFeeds({run.start, run.length})) {
                all = false;
                break;
            }
        }
    } else {
        all = matches(m_storage.typingAttributes().value(key), value);
    }
    changeInline([&](TextAttributes &a) {
        if (all)
            a.remove(key);
        else
            a.setValue(key, value);
    });
}

void EditorHandle::setInline(RichKey key, const std::optional<QString> &value)
{
    changeInline([&](TextAttributes &a) { a.setValue(key, value ? QVariant(*value) : QVariant()); });
}

void EditorHandle::clearInline()
{
    changeInline([](TextAttributes &a) { a = a.paragraphPart(); });
}

void EditorHandle::sceneBreak()
{
    const qsizetype length = m_storage.length();
    const Range paragraph = m_storage.paragraphRange({std::min(m_storage.selectedRange().start, length), 0});
    const qsizetype content = contentLength(paragraph);
    AttributedText insertion;
    if (content > 0)
        insertion.append(lineFeed, m_storage.attributesAt(paragraph.start).paragraphPart());
    TextAttributes centred;
    centred.block = QStringLiteral("p");
    centred.align = QStringLiteral("center");
    insertion.append(u"* * *\n", centred);
    m_storage.setSelectedRange({std::min(paragraph.start + content, length), 0});
    replaceSelection(insertion);
    editParagraphs([](TextAttributes &a) {
        a.block = QStringLiteral("p");
        a.align.reset();
        a.quote.reset();
    });
    refreshTyping();
}

void EditorHandle::undoOrRedo(bool undo)
{
    const bool can = undo ? m_storage.canUndo() : m_storage.canRedo();
    if (can) {
        // The history holds the display formats too: nothing to redraw.
        m_loading = true;
        if (undo)
            m_storage.undo();
        else
            m_storage.redo();
        m_loading = false;
        textChanged();
    }
    refreshTyping();
}

void EditorHandle::paste(const std::optional<QString> &html, const std::optional<QString> &plain)
{
    if (html && !html->trimmed().isEmpty()) {
        const QString start = QStringLiteral("<!--StartFragment-->");
        const QString end = QStringLiteral("<!--EndFragment-->");
        const qsizetype from = html->indexOf(start);
        const qsizetype to = html->indexOf(end);
        const bool marked = from >= 0 && to >= from + start.size();
        const AttributedText parsed =
            RichText::parse(marked ? html->mid(from + start.size(), to - from - start.size()) : *html);
        // HTML with nothing to read (an image alone) leaves the selection be.
        if (!parsed.isEmpty())
            replaceSelection(parsed);
        return;
    }
    if (!plain || plain->isEmpty())
        return;
    QString text = *plain;
    text.replace(QStringLiteral("\r\n"), lineFeed);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.contains(QLatin1Char('\n'))) {
        TextAttributes paragraph;
        paragraph.block = QStringLiteral("p");
        replaceSelection(AttributedText(text, paragraph));
        return;
    }
    // One line joins the paragraph it lands in, even at the paragraph's start.
    const TextAttributes typing = m_storage.typingAttributes();
    replaceSelection(AttributedText(text, typing.inlinePart().withParagraph(paragraphAttrs(m_storage.selectedRange().start))));
}

} // namespace ink

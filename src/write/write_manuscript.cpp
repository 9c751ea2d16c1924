#include "write/write_manuscript.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/editor_handle.h"
#include "editor/kr_text_view.h"
#include "editor/scene_text_editor.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/pictured_scroll_bar_style.h"
#include "theme/theme_context.h"
#include "write/binder_list.h"
#include "write/manuscript_desk.h"
#include "write/manuscript_empty_box.h"
#include "write/manuscript_header.h"
#include "write/manuscript_title_field.h"
#include "write/scene_block.h"
#include "write/scene_title_row.h"
#include "editor/write_controller.h"

namespace ink {

namespace {

// The last title request any page carried out: a request is acted on once, so
// coming back to the page later does not jump to an old title.
qint64 lastTitleDone = 0;

const QString topId = QStringLiteral("wtop");
const QString headerKey = QStringLiteral("header:");
const QString emptyKey = QStringLiteral("empty:");
const QString sceneKey = QStringLiteral("scene:");
const QString eyebrowKey = QStringLiteral("eyebrow");
const QString nothingKey = QStringLiteral("nothing");

bool sceneForm(const WScope &scope)
{
    return scope.mode == WScope::Mode::Scene && scope.only && !scope.items.isEmpty();
}

// With typewriter scrolling the text fades out towards the top and bottom of
// the view; the fade is drawn in the screen's own background, taking no clicks.
class Fade : public QWidget
{
public:
    explicit Fade(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QColor bg = ThemeContext::current().bg;
        QColor clear = bg;
        clear.setAlpha(0);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, bg);
        gradient.setColorAt(clearFrom, clear);
        gradient.setColorAt(1 - clearFrom, clear);
        gradient.setColorAt(1, bg);
        // Only the two fading bands: the clear middle would change nothing.
        const int band = int(std::ceil(height() * clearFrom));
        const QRegion fading = event->region()
                               & (QRegion(0, 0, width(), band) + QRegion(0, height() - band, width(), band));
        ScrPaint::inRowBatches(fading, devicePixelRatioF(),
                               [&](const QRect &part) { painter.fillRect(part, gradient); });
    }

private:
    static constexpr qreal clearFrom = 0.22;
};

} // namespace

WriteManuscript::WriteManuscript(Store &store, const WScope &scope, QWidget *parent)
    : QScrollArea(parent)
    , store_(store)
    , scope_(scope)
{
    setObjectName(QStringLiteral("manuscript"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The keyboard stays in the text: a click on the scroll bar or on the
    // paper would give it to the page, where typing goes nowhere.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PicturedScrollBarStyle::install(verticalScrollBar());
    viewport()->setAutoFillBackground(false);

    desk_ = new ManuscriptDesk(store_, sheet_);
    wtop_ = new QWidget(desk_);
    wtop_->setObjectName(topId);
    wtop_->setFixedHeight(0);
    sheet_ = new BundledColumn(desk_);
    sheet_->setObjectName(QStringLiteral("sheet"));
    // The sheet is as wide as the metrics say, in the middle of the desk.
    desk_->setWidgets({wtop_, sheet_});
    setWidget(desk_);

    fade_ = new Fade(this);
    fade_->hide();

    scrolling_.setDuration(scrollMs);
    scrolling_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&scrolling_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        steering_ = true;
        verticalScrollBar()->setValue(value.toInt());
        steering_ = false;
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { ++movesByHand_; });
    // Editors along the way of an animated scroll are not made; the ones where it ends are.
    connect(&scrolling_, &QVariantAnimation::finished, this, &WriteManuscript::arrived);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Whatever else moves the page ends an animated scroll on its way: the
        // caret kept in view as the writer types, the wheel, the bar. The
        // animation's next step would take the page back from it. The caret
        // kept as the writer arrives waits for the page to get there.
        if (!steering_)
            scrolling_.stop();
        if (nearbyQueued_ || scrolling_.state() == QAbstractAnimation::Running)
            return;
        nearbyQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            nearbyQueued_ = false;
            buildNearby();
        });
    });

    WriteController &hub = WriteController::shared();
    // A scene's text going in shows nothing of it yet, and the page stands
    // at its top until the caret's place is known: it shows again with the text.
    const auto showUnlessLoading = [this] { viewport()->setUpdatesEnabled(!WriteController::shared().loadingText()); };
    showUnlessLoading();
    connect(&hub, &WriteController::loadingTextChanged, this, showUnlessLoading);
    connect(&hub, &WriteController::scrollRequestChanged, this, &WriteManuscript::scrollRequested);
    connect(&hub, &WriteController::titleRequestChanged, this, &WriteManuscript::titleRequested);
    connect(&hub, &WriteController::scrollToTopChanged, this, [this] {
        scrolling_.stop();
        verticalScrollBar()->setValue(0);
    });
    connect(&store_, &Store::libraryChanged, this, &WriteManuscript::refresh);
    connect(&store_, &Store::zenChanged, desk_, qOverload<>(&QWidget::update));
    ScrPaint::followTheme(this, [this] {
        desk_->update();
        fade_->update();
    });
    refresh();
}

WriteManuscript::~WriteManuscript()
{
    // The editors push their typing as they go, after this page's own parts are gone.
    disconnect(&store_, nullptr, this, nullptr);
    disconnect(&WriteController::shared(), nullptr, this, nullptr);
}

QWidget *WriteManuscript::anchor(const QString &id) const
{
    if (id == topId)
        return wtop_;
    if (QWidget *header = items_.value(headerKey + id))
        return header;
    return items_.value(sceneKey + id);
}

ManuscriptTitleField *WriteManuscript::titleField(const QString &id) const
{
    if (auto *header = qobject_cast<ManuscriptHeader *>(items_.value(headerKey + id)))
        return header->titleField();
    if (SceneBlock *block = sceneBlock(id))
        return block->titleRow()->field();
    return nullptr;
}

SceneBlock *WriteManuscript::sceneBlock(const QString &id) const
{
    return qobject_cast<SceneBlock *>(items_.value(sceneKey + id));
}

void WriteManuscript::refresh()
{
    const Project *project = store_.currentProject();
    if (!project)
        return;
    // The caret walking into another scene changes nothing on the page but
    // the mark of the current one: the page stays as it is, editors and all.
    if (store_.sceneNotice()) {
        markCurrent();
        titleRequested();
        return;
    }
    // The scope follows the library (a part inserted, a chapter renamed) without
    // the page being made again.
    if (auto scope = wScope(*project, scope_.target))
        scope_ = *scope;
    applyMetrics();
    reconcile(*project, scope_);
    publishOrder();
    // The Store posts a title request before it tells of the entry it made.
    titleRequested();
}

void WriteManuscript::publishOrder()
{
    QStringList order;
    for (const Scene &scene : scope_.scenes())
        order << scene.id;
    order_ = order;
    WriteController::shared().setOrder(order_);
}

void WriteManuscript::reconcile(const Project &project, const WScope &scope)
{
    const std::optional<QString> &sid = store_.settings().ui.sid;
    QStringList keys;
    const auto use = [&](const QString &key) {
        keys << key;
        if (!items_.contains(key))
            items_.insert(key, make(key, project, scope));
        return items_.value(key);
    };
    if (sceneForm(scope)) {
        auto *eyebrow = static_cast<QLabel *>(use(eyebrowKey));
        const QString text = ManuscriptText::sceneEyebrow(project, scope.items.first()).toUpper();
        if (eyebrow->text() != text)
            eyebrow->setText(text);
        auto *block = static_cast<SceneBlock *>(use(sceneKey + scope.only->id));
        block->refresh(*scope.only, true, sid == scope.only->id);
    } else if (scope.items.isEmpty()) {
        use(nothingKey);
    } else {
        for (qsizetype i = 0; i < scope.items.size(); ++i) {
            const Chapter &entry = scope.items[i];
            static_cast<ManuscriptHeader *>(use(headerKey + entry.id))->refresh(project, entry, i == 0);
            if (entry.isPart())
                continue;
            if (entry.scenes.isEmpty())
                use(emptyKey + entry.id);
            for (qsizetype k = 0; k < entry.scenes.size(); ++k) {
                const Scene &scene = entry.scenes[k];
                auto *block = static_cast<SceneBlock *>(use(sceneKey + scene.id));
                block->refresh(scene, k == 0, sid == scene.id);
            }
        }
    }
    marked_ = sid;
    if (keys != keys_)
        place(keys);
}

void WriteManuscript::markCurrent()
{
    const std::optional<QString> &sid = store_.settings().ui.sid;
    if (sid == marked_)
        return;
    for (const std::optional<QString> &id : {marked_, sid})
        if (SceneBlock *block = id ? sceneBlock(*id) : nullptr)
            block->setCurrent(id == sid);
    marked_ = sid;
}

QWidget *WriteManuscript::make(const QString &key, const Project &, const WScope &scope)
{
    if (key == eyebrowKey) {
        auto *label = new QLabel(sheet_);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        QFont font = fontFamily(QStringLiteral("Courier Prime"), 11, false, false);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 2.4);
        label->setFont(font);
        label->setContentsMargins(0, 0, 0, 6);
        ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().muted); });
        return label;
    }
    if (key == nothingKey)
        return new ManuscriptEmptyBox(QStringLiteral("Nothing here yet."), QStringLiteral("Add a chapter"), true,
                                      [this] { store_.writeNewChapter(); }, sheet_);
    if (key.startsWith(emptyKey)) {
        const QString id = key.mid(emptyKey.size());
        return new ManuscriptEmptyBox(QStringLiteral("This chapter has no scenes yet."), QStringLiteral("Add a scene"),
                                      false, [this, id] { store_.writeAddSceneToChapter(id); }, sheet_);
    }
    if (key.startsWith(headerKey)) {
        const QString id = key.mid(headerKey.size());
        Chapter entry;
        for (const Chapter &c : scope.items)
            if (c.id == id)
                entry = c;
        auto *header = new ManuscriptHeader(entry, sheet_);
        ManuscriptTitleField *field = header->titleField();
        field->onEdit = [this, id](const QString &title) {
            store_.edit([&](Project &p) {
                if (const auto i = wChapterIndex(p, id))
                    p.chapters[*i].title = title;
            });
        };
        field->onReturn = [this, id] {
            if (const Project *p = store_.currentProject())
                if (const auto scene = ManuscriptText::sceneAfterTitle(*p, id))
                    WriteController::shared().focus(*scene, WFocusAt::start(), true);
        };
        return header;
    }
    const QString id = key.mid(sceneKey.size());
    const Scene scene = scope.only && scope.only->id == id ? *scope.only : [&] {
        for (const Chapter &c : scope.items)
            for (const Scene &s : c.scenes)
                if (s.id == id)
                    return s;
        return Scene{};
    }();
    auto *block = new SceneBlock(store_, scene, sceneForm(scope), metrics_.pageWidth - 2 * metrics_.margin, sheet_);
    ManuscriptTitleField *field = block->titleRow()->field();
    field->onEdit = [this, id](const QString &title) { store_.editScene(id, [&](Scene &s) { s.title = title; }); };
    field->onReturn = [id] { WriteController::shared().focus(id, WFocusAt::start(), false); };
    return block;
}

void WriteManuscript::place(const QStringList &keys)
{
    for (const QString &gone : keys_)
        if (!keys.contains(gone))
            if (QWidget *widget = items_.take(gone))
                widget->deleteLater();
    QList<QWidget *> widgets;
    blocks_.clear();
    for (const QString &key : keys) {
        widgets.append(items_.value(key));
        if (key.startsWith(sceneKey))
            blocks_.append(static_cast<SceneBlock *>(widgets.last()));
    }
    sheet_->setBundledWidgets(widgets);
    keys_ = keys;
    QTimer::singleShot(0, this, &WriteManuscript::buildNearby);
}

void WriteManuscript::applyMetrics()
{
    const bool typewriter = store_.settings().typewriter;
    const ManuscriptMetrics m = ManuscriptMetrics::of(viewport()->width(), viewport()->height(), typewriter);
    fade_->setVisible(typewriter);
    fade_->setGeometry(viewport()->geometry());
    fade_->raise();
    if (m == metrics_ && sheet_->width() == int(std::round(m.pageWidth)))
        return;
    metrics_ = m;
    sheet_->setFixedWidth(int(std::round(m.pageWidth)));
    const int side = int(std::round(m.margin));
    sheet_->setMargins(QMargins(side, int(std::round(m.topInset)), side, int(std::round(m.bottomInset))));
    const int gap = int(std::round(m.outerGap));
    desk_->setMargins(QMargins(0, gap, 0, gap));
}

void WriteManuscript::resizeEvent(QResizeEvent *event)
{
    keepingPlace([&] {
        QScrollArea::resizeEvent(event);
        return true;
    });
    applyMetrics();
    buildNearby();
}

template <typename Step>
bool WriteManuscript::keepingPlace(Step step)
{
    if (hiding_.isEmpty() || keeping_)
        return step();
    QScrollBar *bar = verticalScrollBar();
    const int value = bar->value();
    const int maximum = bar->maximum();
    keeping_ = true;
    bool done = false;
    {
        const QSignalBlocker quiet(bar);
        done = step();
        bar->setRange(0, maximum);
        bar->setValue(value);
    }
    keeping_ = false;
    placeDesk();
    return done;
}

bool WriteManuscript::event(QEvent *event)
{
    if (event->type() != QEvent::LayoutRequest && event->type() != QEvent::StyleChange)
        return QScrollArea::event(event);
    return keepingPlace([&] { return QScrollArea::event(event); });
}

bool WriteManuscript::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::LayoutRequest)
        return QScrollArea::viewportEvent(event);
    return keepingPlace([&] { return QScrollArea::viewportEvent(event); });
}

bool WriteManuscript::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != desk_ || event->type() != QEvent::Resize)
        return QScrollArea::eventFilter(watched, event);
    return keepingPlace([&] { return QScrollArea::eventFilter(watched, event); });
}

void WriteManuscript::scrollContentsBy(int dx, int dy)
{
    if (hiding_.isEmpty())
        QScrollArea::scrollContentsBy(dx, dy);
    else
        placeDesk();
}

QList<WriteManuscript::HiddenText> WriteManuscript::hiddenTexts() const
{
    QList<HiddenText> texts;
    for (const QPointer<SceneTextEditor> &editor : hiding_) {
        if (editor && editor->hiddenHeight() > 0 && editor->isVisibleTo(desk_))
            texts.append({editor, editor->mapTo(desk_, QPoint(0, 0)).y(), editor->height(), editor->hiddenHeight()});
    }
    std::sort(texts.begin(), texts.end(), [](const HiddenText &a, const HiddenText &b) { return a.top < b.top; });
    return texts;
}

int WriteManuscript::hiddenHeight() const
{
    int hidden = 0;
    for (const HiddenText &text : hiddenTexts())
        hidden += text.hidden;
    return hidden;
}

int WriteManuscript::pageY(int contentY) const
{
    int below = 0;
    for (const HiddenText &text : hiddenTexts()) {
        if (contentY >= text.top + text.height)
            below += text.hidden;
        else if (contentY >= text.top)
            below += text.editor->shownFrom();
    }
    return contentY + below;
}

int WriteManuscript::deskTop() const
{
    return hiding_.isEmpty() ? verticalScrollBar()->value() : -desk_->y();
}

void WriteManuscript::ensureEditor(SceneBlock *block, SceneTextEditor *spare)
{
    block->ensureEditor(spare);
    SceneTextEditor *editor = block->editor();
    connect(editor, &SceneTextEditor::hiddenHeightChanged, this, &WriteManuscript::hiddenTextChanged,
            Qt::UniqueConnection);
    if (editor->hiddenHeight() > 0 && !hiding_.contains(editor)) {
        hiding_.append(editor);
        placeDesk();
    }
}

void WriteManuscript::hiddenTextChanged()
{
    auto *editor = qobject_cast<SceneTextEditor *>(sender());
    hiding_.removeIf([](const QPointer<SceneTextEditor> &hiding) { return !hiding || hiding->hiddenHeight() == 0; });
    if (editor && editor->hiddenHeight() > 0 && !hiding_.contains(editor))
        hiding_.append(editor);
    placeDesk();
}

void WriteManuscript::placeDesk()
{
    const QList<HiddenText> texts = hiddenTexts();
    if (texts.isEmpty()) {
        // The desk holds the whole page again: Qt's scroll area reckons it.
        QEvent reckon(QEvent::LayoutRequest);
        QScrollArea::event(&reckon);
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    int hidden = 0;
    for (const HiddenText &text : texts)
        hidden += text.hidden;
    bar->setRange(0, std::max(0, desk_->height() + hidden - viewport()->height()));
    const int at = bar->value();
    int above = 0;
    int shown = 0;
    for (const HiddenText &text : texts) {
        const int from = std::clamp(at - (text.top + above), 0, text.hidden);
        text.editor->showTextFrom(from);
        shown += text.editor->shownFrom();
        above += text.hidden;
    }
    desk_->move(desk_->x(), shown - at);
}

void WriteManuscript::settleLayout()
{
    desk_->settle();
}

void WriteManuscript::buildNearby()
{
    if (!isVisible())
        return;
    settleLayout();
    const int top = deskTop();
    const int h = viewport()->height();
    const int nearTop = top - h;
    const int nearBottom = top + 2 * h;
    // The blocks stand in page order: the first near one is found by halving,
    // so that a step looks at the blocks it brings near, not at every scene
    // of a long chapter.
    const auto topOf = [this](const SceneBlock *block) { return block->mapTo(desk_, QPoint(0, 0)).y(); };
    auto at = std::partition_point(blocks_.cbegin(), blocks_.cend(), [&](const SceneBlock *block) {
        return topOf(block) + block->height() <= nearTop;
    });
    // The editors of scenes a page or more beyond the near ones move on to
    // the scenes that come near, rather than new ones being made.
    const auto far = [&](const SceneBlock *block) {
        const int y = topOf(block);
        return y + block->height() <= nearTop - h || y >= nearBottom + h;
    };
    auto spareAt = blocks_.cbegin();
    const auto spare = [&]() -> SceneTextEditor * {
        for (; spareAt != blocks_.cend(); ++spareAt)
            if ((*spareAt)->editor() && far(*spareAt))
                if (SceneTextEditor *editor = (*spareAt)->giveUpEditor())
                    return editor;
        return nullptr;
    };
    bool made = false;
    for (; at != blocks_.cend() && topOf(*at) < nearBottom; ++at) {
        SceneBlock *block = *at;
        if (block->editor() || block->height() == 0)
            continue;
        ensureEditor(block, spare());
        made = true;
    }
    // The new editors' heights move what lies below them, the sheet and the
    // desk before the page is drawn: in a turn of their own, the whole page
    // in view would be drawn again for a change below it.
    if (made) {
        settleLayout();
        QCoreApplication::sendPostedEvents(viewport(), QEvent::LayoutRequest);
        // Each editor shown asks to be drawn in a turn of its own, which
        // would draw the window again after the page, for editors that
        // mostly stand out of sight: they join the page's drawing now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
}

void WriteManuscript::scrollTo(const QString &id, bool centre, bool animated, std::optional<WFocusAt> caret)
{
    QWidget *target = anchor(id);
    if (!target)
        return;
    // The scene's block has its width before its editor comes, and its place after.
    settleLayout();
    if (auto *block = qobject_cast<SceneBlock *>(target)) {
        ensureEditor(block);
        settleLayout();
        // The desk takes the editor's height now: the page scrolls that far.
        QCoreApplication::sendPostedEvents(viewport(), QEvent::LayoutRequest);
    }
    const QRect at(QPoint(0, pageY(target->mapTo(desk_, QPoint(0, 0)).y())), target->size());
    const int h = viewport()->height();
    int y = centre ? at.top() + std::min(at.height(), h) / 2 - h / 2 : at.top();
    y = std::clamp(y, 0, std::max(0, desk_->height() + hiddenHeight() - h));
    if (EditorHandle *editor = caret ? WriteController::shared().editor(id) : nullptr) {
        if (const std::optional<qreal> showing = editor->pageTopShowing(*caret, y))
            y = qRound(*showing);
    }
    scrolling_.stop();
    if (!animated) {
        verticalScrollBar()->setValue(y);
        return;
    }
    scrolling_.setStartValue(verticalScrollBar()->value());
    scrolling_.setEndValue(y);
    scrolling_.start();
}

void WriteManuscript::scrollRequested()
{
    const auto request = WriteController::shared().scrollRequest();
    if (!request || !anchor(request->sceneId))
        return;
    arrivingAt_ = request->sceneId;
    arrivingCaret_ = request->caret;
    // A page being shown, or a text still going in, is there at once: its
    // first frame shows the place it goes to, not the top of the page on the way.
    const bool firstShown = appearing_ || WriteController::shared().loadingText();
    scrollTo(request->sceneId, store_.settings().typewriter, !firstShown, request->caret);
    if (appearing_)
        buildNearby();
}

bool WriteManuscript::arriving() const
{
    return scrolling_.state() == QAbstractAnimation::Running;
}

void WriteManuscript::arrived()
{
    buildNearby();
    if (!anchor(arrivingAt_))
        return;
    // The editors made where the way ends may have moved the scene from where it began.
    scrollTo(arrivingAt_, store_.settings().typewriter, false, arrivingCaret_);
    if (EditorHandle *editor = WriteController::shared().editor(arrivingAt_))
        editor->showCaret();
}

void WriteManuscript::titleRequested()
{
    const auto request = WriteController::shared().titleRequest();
    // A page not yet on screen takes the request when it arrives (showEvent).
    if (!request || request->counter <= lastTitleDone || !isVisible() || !titleField(request->id))
        return;
    lastTitleDone = request->counter;
    scrollTo(request->id, true, false);
    QTimer::singleShot(titleFocusDelayMs, this, [this, id = request->id] { focusTitle(id); });
}

void WriteManuscript::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    applyMetrics();
    QTimer::singleShot(0, this, &WriteManuscript::buildNearby);
    if (arrived_)
        return;
    arrived_ = true;
    const auto request = WriteController::shared().titleRequest();
    if (!request || request->counter <= lastTitleDone || !titleField(request->id)) {
        // Nothing asked of the page: the writer goes on where they were,
        // unless the keyboard is walking the binder, which brought this page.
        // A page kept while they were elsewhere still shows where they left
        // it: only the caret comes back.
        const std::optional<QString> sid = store_.currentSceneID();
        if (sid && sceneBlock(*sid) && !qobject_cast<BinderList *>(QApplication::focusWidget())) {
            appearing_ = true;
            WriteController::shared().focus(*sid, WFocusAt::restore(), !kept_);
            appearing_ = false;
        }
        return;
    }
    lastTitleDone = request->counter;
    // Delayed steps are tied to this page: if it goes away first, they never run.
    QTimer::singleShot(arrivalDelayMs, this, [this, id = request->id] {
        scrollTo(id, true, false);
        focusTitle(id);
    });
}

// The page kept while the writer is on another one arrives anew when it comes back.
void WriteManuscript::hideEvent(QHideEvent *event)
{
    QScrollArea::hideEvent(event);
    if (!isVisibleTo(window())) {
        arrived_ = false;
        kept_ = true;
    }
}

void WriteManuscript::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QScrollArea::mousePressEvent(event);
        return;
    }
    // Beside a line, the click is one at the text's edge, as in the margin of
    // any editor: the text takes the caret, and the drag begun there.
    const QPoint at = desk_->mapFrom(viewport(), event->position().toPoint());
    pressedText_ = textBeside(at);
    if (pressedText_) {
        pressedText_->setFocus(Qt::MouseFocusReason);
        passOn(event, pressedText_, true);
        return;
    }
    // A click that no piece of the page takes and no text stands beside
    // (the paper below the last line, the room around a header) puts the
    // caret at the end of the nearest scene.
    const std::optional<QString> scene = sceneNearest(at.y());
    if (!scene) {
        QScrollArea::mousePressEvent(event);
        return;
    }
    WriteController::shared().focus(*scene, WFocusAt::end(), false);
    event->accept();
}

void WriteManuscript::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint at = desk_->mapFrom(viewport(), event->position().toPoint());
    pressedText_ = event->button() == Qt::LeftButton ? textBeside(at) : nullptr;
    if (pressedText_)
        passOn(event, pressedText_, true);
    else
        QScrollArea::mouseDoubleClickEvent(event);
}

void WriteManuscript::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedText_ && (event->buttons() & Qt::LeftButton))
        passOn(event, pressedText_, false);
    else
        QScrollArea::mouseMoveEvent(event);
}

void WriteManuscript::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pressedText_)
        passOn(event, std::exchange(pressedText_, nullptr), false);
    else
        QScrollArea::mouseReleaseEvent(event);
}

// A press goes to the point of the text level with it, at the text's edge;
// the moves of the drag begun there go where the pointer is, beyond the
// text's edge as well, as a drag over the text itself does.
void WriteManuscript::passOn(QMouseEvent *event, KRTextView *text, bool atEdge)
{
    QWidget *target = text->viewport();
    QPoint at = target->mapFrom(viewport(), event->position().toPoint());
    if (atEdge) {
        // Under the title is above the first line: the first line, where the
        // pointer stands along it, as a click above a text box's first line.
        at.setX(std::clamp(at.x(), 0, std::max(0, target->width() - 1)));
        at.setY(std::clamp(at.y(), 0, std::max(0, target->height() - 1)));
    }
    QMouseEvent passed(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    passed.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(target, &passed);
    event->accept();
}

std::pair<int, int> WriteManuscript::textSpan(const SceneBlock *block) const
{
    const ManuscriptTitleField *title = block->titleRow()->field();
    return {title->mapTo(desk_, QPoint(0, title->height())).y(), block->mapTo(desk_, QPoint(0, block->height())).y()};
}

KRTextView *WriteManuscript::textBeside(QPoint at) const
{
    const auto under = std::partition_point(blocks_.cbegin(), blocks_.cend(),
                                            [&](const SceneBlock *block) { return textSpan(block).second <= at.y(); });
    if (under == blocks_.cend() || at.y() < textSpan(*under).first)
        return nullptr;
    SceneTextEditor *editor = (*under)->editor();
    return editor && editor->isVisible() ? editor->textView() : nullptr;
}

std::optional<QString> WriteManuscript::sceneNearest(int y) const
{
    std::optional<QString> nearest;
    int shortest = 0;
    for (const SceneBlock *block : blocks_) {
        const auto [top, bottom] = textSpan(block);
        const int distance = std::max({top - y, y - bottom, 0});
        if (!nearest || distance < shortest) {
            nearest = block->sceneId();
            shortest = distance;
        }
    }
    return nearest;
}

void WriteManuscript::focusTitle(const QString &id)
{
    if (ManuscriptTitleField *field = titleField(id))
        field->setFocus(Qt::OtherFocusReason);
}

} // namespace ink

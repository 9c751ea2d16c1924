#include "write/write_view.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "editor/editor_handle.h"
#include "editor/text_view_port.h"
#include "editor/write_controller.h"
#include "store/store.h"
#include "theme/keyboard_panes.h"
#include "theme/raise_in_order.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "write/write_bar.h"
#include "write/write_seams.h"
#include "write/write_surface.h"

namespace ink {

namespace {

// A side view with a 1-point rule along one edge.
class RuledColumn : public QWidget
{
public:
    RuledColumn(QWidget *content, bool ruleLeading, QWidget *parent) : QWidget(parent), leading_(ruleLeading)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(leading_ ? 1 : 0, 0, leading_ ? 0 : 1, 0);
        layout->setSpacing(0);
        if (content)
            layout->addWidget(content);
        else
            layout->addStretch(1);
        ScrPaint::followTheme(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(leading_ ? 0 : width() - 1, 0, 1, height()), ThemeContext::current().line);
    }

private:
    bool leading_;
};

// The dimmed ground under a panel of a narrow window; a click closes the panels.
class Scrim : public QWidget
{
public:
    Scrim(std::function<void()> tapped, QWidget *parent) : QWidget(parent), tapped_(std::move(tapped)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, qRound(0.25 * 255)));
    }
    void mousePressEvent(QMouseEvent *) override { tapped_(); }

private:
    std::function<void()> tapped_;
};

void addShadow(QWidget *widget, qreal opacity)
{
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(24); // Qt's blur radius is about twice the shadow radius
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, qRound(opacity * 255)));
    widget->setGraphicsEffect(shadow);
}

const QString hungryLine = QStringLiteral("I'm hungry. Feed me some words?");

} // namespace

WriteView::WriteView(Store &store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("writeView"));
    noNovel_ = new QLabel(QStringLiteral("Open a novel from the Library first."), this);
    noNovel_->setTextFormat(Qt::PlainText);
    noNovel_->setAlignment(Qt::AlignCenter);
    ScrPaint::followTheme(noNovel_, [this] { ScrPaint::setTextColor(noNovel_, ThemeContext::current().muted); });
    surface_ = new WriteSurface(store, this);
    // The keyboard comes back to the text where the caret was last.
    KeyboardPanes::mark(surface_->page(), [this]() -> QWidget * {
        const WriteController &hub = WriteController::shared();
        EditorHandle *editor = hub.lastActive() ? hub.editor(*hub.lastActive()) : nullptr;
        auto *text = editor ? dynamic_cast<QWidget *>(editor->textView()) : nullptr;
        return text && surface_->page()->isAncestorOf(text) ? text : surface_->pageContent();
    });

    slide_.setDuration(slideMs);
    slide_.setEasingCurve(QEasingCurve::InOutQuad);
    slide_.setStartValue(0.0);
    slide_.setEndValue(1.0);
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal t = value.toReal();
        const auto mix = [t](const QRect &a, const QRect &b) {
            return QRect(qRound(a.x() + (b.x() - a.x()) * t), b.y(), qRound(a.width() + (b.width() - a.width()) * t),
                         b.height());
        };
        applyFrames({mix(slideFrom_.binder, slideTo_.binder), mix(slideFrom_.surface, slideTo_.surface),
                     mix(slideFrom_.inspector, slideTo_.inspector)});
    });

    WriteController &hub = WriteController::shared();
    connect(&store_, &Store::libraryChanged, this, &WriteView::followLibrary);
    connect(&store_, &Store::zenChanged, this, &WriteView::refresh);
    for (auto changed : {&WriteController::overlayBinderChanged, &WriteController::overlayInspectorChanged,
                         &WriteController::idleChanged, &WriteController::confettiAtChanged})
        connect(&hub, changed, this, &WriteView::refresh);
    for (auto changed : {&WriteController::showCounterSettingsChanged, &WriteController::showSensoryChanged,
                         &WriteController::showModelsChanged})
        connect(&hub, changed, this, &WriteView::presentSheets);
    appear();
}

WriteView::~WriteView()
{
    // Its parts go after this body: a change announced as it goes (focus mode
    // ending as the page is left, the surface ending its confetti) must not
    // lay out a page half taken apart.
    disconnect(&WriteController::shared(), nullptr, this, nullptr);
    disconnect(&store_, nullptr, this, nullptr);
    leave();
}

// Leaving the page pushes every editor and always ends focus mode.
void WriteView::leave()
{
    WriteController &hub = WriteController::shared();
    hub.flushAll();
    if (store_.zen())
        hub.setZen(false);
}

void WriteView::appear()
{
    WriteController &hub = WriteController::shared();
    hub.wireStore(store_);
    store_.writeEnsureFocus();
    const Settings &settings = store_.settings();
    if (settings.editorMode != QLatin1String("typewriter") && settings.ui.sid && !hub.titleRequest())
        hub.focus(*settings.ui.sid, WFocusAt::restore(), false);
    if (!hub.saidHungry()) {
        hub.setSaidHungry(true);
        if (store_.mood() == QLatin1String("hungry"))
            QTimer::singleShot(hungryDelayMs, &hub, [] { WriteController::shared().say(hungryLine, hungrySeconds); });
    }
    structureKey_ = writeStructureKey(store_.currentProject());
    refresh();
}

void WriteView::giveTextTheKeyboard()
{
    if (const std::optional<QString> sid = store_.settings().ui.sid)
        WriteController::shared().focus(*sid, WFocusAt::restore(), false);
}

void WriteView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back from another page that kept this one: the writer arrives as on a page made anew.
    if (std::exchange(away_, false))
        appear();
    // Pointer movement anywhere over the page wakes idle focus mode; the
    // window sees every movement, whichever child is under the pointer.
    QWindow *window = this->window()->windowHandle();
    if (window && window != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window;
        window->installEventFilter(this);
    }
}

// Hidden by itself, not with the window: the writer went to another page.
void WriteView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!isHidden())
        return;
    away_ = true;
    leave();
}

bool WriteView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow_ && store_.zen() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)) {
        if (event->type() == QEvent::Leave ||
            rect().contains(mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint())))
            WriteController::shared().poke();
    }
    return QWidget::eventFilter(watched, event);
}

void WriteView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    slide_.stop();
    place();
}

// Typing leaves the novel's entries, the columns and the page as they were:
// of all the page shows, only the bar's count follows the keys. So does the
// caret walking into another scene, but for the typewriter, which shows the
// current scene alone.
void WriteView::followLibrary()
{
    const Project *project = store_.currentProject();
    const bool typewriter = store_.settings().editorMode == QLatin1String("typewriter");
    const bool barAlone = store_.typingNotice() || (store_.sceneNotice() && !typewriter);
    if (!barAlone || !project || columnsFor_.isEmpty()) {
        refresh();
        return;
    }
    surface_->writeBar()->followTyping(*project, wScope(*project, store_.settings().ui.focusId), layout_.compact,
                                       layout_.pageWidth);
}

void WriteView::refresh()
{
    const QString key = writeStructureKey(store_.currentProject());
    if (structureKey_ && key != *structureKey_) {
        structureKey_ = key;
        store_.writeEnsureFocus(); // comes back here through libraryChanged when it repairs
    }
    structureKey_ = key;
    place();
}

void WriteView::closePanels()
{
    WriteController &hub = WriteController::shared();
    hub.setOverlayBinder(false);
    hub.setOverlayInspector(false);
}

void WriteView::place()
{
    const Project *project = store_.currentProject();
    noNovel_->setVisible(!project);
    surface_->setVisible(project != nullptr);
    if (!project) {
        noNovel_->setGeometry(rect());
        for (QPointer<QWidget> *side : {&binder_, &inspector_, &panel_, &scrim_})
            WriteSeams::discard(*side);
        columnsFor_.clear();
        return;
    }
    const Settings &settings = store_.settings();
    const WriteController &hub = WriteController::shared();
    layout_ = WriteLayout::decide({qreal(width()), store_.zen(), settings.binder, settings.inspector,
                                   hub.overlayBinder(), hub.overlayInspector()});

    const QString arrangement = project->id + QLatin1Char('/') + QString::number(layout_.binderColumn) +
                                QString::number(int(layout_.inspector)) + QString::number(int(layout_.panel));
    const bool rebuilt = arrangement != columnsFor_;
    if (rebuilt) {
        columnsFor_ = arrangement;
        for (QPointer<QWidget> *side : {&binder_, &inspector_, &panel_, &scrim_})
            WriteSeams::discard(*side);
        if (layout_.binderColumn)
            binder_ = new RuledColumn(WriteSeams::binder(store_, *project, {}), false, this);
        if (layout_.inspector != WriteLayout::Inspector::none) {
            inspector_ = new RuledColumn(WriteSeams::inspector(store_, *project, {}), true, this);
            if (layout_.inspector == WriteLayout::Inspector::floating)
                addShadow(inspector_, 0.15);
        }
        if (layout_.panel != WriteLayout::Panel::none) {
            scrim_ = new Scrim([this] { closePanels(); }, this);
            panel_ = layout_.panel == WriteLayout::Panel::binder
                         ? WriteSeams::binder(store_, *project, [] { WriteController::shared().setOverlayBinder(false); })
                         : WriteSeams::inspector(store_, *project,
                                                 [] { WriteController::shared().setOverlayInspector(false); });
            panel_->setParent(this);
            panel_->setObjectName(QStringLiteral("panel"));
            addShadow(panel_, 0.33);
        }
        for (QWidget *side : {binder_.data(), inspector_.data(), scrim_.data(), panel_.data()})
            if (side)
                side->show();
    }

    const int h = height();
    Frames frames;
    const int binderWidth = int(WriteLayout::binderWidth + WriteLayout::rule);
    const int x = binder_ ? binderWidth : 0;
    const int pageWidth = int(layout_.pageWidth);
    frames.binder = QRect(0, 0, binderWidth, h);
    frames.surface = QRect(x, 0, pageWidth, h);
    const int inspectorWidth = int(WriteLayout::inspectorWidth + WriteLayout::rule);
    const bool docked = layout_.inspector == WriteLayout::Inspector::docked;
    frames.inspector = QRect(docked ? x + pageWidth : x + pageWidth - inspectorWidth, 0, inspectorWidth, h);

    // The columns slide when focus mode or a column setting changed; a new
    // column comes in from its own edge.
    const std::tuple<bool, bool, bool> inputs{store_.zen(), settings.binder, settings.inspector};
    const bool slide = slideInputs_ && *slideInputs_ != inputs && isVisible();
    slideInputs_ = inputs;
    if (slide) {
        slideFrom_ = {rebuilt || !binder_ ? frames.binder.translated(-binderWidth, 0) : binder_->geometry(),
                      surface_->geometry(),
                      rebuilt || !inspector_ ? frames.inspector.translated(inspectorWidth, 0) : inspector_->geometry()};
        slideTo_ = frames;
        slide_.stop();
        slide_.start();
    } else if (slide_.state() == QAbstractAnimation::Running) {
        slideTo_ = frames;
    } else {
        applyFrames(frames);
    }
    surface_->refresh(*project, wScope(*project, settings.ui.focusId), layout_.compact, layout_.pageWidth);
    if (scrim_ && panel_) {
        scrim_->setGeometry(rect());
        const bool binderPanel = layout_.panel == WriteLayout::Panel::binder;
        const int w = int(binderPanel ? WriteLayout::binderPanelWidth : WriteLayout::inspectorPanelWidth);
        panel_->setGeometry(binderPanel ? 0 : width() - w, 0, w, h);
    }
}

void WriteView::applyFrames(const Frames &frames)
{
    if (binder_)
        binder_->setGeometry(frames.binder);
    surface_->setGeometry(frames.surface);
    if (inspector_)
        inspector_->setGeometry(frames.inspector);
    // The inspector floats over the page, under an open panel and its scrim.
    raiseInOrder({inspector_.data(), scrim_.data(), panel_.data()});
}

// The sheets the bars ask for. A sheet that is not there yet gives its flag
// back at once, so the button can ask again.
void WriteView::presentSheets()
{
    WriteController &hub = WriteController::shared();
    const struct
    {
        bool shown;
        QWidget *(*make)(Store &, QWidget *, std::function<void()>);
        void (WriteController::*reset)(bool);
    } sheets[] = {
        {hub.showCounterSettings(), &WriteSeams::wordCounterSheet, &WriteController::setShowCounterSettings},
        {hub.showSensory(), &WriteSeams::sensoryModeSheet, &WriteController::setShowSensory},
        {hub.showModels(), &WriteSeams::typewriterModelSheet, &WriteController::setShowModels},
    };
    for (const auto &sheet : sheets) {
        if (!sheet.shown)
            continue;
        const auto reset = sheet.reset;
        QWidget *shown = sheet.make(store_, this, [reset] { (WriteController::shared().*reset)(false); });
        if (!shown)
            (hub.*reset)(false);
    }
}

} // namespace ink

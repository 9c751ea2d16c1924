/*
 * Stacks the write bar, the format bar and the page, and keeps the page's layers in step with the
 * store and the shared WriteController. Each refresh updates the bars, picks one kind of page
 * content, renews the dock and the confetti where needed and ends by laying the layers out again.
 * Content is rebuilt only when its kind or key changes, so editors survive ordinary refreshes.
 * Resizes of the page, or of the content's viewport, reach the same layout step through an event
 * filter.
 */
#include "write/write_surface.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QStringList>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/write_controller.h"
#include "platform/clock.h"
#include "store/store.h"
#include "theme/keyboard_panes.h"
#include "theme/raise_in_order.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "write/bar_frame.h"
#include "write/empty_page_card.h"
#include "write/focus_hint.h"
#include "write/write_bar.h"
#include "write/write_format_bar.h"
#include "write/write_seams.h"

namespace ink {

namespace {

QLabel *mutedMessage(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().muted); });
    return label;
}

// Ids of the scenes a scope shows, so the page is rebuilt when they change.
QString sceneKey(const WScope &scope)
{
    QStringList ids;
    for (const Scene &s : scope.scenes())
        ids << s.id;
    // Order counts as well as membership: target t with scenes a and b gives "t/a,b", and swapping
    // the scenes gives "t/b,a", which rebuilds the page.
    return scope.target + QLatin1Char('/') + ids.join(QLatin1Char(','));
}

} // namespace

WriteSurface::WriteSurface(Store &store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new WriteBar(store, this);
    barFrame_ = new BarFrame(bar_, this);
    barFrame_->setObjectName(QStringLiteral("writeBarFrame"));
    column->addWidget(barFrame_);
    formatFrame_ = new BarFrame(new WriteFormatBar, this);
    formatFrame_->setObjectName(QStringLiteral("formatBarFrame"));
    column->addWidget(formatFrame_);
    // Each bar is a pane of its own above the page, so that the keyboard
    // reaches the bars without passing through the text, where Tab types.
    KeyboardPanes::mark(barFrame_);
    KeyboardPanes::mark(formatFrame_);
    page_ = new QWidget(this);
    page_->setObjectName(QStringLiteral("page"));
    page_->installEventFilter(this);
    column->addWidget(page_, 1);
    hint_ = new FocusHint(page_);
    hint_->hide();
    sensory_ = WriteSeams::sensoryOverlay(store);
    if (sensory_) {
        sensory_->setParent(page_);
        sensory_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

qreal WriteSurface::barOpacity() const
{
    return static_cast<BarFrame *>(barFrame_)->opacity();
}

void WriteSurface::refresh(const Project &project, const std::optional<WScope> &scope, bool compact, qreal width)
{
    const Settings &settings = store_.settings();
    const WriteController &hub = WriteController::shared();
    const bool typewriter = settings.editorMode == QLatin1String("typewriter");
    const bool zen = store_.zen();
    const bool faded = zen && hub.idle();
    const bool hasChapters = !project.chapters.isEmpty();

    bar_->refresh(project, scope, compact, width);
    for (QWidget *frame : {barFrame_, formatFrame_}) {
        auto *bar = static_cast<BarFrame *>(frame);
        bar->setZen(zen);
        bar->setFaded(faded);
    }
    formatFrame_->setVisible(!typewriter && hasChapters);

    // The project id leads every key, so switching novels rebuilds the page even when the kind
    // stays the same.
    const QString pid = project.id + QLatin1Char(':');
    if (!hasChapters) {
        setContent(QStringLiteral("empty"), pid, [this] { return new EmptyPageCard(store_); });
    } else if (typewriter && settings.ui.sid) {
        const QString sid = *settings.ui.sid;
        setContent(QStringLiteral("typewriter"), pid + sid,
                   [this, sid] { return WriteSeams::typewriterSurface(store_, sid); });
    } else if (typewriter) {
        setContent(QStringLiteral("pick"), pid,
                   [] { return mutedMessage(QStringLiteral("Click a scene in the binder to start typing.")); });
    } else if (scope) {
        setContent(QStringLiteral("manuscript"), pid + sceneKey(*scope),
                   [this, project, scope] { return WriteSeams::manuscript(store_, project, *scope); });
    } else {
        setContent(QStringLiteral("blank"), pid, [] { return nullptr; });
    }

    // The dock is told whether it is compact only when it is built, so a change of that needs a
    // new dock.
    if (hasChapters && (!dock_ || dockCompact_ != compact)) {
        WriteSeams::discard(dock_);
        dock_ = WriteSeams::counterDock(store_, compact);
        dockCompact_ = compact;
        if (dock_)
            dock_->setParent(page_);
    } else if (!hasChapters) {
        WriteSeams::discard(dock_);
    }
    showConfetti(hub.confettiAt());
    hint_->setVisible(zen && !hub.idle());
    layoutPage();
}

void WriteSurface::setContent(const QString &kind, const QString &key, const std::function<QWidget *()> &make)
{
    if (kind == kind_ && key == contentKey_)
        return;
    kind_ = kind;
    contentKey_ = key;
    WriteSeams::discard(content_);
    content_ = make();
    if (content_) {
        content_->setParent(page_);
        content_->lower();
        content_->show();
        // A scroll bar coming or going narrows or widens what shows of the page.
        if (QWidget *shown = shownPart(); shown != content_)
            shown->installEventFilter(this);
    }
}

// The goal confetti stays 4 s from its start; a newer start gets its own 4 s,
// and the page going away clears a start that is still its own.
void WriteSurface::showConfetti(const std::optional<QDateTime> &at)
{
    // Refresh comes here often; an unchanged start must leave the running confetti alone rather
    // than restart it.
    if (at == confettiAt_)
        return;
    confettiAt_ = at;
    WriteSeams::discard(confetti_);
    if (!at)
        return;
    const Theme &t = ThemeContext::current();
    confetti_ = WriteSeams::confetti(*at, {t.accent, t.ok, t.warn, t.info, t.love});
    if (confetti_) {
        confetti_->setParent(page_);
        confetti_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Counts from the start, not from now: a start 1500 ms old leaves 2500 ms, and one 5000 ms old
    // gives 0, so it is cleared on a coming pass of the event loop.
    const qint64 left = std::max<qint64>(0, at->toMSecsSinceEpoch() + confettiMs - Clock::nowMs());
    QTimer::singleShot(int(left), this, [start = *at] {
        WriteController &hub = WriteController::shared();
        // A newer start may have replaced this one while the timer ran; the comparison keeps the
        // old timer from cutting the newer one short.
        if (hub.confettiAt() == start)
            hub.setConfettiAt(std::nullopt);
    });
    // The controller is the context, as this surface is already being torn down when destroyed is
    // emitted. Each new start adds such a connection, and the comparison makes those for past
    // starts do nothing.
    connect(this, &QObject::destroyed, &WriteController::shared(), [start = *at] {
        WriteController &hub = WriteController::shared();
        if (hub.confettiAt() == start)
            hub.setConfettiAt(std::nullopt);
    });
}

bool WriteSurface::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport can change width while the page does not, when a scroll bar appears, and the
    // dock's right edge depends on it.
    if (event->type() == QEvent::Resize && (watched == page_ || watched == shownPart()))
        layoutPage();
    return QWidget::eventFilter(watched, event);
}

QWidget *WriteSurface::shownPart() const
{
    auto *scrolled = qobject_cast<QAbstractScrollArea *>(content_.data());
    return scrolled ? scrolled->viewport() : content_.data();
}

// The dock stays off a caption the page draws along its top (the typewriter's
// line naming the scene), as the page, laid out first, tells; and off the
// page's scroll bar, whose thumb lies under a dock in a bottom corner when
// the text is shown at its end.
QRect WriteSurface::dockArea() const
{
    QRect area = page_->rect();
    if (!content_)
        return area;
    // Content that sets no such property yields an invalid variant, which reads as 0 and leaves
    // the top where it was.
    area.setTop(content_->property("captionHeight").toInt());
    const QWidget *shown = shownPart();
    // With a page 800 wide and a viewport 786 wide at its left edge, the right edges are 799 and
    // 785, so the dock area ends at 785.
    area.setRight(std::min(area.right(), shown->mapTo(page_, shown->rect().topRight()).x()));
    return area;
}

void WriteSurface::layoutPage()
{
    const QRect whole = page_->rect();
    // Content comes before the dock in this list because dockArea reads the content's caption and
    // viewport, which should have been given the new size by then.
    for (QWidget *layer : {content_.data(), sensory_.data(), confetti_.data(), dock_.data()}) {
        if (layer) {
            layer->setGeometry(layer == dock_ ? dockArea() : whole);
            layer->show();
        }
    }
    const QSize hint = hint_->sizeHint();
    hint_->setGeometry((whole.width() - hint.width()) / 2, whole.height() - FocusHint::bottomGap - hint.height(),
                       hint.width(), hint.height());
    // Restacked on each layout, because a layer built later, such as new content or confetti, may
    // have landed elsewhere in the stack.
    raiseInOrder({content_.data(), sensory_.data(), confetti_.data(), dock_.data(), hint_});
}

} // namespace ink

#include "typewriter/kr_stage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <cmath>

#include "editor/write_controller.h"
#include "feedback/sensory_fx.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/theme_context.h"
#include "typewriter/kr_body.h"
#include "typewriter/kr_hands_overlay.h"
#include "typewriter/kr_info_line.h"
#include "typewriter/kr_key_view.h"
#include "typewriter/kr_sounds.h"
#include "typewriter/kr_window.h"
#include "typewriter/kr_window_frames.h"
#include "typewriter/typewriter_surface.h"

namespace ink {

namespace {

constexpr double infoFontSize = 12;

QTextLayout::FormatRange boldRange(const KRInfoLine &line)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    return {int(line.titleFrom), int(line.titleLength), bold};
}

// Raises `widget` over its sibling `below` unless it already stands over it:
// a raise repaints the widget whole, and what shows through it.
void standOver(QWidget *widget, QWidget *below)
{
    const QObjectList &order = widget->parentWidget()->children();
    if (order.indexOf(widget) < order.indexOf(below))
        widget->raise();
}

}  // namespace

KRStage::KRStage(Store &store, const QString &sceneId, QWidget *parent)
    : QWidget(parent),
      store_(store),
      surface_(std::make_unique<TypewriterSurface>(store, sceneId, KRSounds::shared(), SensoryFX::shared()))
{
    setObjectName(QStringLiteral("typewriterSurface"));
    KRWindowFrames::follow();
    keys_ = new KRKeyView(this);
    keys_->setGeometry(0, 0, 1, 1);
    keys_->setEvents(surface_->events());
    window_ = new KRWindow(*surface_, [this] { surface_->insert(QStringLiteral("\n"), true); }, this);
    body_ = new KRBody(surface_->machine(), this);
    hands_ = new KRHandsOverlay(*this, store);
    clickToType_ = KRButtonStyle::make(QStringLiteral("Click to type"), true, false, this);
    clickToType_->setObjectName(QStringLiteral("clickToType"));
    clickToType_->setSymbol(QStringLiteral("keyboard"));
    QFont buttonFont = systemFont(13, QFont::DemiBold);
    clickToType_->setFont(buttonFont);
    connect(clickToType_, &QPushButton::clicked, this, [this] { surface_->focus().want(); });

    KRFocus &focus = surface_->focus();
    // The responder change waits for the turn after the request, as a click
    // that asked for it may still be under way.
    connect(&focus, &KRFocus::wantedChanged, this, [this] { QTimer::singleShot(0, this, &KRStage::takeKeyboard); });
    connect(&focus, &KRFocus::focusedChanged, this, [this] { relayout(); });
    connect(&WriteController::shared(), &WriteController::typewriterWanted, this, [this](const QString &sceneId) {
        if (sceneId == surface_->sceneId())
            surface_->focus().want();
    });
    connect(&store, &Store::libraryChanged, this, [this] {
        if (current() != showing_)
            refresh();
    });
    connect(&store, &Store::zenChanged, this, qOverload<>(&QWidget::update));
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, &KRStage::refresh);
    refresh();
}

KRStage::~KRStage()
{
    // The key view outlives the surface by a moment: it reports to nobody now.
    keys_->setEvents({});
    if (shown_)
        surface_->stageRemoved();
}

QWidget *KRStage::clickToType() const
{
    return clickToType_;
}

QString KRStage::emptyText()
{
    return QStringLiteral("Pick a scene in the binder to roll a fresh sheet into the typewriter.");
}

bool KRStage::hasScene() const
{
    return surface_->scene().has_value();
}

KRFramesKey::Value KRStage::keyFrames() const
{
    KRFramesKey::Value frames;
    if (!hasScene())
        return frames;
    // The window reports in its own coordinates; the stage's space starts at its corner.
    const KRFramesKey::Value window = window_->frames();
    for (auto it = window.constBegin(); it != window.constEnd(); ++it)
        KRFramesKey::reduce(frames, {{it.key(), it.value().translated(window_->pos())}});
    const KRFramesKey::Value keys = body_->keyFrames();
    const QTransform tilt = body_->tilt();
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        KRFramesKey::reduce(frames, {{it.key(), tilt.mapRect(it.value()).translated(body_->pos())}});
    return frames;
}

void KRStage::takeKeyboard()
{
    if (!keys_->isVisible() || !keys_->window())
        return;
    if (!keys_->hasFocus())
        keys_->setFocus(Qt::OtherFocusReason);
    // The keys typed since the writer came to this scene waited for the machine.
    WriteController::shared().tookFocus(surface_->sceneId());
}

KRStage::Shown KRStage::current() const
{
    Shown now;
    now.kr = store_.settings().kr;
    const Project *project = surface_->project();
    const std::optional<Scene> scene = surface_->scene();
    now.scene = project && scene;
    if (now.scene)
        now.info = KRInfoLine::of(*project, *scene).text;
    return now;
}

void KRStage::refresh()
{
    showing_ = current();
    const bool scene = showing_.scene;
    // With a scene the stage paints its backdrop everywhere: what lies
    // beneath it is not painted for the machine's every frame.
    setAttribute(Qt::WA_OpaquePaintEvent, scene);
    keys_->setVisible(scene);
    window_->setVisible(scene);
    body_->setVisible(scene);
    relayout();
    update();
}

double KRStage::layOutInfo(QTextLayout &layout) const
{
    const Project *project = surface_->project();
    const std::optional<Scene> scene = surface_->scene();
    if (!project || !scene)
        return 0;
    const KRInfoLine line = KRInfoLine::of(*project, *scene);
    layout.setText(line.text);
    layout.setFont(systemFont(infoFontSize));
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setFormats({boldRange(line)});
    // Centred line by line, as wide as the stage allows.
    const double width = std::max(40, this->width() - 32);
    double y = 0;
    layout.beginLayout();
    for (QTextLine text = layout.createLine(); text.isValid(); text = layout.createLine()) {
        text.setLineWidth(width);
        text.setPosition(QPointF(0, y));
        y += text.height();
    }
    layout.endLayout();
    return y;
}

double KRStage::infoHeight() const
{
    QTextLayout layout;
    return 8 + std::max(layOutInfo(layout), QFontMetricsF(systemFont(infoFontSize)).lineSpacing()) + 2;
}

void KRStage::relayout()
{
    const bool scene = hasScene();
    clickToType_->setVisible(scene && !surface_->focus().focused());
    const double info = scene ? infoHeight() : 0;
    // Layers over the stage (the counter dock) keep clear of the caption.
    setProperty("captionHeight", int(std::ceil(info)));
    if (!scene)
        return;
    const double w = width(), h = height();
    const KRSettings &kr = store_.settings().kr;
    metrics_ = KRStageMetrics::of(w, h, kr);
    const KRModel &model = KRModel::get(kr.model);
    const double casingWidth = std::min(w - 24, std::max(metrics_.paperWidth + 120, w * 0.8));
    // The body is offered its casing's width and its side inset, and spans the
    // stage so that the tilted casing's lower corners are not cut.
    body_->setup(model, model.colors.with(kr.machine), kr, metrics_.keySize, metrics_.narrow,
                 casingWidth + (BodySpec(model.body).electric ? 16 : 20));
    const double casing = body_->casingHeight();
    const double windowHeight = std::max(170.0, h - info - (casing - 14) - 12);
    const QRect windowRect(0, int(info), int(w), int(windowHeight));
    window_->setGeometry(windowRect);
    window_->setMetrics(metrics_);
    window_->setBackdrop(backdrop_.piece(size(), windowRect, devicePixelRatioF()));
    // Above the casing the body keeps room for the basket and the hood over the paper.
    body_->setGeometry(0, int(info + windowHeight - 14 - body_->topRoom()), int(w), body_->preferredHeight());
    standOver(body_, window_);
    const QSize button = clickToType_->sizeHint();
    clickToType_->setGeometry(int(w) - 14 - button.width(), int(h) - 14 - button.height(), button.width(),
                              button.height());
    standOver(clickToType_, body_);
    hands_->relayout();
    surface_->setStageFrame(QRectF(mapTo(window(), QPoint(0, 0)), size()));
    surface_->setWinSize(windowRect.size());
}

void KRStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void KRStage::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (hasScene())
        surface_->setStageFrame(QRectF(mapTo(window(), QPoint(0, 0)), size()));
}

void KRStage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    relayout();
    if (!shown_ && hasScene()) {
        shown_ = true;
        surface_->stageShown();
    }
}

// A page kept while the writer is on another one leaves the stage as one
// thrown away does, and shows it anew when it comes back.
void KRStage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (shown_ && !isVisibleTo(window())) {
        shown_ = false;
        surface_->stageRemoved();
    }
}

void KRStage::mousePressEvent(QMouseEvent *event)
{
    if (hasScene())
        surface_->focus().want();
    event->accept();
}

void KRStage::paintInfoLine(QPainter &p, QPointF at) const
{
    QTextLayout layout;
    layOutInfo(layout);
    p.setPen(ThemeContext::current().muted);
    layout.draw(&p, at);
}

void KRStage::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme &t = ThemeContext::current();
    if (!hasScene()) {
        p.setPen(t.muted);
        p.setFont(systemFont(14));
        const double w = std::min(420.0, width() - 80.0);
        const QRectF box((width() - w) / 2, 40, w, height() - 80);
        p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, emptyText());
        return;
    }
    // The backdrop and the caption in one picture, copied rect by rect where
    // the machine's casing, painted over it, does not hide it.
    const Still shows{showing_.info, store_.zen(), t.muted.rgba(), t.bg.rgba()};
    if (shows != stillShows_ || stillKey_.isEmpty()) {
        stillShows_ = shows;
        stillKey_ = QStringLiteral("%1 %2 %3 %4").arg(shows.info).arg(shows.zen).arg(shows.muted).arg(shows.bg);
    }
    QRegion shown = event->region();
    if (body_->isVisible())
        shown -= body_->coveredArea().translated(body_->pos());
    for (const QRect &area : shown) {
        p.setClipRect(area);
        still_.draw(p, QPointF(), stillKey_, rect(), [this](QPainter &q) {
            q.drawPixmap(0, 0, backdrop_.whole(size(), devicePixelRatioF()));
            if (!store_.zen())
                paintInfoLine(q, QPointF(16, 8));
        });
    }
}

}  // namespace ink

/*
 * Types a short chapter opening over a drawn typewriter, scaled to fit the view. The constructor
 * lays paper, text and machine out once on a hidden stage, and paintEvent renders that stage into
 * the view. Showing the view starts the typing and hiding it stops it. Each character goes through
 * press() to the machine that the drawing also holds, and the end of the text rings the bell. The
 * store is kept by reference, so it has to outlive the view.
 */
#include "onboarding/typewriter_demo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "feedback/type_sounds.h"
#include "onboarding/machine_drawing.h"
#include "onboarding/machine_keys.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/sequence_runner.h"
#include "onboarding/tour_demos.h"
#include "store/store.h"
#include "theme/brand.h"
#include "theme/color_from_hex.h"
#include "theme/paper_sheet.h"
#include "feedback/typed_text.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {
constexpr int paperWidth = 400;
// The drawing rides up over the paper by machineOverlap, less than this gap, so at least 34 - 26 =
// 8 pixels stay clear between the text and the machine's top edge.
constexpr int underText = 34;
constexpr int machineOverlap = 26;
// Room above the paper for its shadow.
constexpr int shadowRoom = 12;
constexpr double typingSpeed = 0.06;
} // namespace

const QString &TypewriterDemo::text()
{
    static const QString opening =
        QStringLiteral("Chapter One\n\nThe ledgers came up from the cellar in fourteen crates.");
    return opening;
}

TypewriterDemo::TypewriterDemo(const TourDemoContext &context, QWidget *parent)
    : QWidget(parent)
    , store_(*context.store)
    , machine_(new KRMachine(this))
    , runner_(new SequenceRunner(this))
    , stage_(new QWidget(this))
{
    setObjectName(QStringLiteral("typewriterDemo"));
    stage_->hide();
    auto *column = new QVBoxLayout(stage_);
    column->setContentsMargins(0, shadowRoom, 0, 0);
    column->setSpacing(0);

    auto *paper = new PaperSheet(0, stage_);
    Brand::setFor(paper, Brand{false}); // white paper in both looks
    paper->setFixedWidth(paperWidth);
    QBoxLayout *sheet = paper->column(0);
    // The delay is divided by a double to give 0.5; an integer division would make it 0.
    typed_ = new TypedText(text(), brandFont(QStringLiteral("Courier Prime"), 17, QFont::Normal), Brand::ink(),
                           typingSpeed, typingDelayMs / 1000.0, true, store_.settings(), paper);
    typed_->setWrapping(true);
    // The stage is never shown, so no layout asks the wrapped text its height.
    const QMargins inset = paper->contentsMargins();
    typed_->setFixedSize(paperWidth - inset.left() - inset.right(),
                         typed_->heightForWidth(paperWidth - inset.left() - inset.right()));
    typed_->setPacing([runner = runner_](int ms, std::function<void()> step) { runner->after(ms, std::move(step)); });
    // A widget inside the hidden stage gets no paint events of its own, so every change to the
    // text has to ask this view to repaint.
    typed_->setOnChar([this](const QString &character) {
        press(character);
        update();
    });
    typed_->setOnDone([this] {
        ringBell();
        update();
    });
    sheet->addWidget(typed_);
    sheet->addSpacing(underText);
    column->addWidget(paper, 0, Qt::AlignHCenter);

    drawing_ = new MachineDrawing(KRModel::get(context.model->model()), machine_, 1, stage_);
    column->addSpacing(-machineOverlap);
    column->addWidget(drawing_, 0, Qt::AlignHCenter);
    drawing_->raise();
    stage_->setFixedWidth(int(naturalWidth));
    stage_->adjustSize();
    // With no show event to trigger it, the layout is run by hand here; otherwise the first render
    // could find the children unplaced.
    column->activate();
    connect(machine_, &KRMachine::changed, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Narrow views shrink in proportion: at 480 wide this is 0.84 * 480 / 640 = 0.63. From 640 up it
// stays 0.84.
qreal TypewriterDemo::drawnScale() const
{
    return baseScale * std::min(width() / naturalWidth, 1.0);
}

void TypewriterDemo::press(const QString &character)
{
    MachineKeys::press(*machine_, character);
}

void TypewriterDemo::ringBell()
{
    TypeSounds::shared().sound(TypeSound::bell, store_.settings());
}

void TypewriterDemo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    typed_->play();
}

void TypewriterDemo::hideEvent(QHideEvent *event)
{
    // Gone from the screen, the typing ends where it is and no bell follows.
    typed_->stop();
    QWidget::hideEvent(event);
}

void TypewriterDemo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient glow(0, height(), 0, 0);
    glow.setColorAt(0, withOpacity(Brand::copper(), 0.1));
    glow.setColorAt(1, withOpacity(Brand::copper(), 0));
    p.fillRect(rect(), glow);
    const qreal scale = drawnScale();
    // Puts the stage's centre on the view's centre, with the scaling done around that point.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale, scale);
    p.translate(-stage_->width() / 2.0, -stage_->height() / 2.0);
    // DrawChildren alone leaves out the stage's own background, so the glow stays visible around
    // the paper.
    stage_->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
}

} // namespace ink

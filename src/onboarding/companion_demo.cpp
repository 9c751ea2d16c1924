/*
 * Shows a companion growing through its stages beside a column of other kinds to pick. On the
 * runner's clock, step() moves to the next stage, records the words gained and renews the floating
 * labels, while setStage swaps the figure and restarts the spring that drives the painted name and
 * count. The figures and labels are child widgets and the texts are painted, so placeChildren and
 * paintEvent must work out the same layout. Both use unscaled design units, mapped to the widget
 * by origin() and scale().
 */
#include "onboarding/companion_demo.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "companion/companion.h"
#include "companion/companion_view.h"
#include "companion/pet_bus.h"
#include "companion/pet_canvas.h"
#include "model/text_helpers.h"
#include "onboarding/float_up.h"
#include "onboarding/numeric_roll.h"
#include "onboarding/onb_palette.h"
#include "onboarding/sequence_runner.h"
#include "platform/clock.h"
#include "theme/spring.h"
#include "theme/swap_transition.h"

namespace ink {

namespace {

const QString demoKind = QStringLiteral("monster");
constexpr qreal boxWidth = 230;
constexpr qreal figureSize = 220;
constexpr qreal itemGap = 8;
constexpr qreal columnGap = 44;
constexpr qreal pickSize = 52;
constexpr qreal pickGap = 12;
constexpr qreal pickNameGap = 10;
// Each change of stage moves the whole demo on one spring.
constexpr SwapTransition::Motion stageSwap{0.8, 0, 0.5, 0.65};

QFont nameFont() { return brandFont(QStringLiteral("Special Elite"), 22, QFont::Normal); }
QFont eatenFont() { return brandFont(QStringLiteral("Courier Prime"), 14, QFont::Normal); }
QFont burstFont() { return brandFont(QStringLiteral("Courier Prime"), 14, QFont::Bold); }
QFont pickNameFont() { return brandFont(QStringLiteral("Public Sans"), 14, QFont::DemiBold); }
QFont orPickFont()
{
    QFont font = brandFont(QStringLiteral("Public Sans"), 10.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return font;
}

QString orPickText() { return CompanionDemo::tr("OR PICK"); }

// The companions of the pick column: every kind but the one that grows.
QList<Companion::Choice> pickKinds()
{
    QList<Companion::Choice> kinds;
    for (const Companion::Choice &choice : Companion::kinds())
        if (choice.id != demoKind)
            kinds.append(choice);
    return kinds;
}

qint64 wordsAt(int stage) { return Companion::stageAt[std::size_t(stage)]; }

} // namespace

CompanionDemo::CompanionDemo(bool reduceMotion, Store *store, QWidget *parent)
    : QWidget(parent), store_(store), runner_(new SequenceRunner(this)),
      stageSpring_(new SpringValue(stageSwap.response, stageSwap.damping, this))
{
    // Mouse events pass through the demo and its figures to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The spring starts at its end value, so the first picture is a settled one and not a change
    // of stage.
    stageSpring_->jump(1);
    connect(stageSpring_, &SpringValue::changed, this, qOverload<>(&QWidget::update));
    // Setting both stages alike leaves paintEvent no old name to fade out and no difference to
    // roll the count through.
    if (reduceMotion)
        stage_ = fromStage_ = 3; // the resting picture: no bursts, no chewing, no loop
    else
        runner_->at(stepMs, [this] { step(1); });
    placeChildren();
}

QString CompanionDemo::stageNameOf(int stage)
{
    return Companion::stageNamesOf(demoKind).value(stage);
}

QString CompanionDemo::eatenTextOf(int stage)
{
    return fmt(wordsAt(stage)) + tr(" words eaten");
}

qreal CompanionDemo::scale() const
{
    // The demo shrinks with its height but is not enlarged: half the design height gives 0.5,
    // twice the design height still 1.
    return std::min(height() / designHeight, 1.0);
}

// Here n counts the steps since the start, while the stage runs from 0 to 5 and then begins again
// at 0.
void CompanionDemo::step(int n)
{
    const int next = stage_ < 5 ? stage_ + 1 : 0;
    // Going back to stage 0 is no gain, so it brings neither a burst nor a bite.
    if (next != 0) {
        bursts_.append(wordsAt(next) - wordsAt(stage_));
        // The bite comes before setStage, so that the figure built there already reads the bus's
        // new chewing time.
        PetBus::shared().chomp();
    }
    setStage(next);
    // At most three gains stay: the step to stage 4 adds a fourth, and the oldest one goes.
    if (bursts_.size() >= 4)
        bursts_.removeFirst();
    // A label lives as long as its gain is among the bursts.
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (bursts_.contains(it.key())) {
            ++it;
        } else {
            delete it.value();
            it = labels_.erase(it);
        }
    }
    // Labels are keyed by their gain. One still listed keeps its running label, and one that comes
    // round again after being dropped gets a new label.
    for (qint64 gain : std::as_const(bursts_)) {
        if (labels_.contains(gain))
            continue;
        auto *label = new FloatUp(QStringLiteral("+") + fmt(gain) + tr(" words"), burstFont(), scale(), this);
        labels_.insert(gain, label);
    }
    // setStage has placed the children already, but the labels made since then still need their
    // place and have to be shown.
    placeChildren();
    // The next step is timed as a multiple of stepMs and not from the end of this one, so small
    // delays do not add up over the loop.
    runner_->at(stepMs * (n + 1), [this, n] { step(n + 1); });
}

void CompanionDemo::setStage(int stage)
{
    // The old look must be taken first, because buildFigure deletes the figure it shows.
    const QPixmap before = SwapTransition::look(figure_);
    // The outgoing stage is kept for paintEvent, which draws the old name and count from it during
    // the change.
    fromStage_ = stage_;
    stage_ = stage;
    buildFigure();
    placeChildren();
    // The new figure grows in from 0.8 as the old one shrinks away, while
    // the stage's name cross-fades and the count rolls up to its new value.
    SwapTransition::swap(figure_, before, stageSwap.orFade());
    // Restarts the progress from 0, even when the last change has not settled yet.
    stageSpring_->jump(0);
    stageSpring_->setTarget(1);
}

qreal CompanionDemo::stageProgress() const
{
    return stageSpring_->value();
}

// The size is given in design units and scaled here once, so a figure has to be made again when
// the scale changes.
CompanionView *CompanionDemo::makeFigure(const QString &kind, qint64 stage, qreal size, bool animated)
{
    CompanionView::Options options;
    options.size = qRound(size * scale());
    options.kind = kind;
    options.stage = stage;
    options.mood = QStringLiteral("happy");
    options.hat = QString();
    options.animated = animated;
    auto *view = new CompanionView(options, this);
    if (store_)
        view->setStore(store_);
    view->show();
    return view;
}

void CompanionDemo::buildFigure()
{
    // The old figure is the context of its own connection to the bus, so deleting it also ends
    // that connection.
    delete figure_;
    figure_ = makeFigure(demoKind, stage_, figureSize, true);
    // A figure given its stage does not chew by itself: it follows the bus's
    // chewing time here, connected after its own handler so this one has the
    // last word.
    connect(&PetBus::shared(), &PetBus::chompUntilChanged, figure_, [this] { followChew(); });
    // A bite may already be under way, and the signal alone would not tell the new figure of it.
    followChew();
}

void CompanionDemo::followChew()
{
    // The bus gives the time at which chewing ends, so the mouth moves as long as that still lies
    // ahead.
    if (figure_)
        figure_->canvas()->setChomp(PetBus::shared().chompUntil() > Clock::nowMs());
}

qreal CompanionDemo::rightColumnWidth() const
{
    // The column is as wide as its caption or its widest entry, whichever is more; an entry takes
    // 52 for the figure and 10 for the gap before its name.
    qreal width = QFontMetricsF(orPickFont()).horizontalAdvance(orPickText());
    const QFontMetricsF names(pickNameFont());
    for (const Companion::Choice &choice : pickKinds())
        width = std::max(width, pickSize + pickNameGap + names.horizontalAdvance(choice.label));
    return std::ceil(width);
}

// Measured in design units, before scaling: the left column stacks figure, name and count, the
// right one its caption and 64 for each pick. The taller one sets the height.
QSizeF CompanionDemo::contentSize() const
{
    const qreal left = figureSize + itemGap + QFontMetricsF(nameFont()).height() + itemGap
                       + QFontMetricsF(eatenFont()).height();
    const qreal right = QFontMetricsF(orPickFont()).height() + pickKinds().size() * (pickGap + pickSize);
    return {boxWidth + columnGap + rightColumnWidth(), std::max(left, right)};
}

QPointF CompanionDemo::origin() const
{
    // The scaled content is centred in the widget, so the result is in widget pixels and not in
    // design units.
    const QSizeF content = contentSize() * scale();
    return {(width() - content.width()) / 2, (height() - content.height()) / 2};
}

void CompanionDemo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void CompanionDemo::placeChildren()
{
    const qreal s = scale();
    // Figures cannot follow a new scale, so they are made again when it changes; a plain move or a
    // new label leaves them as they are.
    if (s != builtScale_) {
        builtScale_ = s;
        buildFigure();
        qDeleteAll(picks_);
        picks_.clear();
        for (const Companion::Choice &choice : pickKinds())
            picks_.append(makeFigure(choice.id, 2, pickSize, false));
    }
    const QSizeF content = contentSize();
    const QPointF o = origin();
    // Maps design units to widget pixels: with an origin of (20, 10) and a scale of 0.5, the point
    // (40, 100) lands on (40, 60).
    auto at = [o, s](qreal x, qreal y) { return (o + QPointF(x, y) * s).toPoint(); };
    const qreal leftTop = (content.height() - (figureSize + 2 * itemGap + QFontMetricsF(nameFont()).height()
                                               + QFontMetricsF(eatenFont()).height())) / 2;
    // The figure is 220 wide in a column of 230, which leaves 5 on either side.
    figure_->move(at((boxWidth - figureSize) / 2, leftTop));
    for (FloatUp *label : std::as_const(labels_)) {
        // A label covers the figure's height and the full width of the column, and is raised so
        // that it floats in front of a figure built later.
        label->setGeometry(QRect(at(0, leftTop), QSize(qRound(boxWidth * s), qRound(figureSize * s))));
        label->show();
        label->raise();
    }
    // paintEvent repeats this sum for the names, so a change to one has to be made in the other.
    const qreal rightTop = (content.height() - (QFontMetricsF(orPickFont()).height()
                                                + picks_.size() * (pickGap + pickSize))) / 2;
    qreal y = rightTop + QFontMetricsF(orPickFont()).height() + pickGap;
    for (CompanionView *pick : std::as_const(picks_)) {
        pick->move(at(boxWidth + columnGap, y));
        y += pickSize + pickGap;
    }
    // The painted texts depend on the same layout and have to follow the children.
    update();
}

void CompanionDemo::paintEvent(QPaintEvent *)
{
    const Brand brand = Brand::of(this);
    const QSizeF content = contentSize();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving first and scaling second gives the same mapping as placeChildren uses, so the texts
    // line up with the child widgets.
    painter.translate(origin());
    painter.scale(scale(), scale());

    const QFontMetricsF nameMetrics(nameFont());
    const QFontMetricsF eatenMetrics(eatenFont());
    const qreal leftHeight = figureSize + 2 * itemGap + nameMetrics.height() + eatenMetrics.height();
    qreal y = (content.height() - leftHeight) / 2 + figureSize + itemGap;
    const QRectF nameBox(0, y, boxWidth, nameMetrics.height());
    const QRectF eatenBox(0, y + nameMetrics.height() + itemGap, boxWidth, eatenMetrics.height());
    const qreal progress = stageProgress();
    // The spring may overshoot, but an opacity has to stay between 0 and 1: a progress of 1.05
    // counts as 1 here. The rolling count below takes the unclamped value.
    const qreal in = std::clamp(progress, 0.0, 1.0);
    painter.setFont(nameFont());
    painter.setPen(OnbPalette::heading(brand));
    // The old name fades out as the new one fades in, and is skipped once the change is complete.
    if (fromStage_ != stage_ && in < 1) {
        painter.setOpacity(1 - in);
        painter.drawText(nameBox, Qt::AlignCenter, stageNameOf(fromStage_));
    }
    painter.setOpacity(fromStage_ != stage_ ? in : 1);
    painter.drawText(nameBox, Qt::AlignCenter, stageNameOf(stage_));
    // Opacity stays set on the painter, so it is restored before the count and the right column
    // are drawn.
    painter.setOpacity(1);
    painter.setPen(OnbPalette::secondary(brand));
    NumericRoll(eatenTextOf(fromStage_), eatenTextOf(stage_), eatenFont()).paint(painter, eatenBox, progress);

    const QFontMetricsF orPickMetrics(orPickFont());
    const qreal x = boxWidth + columnGap;
    y = (content.height() - (orPickMetrics.height() + picks_.size() * (pickGap + pickSize))) / 2;
    painter.setFont(orPickFont());
    painter.drawText(QRectF(x, y, rightColumnWidth(), orPickMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     orPickText());
    y += orPickMetrics.height() + pickGap;
    painter.setFont(pickNameFont());
    painter.setPen(OnbPalette::heading(brand));
    // Runs through the kinds in the order in which the picks were built, which puts each name
    // beside its own figure.
    for (const Companion::Choice &choice : pickKinds()) {
        painter.drawText(QRectF(x + pickSize + pickNameGap, y, rightColumnWidth(), pickSize),
                         Qt::AlignLeft | Qt::AlignVCenter, choice.label);
        y += pickSize + pickGap;
    }
}

} // namespace ink

/*
 * Animates a small looping scene, entirely by painting, in which pages turn into a book cover and
 * labelled chips appear. Timed callbacks pick a phase number, each phase maps to a fixed pose, and
 * one spring blends from the pose on screen at the change to the new one. Painting takes its
 * positions and opacities from that blend, so the phase, the starting pose and the spring have to
 * change together. With reduced motion no callbacks are queued and the finished pose stands still.
 */
#include "onboarding/publish_demo.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "onboarding/onb_palette.h"
#include "onboarding/sequence_runner.h"
#include "platform/symbol_icon.h"
#include "theme/color_from_hex.h"
#include "theme/spring.h"

namespace ink {

namespace {

constexpr qreal stageWidth = 180;
constexpr qreal stageHeight = 200;
constexpr qreal partGap = 30;
constexpr qreal chipGap = 10;
constexpr qreal chipPadX = 14;
constexpr qreal chipPadY = 9;
constexpr qreal chipIconGap = 6;
constexpr qreal chipSlide = 16;
constexpr qreal pageWidth = 110;
constexpr qreal pageHeight = 150;
constexpr qreal pagePadding = 12;
constexpr int pageLines = 9;
constexpr qreal pageLineHeight = 3;
constexpr qreal pageLineGap = 5;
constexpr qreal coverWidth = 124;
constexpr qreal coverHeight = 172;
constexpr qreal spineWidth = 6;

QFont chipFont() { return brandFont(QStringLiteral("Public Sans"), 15, QFont::DemiBold); }
QFont coverTitleFont() { return brandFont(QStringLiteral("Special Elite"), 19, QFont::Normal); }
QFont coverLineFont()
{
    QFont font = brandFont(QStringLiteral("Public Sans"), 9, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

qreal lerp(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

} // namespace

// Phase 0 fans the pages out, 1 stacks them, 2 swaps them for the cover, and 3, 4 and 5 bring in
// one chip each. Higher numbers give the same pose as 5, so the resting phase 6 shows everything
// finished.
PublishDemo::Pose PublishDemo::Pose::at(int phase)
{
    Pose pose{};
    for (int i = 0; i < 3; ++i) {
        const bool fanned = phase == 0;
        // The middle page is the pivot: the three get angles -9, 0, 9 and offsets -40, 0, 40, each
        // 4 pixels higher than the one before.
        pose.pages[i] = {fanned ? (i - 1) * 9.0 : 0, fanned ? (i - 1) * 40.0 : 0, fanned ? -i * 4.0 : 0,
                         phase < 2 ? 1.0 : 0.0};
        const bool chipIn = phase >= i + 3;
        pose.chips[i] = {chipIn ? 1.0 : 0.0, chipIn ? 0 : chipSlide};
    }
    pose.coverAngle = phase < 2 ? 70 : -14;
    pose.coverOpacity = phase < 2 ? 0 : 1;
    pose.coverScale = phase < 2 ? 0.7 : 1;
    return pose;
}

// Only the opacities are clamped, since a t past 1 must not push them out of range. Angles,
// offsets and scale may run beyond their target, so an overshooting spring shows as a small swing.
PublishDemo::Pose PublishDemo::Pose::between(const Pose &from, const Pose &to, qreal t)
{
    Pose pose{};
    for (int i = 0; i < 3; ++i) {
        pose.pages[i] = {lerp(from.pages[i].angle, to.pages[i].angle, t), lerp(from.pages[i].dx, to.pages[i].dx, t),
                         lerp(from.pages[i].dy, to.pages[i].dy, t),
                         std::clamp(lerp(from.pages[i].opacity, to.pages[i].opacity, t), 0.0, 1.0)};
        pose.chips[i] = {std::clamp(lerp(from.chips[i].opacity, to.chips[i].opacity, t), 0.0, 1.0),
                         lerp(from.chips[i].dx, to.chips[i].dx, t)};
    }
    pose.coverAngle = lerp(from.coverAngle, to.coverAngle, t);
    pose.coverOpacity = std::clamp(lerp(from.coverOpacity, to.coverOpacity, t), 0.0, 1.0);
    pose.coverScale = lerp(from.coverScale, to.coverScale, t);
    return pose;
}

PublishDemo::PublishDemo(bool reduceMotion, QWidget *parent)
    : QWidget(parent), reduceMotion_(reduceMotion), runner_(new SequenceRunner(this)),
      from_(Pose::at(0)), spring_(new SpringValue(0.6, 0.75, this)),
      pageShadow_(3, 3, QColor(0, 0, 0, 38), QPointF(0, 2)),
      coverShadow_(4, 12, QColor(0, 0, 0, 89), QPointF(6, 8))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // At 1 the blend is complete, so the demo opens at rest in phase 0 rather than in the middle
    // of a move.
    spring_->jump(1);
    connect(spring_, &SpringValue::changed, this, qOverload<>(&QWidget::update));
    if (reduceMotion_)
        setPhase(restingPhase);
    else
        cycle(0);
}

// Entry i is painted with chip i of the pose, which holds three, so the two have to keep the same
// length and order.
const QList<PublishDemo::Output> &PublishDemo::outputs()
{
    static const QList<Output> list{{QStringLiteral("book"), tr("EPUB ebook")},
                                    {QStringLiteral("doc.richtext"), tr("Print-ready PDF")},
                                    {QStringLiteral("paintbrush.pointed"), tr("Cover designer")}};
    return list;
}

const std::array<qint64, 6> &PublishDemo::phaseTimes()
{
    static constexpr std::array<qint64, 6> times{0, 800, 1300, 1800, 2300, 2800};
    return times;
}

// Queues one round of phases and then itself for the next. Start times add up: the second round
// asks for 5800, 6600, 7100 and so on. The last phase comes at 2800, which leaves 3 seconds before
// phase 0 springs the scene back to loose pages.
void PublishDemo::cycle(qint64 startMs)
{
    for (int phase = 0; phase < int(phaseTimes().size()); ++phase)
        runner_->at(startMs + phaseTimes()[std::size_t(phase)], [this, phase] { setPhase(phase); });
    runner_->at(startMs + cycleMs, [this, startMs] { cycle(startMs + cycleMs); });
}

PublishDemo::Pose PublishDemo::pose() const
{
    return Pose::between(from_, Pose::at(phase_), spring_->value());
}

// Setting the current phase again does nothing, as happens with phase 0 of the first round,
// because phase_ starts at 0.
void PublishDemo::setPhase(int phase)
{
    if (phase == phase_)
        return;
    // The pose has to be captured before phase_ and the spring change, because pose() is computed
    // from both. A phase that arrives in mid-move then carries on from what is on screen.
    from_ = pose();
    phase_ = phase;
    if (reduceMotion_) {
        spring_->jump(1);
    } else {
        spring_->jump(0);
        spring_->setTarget(1);
    }
    update();
}

qreal PublishDemo::chipWidth(const Output &output) const
{
    return 2 * chipPadX + SymbolIcon::sideForFontSize(15) + chipIconGap
           + QFontMetricsF(chipFont()).horizontalAdvance(output.label);
}

void PublishDemo::paintPage(QPainter &painter, const QPointF &centre, const Pose::Page &page)
{
    if (page.opacity <= 0)
        return;
    painter.save();
    painter.setOpacity(page.opacity);
    // Moving before turning puts the origin at the page's own centre, so the sheet rotates in
    // place.
    painter.translate(centre + QPointF(page.dx, page.dy));
    painter.rotate(page.angle);
    const QRectF sheet(-pageWidth / 2, -pageHeight / 2, pageWidth, pageHeight);
    QPainterPath shape;
    shape.addRoundedRect(sheet, 3, 3);
    pageShadow_.paint(painter, sheet);
    painter.fillPath(shape, Brand::sheetDot());
    // Nine lines of 3 and eight gaps of 5 make 67, so the first line starts at -33.5 and the block
    // is centred.
    const qreal linesHeight = pageLines * pageLineHeight + (pageLines - 1) * pageLineGap;
    qreal y = -linesHeight / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Brand::ink(), 0.15));
    for (int i = 0; i < pageLines; ++i) {
        painter.drawRoundedRect(QRectF(sheet.left() + pagePadding, y, pageWidth - 2 * pagePadding, pageLineHeight),
                                pageLineHeight / 2, pageLineHeight / 2);
        y += pageLineHeight + pageLineGap;
    }
    painter.restore();
}

void PublishDemo::paintCover(QPainter &painter, const QPointF &centre, const Pose &pose)
{
    if (pose.coverOpacity <= 0)
        return;
    painter.save();
    painter.setOpacity(pose.coverOpacity);
    QTransform turn;
    // The cover is drawn around the origin, so it turns and scales about its own centre. Rotation
    // about the y axis gives it perspective.
    turn.translate(centre.x(), centre.y());
    turn.rotate(pose.coverAngle, Qt::YAxis);
    turn.scale(pose.coverScale, pose.coverScale);
    painter.setTransform(turn, true);
    const QRectF board(-coverWidth / 2, -coverHeight / 2, coverWidth, coverHeight);
    QPainterPath shape;
    shape.addRoundedRect(board, 4, 4);
    coverShadow_.paint(painter, board);
    QLinearGradient gradient(board.topLeft(), board.bottomRight());
    gradient.setColorAt(0, Brand::red());
    gradient.setColorAt(1, colorFromHex(QStringLiteral("#8f1714")));
    painter.fillPath(shape, gradient);
    painter.save();
    // The clip gives the spine strip the board's rounded corners; the inner restore lifts it again
    // before the text.
    painter.setClipPath(shape);
    painter.fillRect(QRectF(board.left(), board.top(), spineWidth, coverHeight), QColor(0, 0, 0, 51));
    painter.restore();

    const QString title = QStringLiteral("THE SALT\nARCHIVE");
    const QFontMetricsF titleMetrics(coverTitleFont());
    const QFontMetricsF lineMetrics(coverLineFont());
    const qreal titleHeight = 2 * titleMetrics.height();
    const qreal blockHeight = titleHeight + 8 + 1 + 8 + lineMetrics.height();
    qreal y = -blockHeight / 2;
    painter.setFont(coverTitleFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(board.left(), y, coverWidth, titleHeight), Qt::AlignCenter, title);
    y += titleHeight + 8;
    painter.fillRect(QRectF(-20, y, 40, 1), withOpacity(Qt::white, 0.6));
    y += 1 + 8;
    painter.setFont(coverLineFont());
    painter.setPen(withOpacity(Qt::white, 0.8));
    painter.drawText(QRectF(board.left(), y, coverWidth, lineMetrics.height()), Qt::AlignCenter,
                     QStringLiteral("A NOVEL"));
    painter.restore();
}

void PublishDemo::paintEvent(QPaintEvent *)
{
    const Brand brand = Brand::of(this);
    const Pose now = pose();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The widest chip sets the block's width, hidden ones included, so the stage does not shift as
    // chips appear. In a widget 500 wide with a widest chip of 150, left is (500 - 360) / 2 = 70
    // and the stage centre is at 160.
    qreal chipsWidth = 0;
    for (const Output &output : outputs())
        chipsWidth = std::max(chipsWidth, chipWidth(output));
    const QFontMetricsF chipMetrics(chipFont());
    const qreal chipHeight = chipMetrics.height() + 2 * chipPadY;
    const qreal left = (width() - (stageWidth + partGap + chipsWidth)) / 2;
    const QPointF stageCentre(left + stageWidth / 2, height() / 2.0);
    for (const Pose::Page &page : now.pages)
        paintPage(painter, stageCentre, page);
    paintCover(painter, stageCentre, now);

    const qreal listHeight = outputs().size() * chipHeight + (outputs().size() - 1) * chipGap;
    qreal y = (height() - listHeight) / 2;
    const qreal iconSide = SymbolIcon::sideForFontSize(15);
    for (int i = 0; i < outputs().size(); ++i) {
        const Output &output = outputs().at(i);
        const Pose::Chip chip = now.chips[std::size_t(i)];
        if (chip.opacity > 0) {
            painter.save();
            painter.setOpacity(chip.opacity);
            const QRectF capsule(left + stageWidth + partGap + chip.dx, y, chipWidth(output), chipHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(OnbPalette::tile(brand));
            painter.drawRoundedRect(capsule, chipHeight / 2, chipHeight / 2);
            const QColor ink = OnbPalette::heading(brand);
            SymbolIcon::paint(painter,
                              QRectF(capsule.left() + chipPadX, capsule.center().y() - iconSide / 2, iconSide,
                                     iconSide),
                              output.symbol, ink, QFont::DemiBold);
            painter.setFont(chipFont());
            painter.setPen(ink);
            painter.drawText(QRectF(capsule.left() + chipPadX + iconSide + chipIconGap, y, capsule.width(), chipHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, output.label);
            painter.restore();
        }
        // A hidden chip still takes up its slot, so each one slides in at its final height.
        y += chipHeight + chipGap;
    }
}

} // namespace ink

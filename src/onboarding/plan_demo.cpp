/*
 * Plays a looping board animation from a few counters. The constructor queues the reveal steps and
 * then wave, which keeps queueing its own next step; setShown and setTick move the counters and
 * start the eases, and paintEvent draws whatever state these have reached. A card's number,
 * counted across the columns in painting order, links it to its spring and its status, so
 * cardCount must equal the number of cards in columns(). With reduced motion nothing is queued and
 * one fixed state is shown.
 */
#include "onboarding/plan_demo.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "onboarding/item_springs.h"
#include "onboarding/onb_palette.h"
#include "onboarding/sequence_runner.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {

constexpr qreal sidePadding = 18;
constexpr qreal boardToCast = 18;
constexpr qreal columnGap = 12;
constexpr qreal columnPadding = 10;
constexpr qreal columnRadius = 12;
constexpr qreal itemGap = 8;
constexpr qreal cardPadding = 9;
constexpr qreal cardLineGap = 6;
constexpr qreal cardRadius = 8;
constexpr qreal stripeWidth = 3;
constexpr qreal dropHeight = 14;
constexpr qreal dotSide = 6;
constexpr qreal dotGap = 4;
constexpr qreal avatarSide = 34;
constexpr qreal avatarOverlap = 8;
constexpr qreal castInset = 18;
constexpr int castFadeMs = 400;
constexpr int tickEaseMs = 350;

QFont columnTitleFont()
{
    QFont font = brandFont(QStringLiteral("Public Sans"), 10.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}
QFont cardTitleFont() { return brandFont(QStringLiteral("Courier Prime"), 13, QFont::Bold); }
QFont statusFont() { return brandFont(QStringLiteral("Public Sans"), 10, QFont::Bold); }
QFont initialsFont() { return brandFont(QStringLiteral("Public Sans"), 12, QFont::Bold); }
QFont castFont() { return brandFont(QStringLiteral("Public Sans"), 13, QFont::DemiBold); }

struct CastMember {
    const char *initials;
    int hue;
};
// Hues are in degrees. The row's width is worked out from this array's length, so an entry can be
// added here alone.
constexpr CastMember cast[] = {{"MH", 14}, {"TF", 200}, {"IH", 330}};

// The card title's lines at `width`: at most two, the second cut short.
QStringList titleLines(const QString &title, qreal width)
{
    QTextLayout layout(title, cardTitleFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line has no text length until it is given a width, so this comes before any reading
        // of it.
        line.setLineWidth(width);
        // The second line takes all the text left, not just what would fit, so the ellipsis
        // appears whenever a third line would have been needed.
        if (lines.size() == 1) {
            const QString rest = title.mid(line.textStart());
            lines.append(QFontMetricsF(cardTitleFont()).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        // Wrapping leaves the space at the break on the end of the line; trimming drops it.
        lines.append(title.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

PlanDemo::PlanDemo(bool reduceMotion, QWidget *parent)
    : QWidget(parent), reduceMotion_(reduceMotion), runner_(new SequenceRunner(this)),
      cardSprings_(cardCount, 0.4, 0.7, reduceMotion, this),
      cardShadow_(cardRadius, 3, QColor(0, 0, 0, 31), QPointF(0, 2))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    tickEase_.setStartValue(0.0);
    tickEase_.setEndValue(1.0);
    tickEase_.setDuration(tickEaseMs);
    tickEase_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&tickEase_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        tickProgress_ = value.toReal();
        update();
    });
    castFade_.setDuration(castFadeMs);
    castFade_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&castFade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        castOpacity_ = value.toReal();
        update();
    });
    if (reduceMotion_) {
        setShown(castShownFrom);
        // At tick 4 cards 0 and 1 are final, card 2 drafted, card 3 outlined and the others idea,
        // so the still board shows every status. Setting the field directly starts no ease.
        tick_ = 4;
        return;
    }
    // Steps 1 to 8 each bring a card, at 180 to 1440 ms; step 9, at 1620 ms, has no card and
    // brings the cast row.
    for (int i = 1; i <= castShownFrom; ++i)
        runner_->at(i * revealStepMs, [this, i] { setShown(i); });
    wave(castShownFrom * revealStepMs);
}

const QList<PlanDemo::Column> &PlanDemo::columns()
{
    static const QList<Column> list{
        {QStringLiteral("Act One"),
         {QStringLiteral("Opening image"), QStringLiteral("Inciting incident"), QStringLiteral("Debate")}},
        {QStringLiteral("Act Two"),
         {QStringLiteral("Midpoint"), QStringLiteral("Bad guys close in"), QStringLiteral("All is lost")}},
        {QStringLiteral("Act Three"), {QStringLiteral("Climax"), QStringLiteral("Final image")}}};
    return list;
}

const QList<PlanDemo::Status> &PlanDemo::statuses()
{
    // The order is the path each card climbs, since statusAt uses the distance from the wave as an
    // index into this list.
    static const QList<Status> list{{QStringLiteral("idea"), colorFromHex(QStringLiteral("#8d94a1"))},
                                    {QStringLiteral("outlined"), colorFromHex(QStringLiteral("#2f5f9e"))},
                                    {QStringLiteral("drafted"), colorFromHex(QStringLiteral("#a46a10"))},
                                    {QStringLiteral("final"), colorFromHex(QStringLiteral("#2f7a4f"))}};
    return list;
}

// Each card runs one tick behind the card before it. At tick 5, card 3 gets index 2, drafted,
// while card 7 gets -2, held at 0, idea. Card 7 is the last to turn final, at tick 10, so ticks 11
// and 12 change nothing on the board.
const PlanDemo::Status &PlanDemo::statusAt(int tick, int number)
{
    return statuses().at(std::clamp(tick - number, 0, int(statuses().size()) - 1));
}

void PlanDemo::setTick(int tick)
{
    // Keeping the tick being left lets paintCard mix each card's old and new colour, also when the
    // wave falls from 12 back to 0 and all cards change together.
    fromTick_ = tick_;
    tick_ = tick;
    // start does nothing on a running animation, so it is stopped first to begin again from 0. The
    // 350 ms ease normally ends well within the 600 ms between ticks.
    tickEase_.stop();
    tickEase_.start();
    update();
}

void PlanDemo::setShown(int shown)
{
    shown_ = shown;
    cardSprings_.showFirst(shown);
    const qreal cast = shown >= castShownFrom ? 1 : 0;
    // Without motion the opacity is set outright. Otherwise a fade already heading for the same
    // value is left to finish, and a new one sets out from the opacity now drawn.
    if (reduceMotion_) {
        castOpacity_ = cast;
    } else if (cast != castFade_.endValue().toReal() || castFade_.state() == QAbstractAnimation::Stopped) {
        castFade_.stop();
        castFade_.setStartValue(castOpacity_);
        castFade_.setEndValue(cast);
        castFade_.start();
    }
    update();
}

void PlanDemo::wave(qint64 fromMs)
{
    // Each cycle moves the wave one card on; after the last tick the board
    // holds all final, then every card goes back to idea.
    runner_->at(fromMs + waveStepMs, [this, fromMs] {
        // Later times are added to the planned moment rather than to a clock reading, so late
        // callbacks do not add up. From 1620 ms, tick 1 falls at 2220 and tick 12 at 8820; the
        // callback at 9420 finds the wave finished and plans the return to 0 for 10920, from where
        // the next cycle counts.
        const qint64 now = fromMs + waveStepMs;
        if (tick_ >= lastTick) {
            runner_->at(now + holdMs, [this, now] {
                setTick(0);
                wave(now + holdMs);
            });
            return;
        }
        setTick(tick_ + 1);
        wave(now);
    });
}

// Adds up the same paddings, title lines and status line that paintCard steps through, so a change
// to either layout must be made in both. The title counts as one or two lines.
qreal PlanDemo::cardHeight(const QString &title, qreal width) const
{
    const qreal text = titleLines(title, width - 2 * cardPadding).size() * QFontMetricsF(cardTitleFont()).height();
    return cardPadding + text + cardLineGap + QFontMetricsF(statusFont()).height() + cardPadding;
}

qreal PlanDemo::columnHeight(const Column &column, qreal width) const
{
    qreal height = 2 * columnPadding + QFontMetricsF(columnTitleFont()).height();
    // A gap precedes every card, the first included, which parts it from the column title just as
    // paintEvent does.
    for (const QString &card : column.cards)
        height += itemGap + cardHeight(card, width - 2 * columnPadding);
    return height;
}

void PlanDemo::paintCard(QPainter &painter, const QRectF &box, const QString &title, int number)
{
    // Only the opacity is clamped; the raw value moves the card. At 0.5 it hangs 7 pixels above
    // its place, and a spring overshooting to 1.1 carries it 1.4 below.
    const qreal presence = cardSprings_.value(number);
    const qreal opacity = std::clamp(presence, 0.0, 1.0);
    if (opacity <= 0)
        return;
    const Status &status = statusOf(number);
    const QColor color = mixColors(statusAt(fromTick_, number).color, status.color, tickProgress_);
    painter.save();
    painter.setOpacity(opacity);
    painter.translate(0, -dropHeight * (1 - presence));
    QPainterPath shape;
    shape.addRoundedRect(box, cardRadius, cardRadius);
    cardShadow_.paint(painter, box);
    painter.fillPath(shape, Brand::sheetDot());
    QPainterPath stripe;
    stripe.addRoundedRect(QRectF(box.left(), box.top(), stripeWidth, box.height()), 2, 2);
    // Cutting the stripe to the card's outline keeps it inside the rounded left corners.
    painter.fillPath(stripe.intersected(shape), color);

    const QFontMetricsF titleMetrics(cardTitleFont());
    painter.setFont(cardTitleFont());
    painter.setPen(Brand::ink());
    qreal y = box.top() + cardPadding;
    for (const QString &line : titleLines(title, box.width() - 2 * cardPadding)) {
        painter.drawText(QRectF(box.left() + cardPadding, y, box.width() - 2 * cardPadding, titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += titleMetrics.height();
    }
    y += cardLineGap;
    const QFontMetricsF statusMetrics(statusFont());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(box.left() + cardPadding, y + (statusMetrics.height() - dotSide) / 2, dotSide, dotSide));
    painter.setFont(statusFont());
    painter.setPen(color);
    painter.drawText(QRectF(box.left() + cardPadding + dotSide + dotGap, y, box.width(), statusMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, status.name);
    painter.restore();
}

void PlanDemo::paintCast(QPainter &painter, qreal top) const
{
    if (castOpacity_ <= 0)
        return;
    const Brand brand = Brand::of(this);
    const QString line = tr("Maren, Tobias & Ida");
    const QFontMetricsF castMetrics(castFont());
    const int count = int(std::size(cast));
    // Three circles of 34 overlapping by 8 span 86 pixels.
    const qreal avatars = count * avatarSide - (count - 1) * avatarOverlap;
    const qreal rowWidth = avatars - avatarOverlap + castInset + castMetrics.horizontalAdvance(line);
    qreal x = (width() - rowWidth) / 2;
    painter.save();
    painter.setOpacity(castOpacity_);
    for (const CastMember &member : cast) {
        const QRectF circle(x, top, avatarSide, avatarSide);
        painter.setBrush(QColor::fromHsvF(member.hue / 360.0, 0.55, 0.62));
        // The ring in the card colour separates each circle from the one it partly covers.
        painter.setPen(QPen(OnbPalette::card(brand), 2));
        painter.drawEllipse(circle);
        painter.setFont(initialsFont());
        painter.setPen(Qt::white);
        painter.drawText(circle, Qt::AlignCenter, QString::fromLatin1(member.initials));
        x += avatarSide - avatarOverlap;
    }
    painter.setFont(castFont());
    painter.setPen(OnbPalette::secondary(brand));
    painter.drawText(QRectF(x - avatarOverlap + castInset, top, castMetrics.horizontalAdvance(line) + 1, avatarSide),
                     Qt::AlignLeft | Qt::AlignVCenter, line);
    painter.restore();
}

void PlanDemo::paintEvent(QPaintEvent *)
{
    const Brand brand = Brand::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int count = int(columns().size());
    const qreal columnWidth = (width() - 2 * sidePadding - (count - 1) * columnGap) / count;
    qreal boardHeight = 0;
    for (const Column &column : columns())
        boardHeight = std::max(boardHeight, columnHeight(column, columnWidth));
    // The cast row's space is counted even before it fades in, so the board does not shift when it
    // appears. The tallest column sets the board's height; shorter ones share its top edge.
    const qreal top = (height() - (boardHeight + boardToCast + avatarSide)) / 2;

    const QFontMetricsF titleMetrics(columnTitleFont());
    int number = 0;
    for (int c = 0; c < count; ++c) {
        const Column &column = columns().at(c);
        const QRectF box(sidePadding + c * (columnWidth + columnGap), top, columnWidth,
                         columnHeight(column, columnWidth));
        QPainterPath shape;
        shape.addRoundedRect(box, columnRadius, columnRadius);
        painter.fillPath(shape, OnbPalette::tile(brand));
        painter.setFont(columnTitleFont());
        painter.setPen(OnbPalette::secondary(brand));
        const qreal inner = columnWidth - 2 * columnPadding;
        painter.drawText(QRectF(box.left() + columnPadding, box.top() + columnPadding, inner, titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, column.title.toUpper());
        qreal y = box.top() + columnPadding + titleMetrics.height();
        for (const QString &card : column.cards) {
            y += itemGap;
            const qreal height = cardHeight(card, inner);
            // The number advances even when paintCard returns early for a card not yet revealed,
            // so later cards keep their own spring and status.
            paintCard(painter, QRectF(box.left() + columnPadding, y, inner, height), card, number++);
            y += height;
        }
    }
    paintCast(painter, top + boardHeight + boardToCast);
}

} // namespace ink

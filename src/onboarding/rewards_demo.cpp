/*
 * Paints a looping demonstration of a filling goal ring, a growing streak and six badges that
 * unlock one by one. pass() resets the picture, queues its timed steps on the runner and finally
 * queues the next pass, so the loop feeds itself. Those steps change the streak, the unlocked
 * count and the confetti, while a separate animation moves the ring's arc. paintEvent draws from
 * that shared state and lays everything out from contentSize(). With reduced motion the
 * constructor sets one resting picture and starts no pass.
 */
#include "onboarding/rewards_demo.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "companion/achievements.h"
#include "companion/pet_confetti.h"
#include "model/text_helpers.h"
#include "onboarding/item_springs.h"
#include "onboarding/onb_palette.h"
#include "onboarding/sequence_runner.h"
#include "platform/symbol_icon.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"

namespace ink {

namespace {

constexpr qreal columnGap = 26;
constexpr qreal ringSide = 130;
constexpr qreal ringWidth = 12;
constexpr qreal ringToStreak = 14;
constexpr qreal streakIconGap = 6;
constexpr qreal cellWidth = 78;
constexpr qreal cellGap = 8;
constexpr qreal rowGap = 12;
constexpr qreal iconCircle = 50;
constexpr qreal iconToTitle = 5;
constexpr qreal lockedScale = 0.85;
constexpr int columns = 3;
constexpr int ringFillMs = 2200;

QFont ringNumberFont() { return brandFont(QStringLiteral("Special Elite"), 28, QFont::Normal); }
QFont ringCaptionFont() { return brandFont(QStringLiteral("Courier Prime"), 12, QFont::Normal); }
QFont streakFont() { return brandFont(QStringLiteral("Public Sans"), 15, QFont::Bold); }
constexpr qreal titleSize = 10.5;
QFont titleFont() { return brandFont(QStringLiteral("Public Sans"), titleSize, QFont::DemiBold); }

// The height of a badge cell uses the full-size title font, so it stays the same even when a long
// title is drawn smaller.
qreal badgeHeight() { return iconCircle + iconToTitle + QFontMetricsF(titleFont()).height(); }

} // namespace

RewardsDemo::RewardsDemo(bool reduceMotion, QWidget *parent)
    : QWidget(parent), reduceMotion_(reduceMotion), runner_(new SequenceRunner(this)),
      badgeSprings_(int(badgeIds().size()), 0.4, 0.55, reduceMotion, this),
      glow_(iconCircle / 2, 8, withOpacity(Brand::red(), 0.4), QPointF(0, 0))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ringFill_.setDuration(ringFillMs);
    ringFill_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&ringFill_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        ringDrawn_ = value.toDouble();
        update();
    });
    if (reduceMotion_) {
        // The resting picture, no confetti and no loop.
        setUnlocked(4);
        ring_ = ringDrawn_ = 1.0;
        streak_ = 7;
    } else {
        runner_->at(0, [this] { pass(0); });
    }
}

// The order is both the place in the grid and the order of unlocking, and an index into this list
// is also the index into badgeSprings_. The list is static, so references to it stay valid.
const QStringList &RewardsDemo::badgeIds()
{
    static const QStringList ids{QStringLiteral("firstInk"), QStringLiteral("streak3"), QStringLiteral("thousand"),
                                 QStringLiteral("clack"),    QStringLiteral("k10"),     QStringLiteral("owl")};
    return ids;
}

QString RewardsDemo::badgeTitle(const QString &id)
{
    for (const Achievement &achievement : Achievements::all())
        if (achievement.id == id)
            return achievement.name;
    // An id without a matching achievement gives an empty title, and its badge is painted without
    // a caption.
    return QString();
}

QString RewardsDemo::badgeSymbol(const QString &id)
{
    static const QHash<QString, QString> icons{{QStringLiteral("firstInk"), QStringLiteral("drop.fill")},
                                               {QStringLiteral("streak3"), QStringLiteral("flame.fill")},
                                               {QStringLiteral("thousand"), QStringLiteral("1.circle.fill")},
                                               {QStringLiteral("clack"), QStringLiteral("keyboard.fill")},
                                               {QStringLiteral("k10"), QStringLiteral("10.circle.fill")},
                                               {QStringLiteral("owl"), QStringLiteral("moon.stars.fill")}};
    return icons.value(id, QStringLiteral("star.fill"));
}

QString RewardsDemo::ringText() const
{
    // The fraction is turned into words of a goal of 500 and cut to a whole number: 1.0 gives 500
    // and 0.5 gives 250.
    return fmt(qint64(ring_ * 500));
}

QString RewardsDemo::streakText() const
{
    return tr("%1-day streak").arg(streak_);
}

void RewardsDemo::pass(int n)
{
    // Step times are counted from the start of the first pass and not from now: pass 0 starts at 0
    // and pass 2 at twice passMs. passMs must outlast the seven streak steps and six badge steps,
    // or the reset of the next pass would come before the last badges.
    const qint64 start = passMs * n;
    setUnlocked(0);
    streak_ = 0;
    // The arc restarts from empty and fills over 2.2 s; the number shows the
    // full goal from now on.
    ring_ = 1.0;
    // start() does nothing on an animation that is still running, so it is stopped first to make
    // the arc begin at 0 again.
    ringFill_.stop();
    ringFill_.setStartValue(0.0);
    ringFill_.setEndValue(1.0);
    ringFill_.start();
    update();
    for (int day = 1; day <= 7; ++day) {
        // The day is captured by value, so each queued step keeps its own number when it runs
        // after the loop has ended.
        runner_->at(start + day * streakStepMs, [this, day] {
            streak_ = day;
            // The seventh day switches the confetti over: it starts a burst if the count is 0 and
            // clears it otherwise, so a burst comes on every second pass.
            if (day == 7)
                setConfetti(confetti_ == 0 ? confettiPieces : 0);
            update();
        });
    }
    // Badges begin one badge step after the seventh day; badge k follows at k steps, and
    // setUnlocked(k) keeps the earlier ones lit.
    const qint64 badgesFrom = start + 7 * streakStepMs;
    for (int k = 1; k <= badgeIds().size(); ++k)
        runner_->at(badgesFrom + k * badgeStepMs, [this, k] { setUnlocked(k); });
    // The next pass is queued from inside this one, so the runner holds the steps of one pass at a
    // time and not an endless list.
    runner_->at(start + passMs, [this, n] { pass(n + 1); });
}

void RewardsDemo::setUnlocked(int count)
{
    unlocked_ = count;
    // The count goes to the springs, whose moving values set the size and colour of the badges in
    // paintBadge.
    badgeSprings_.showFirst(count);
    update();
}

void RewardsDemo::setConfetti(int count)
{
    confetti_ = count;
    // Each new count is a new burst from scratch; a count of 0 draws nothing.
    delete confettiView_;
    // Cleared at once because resizeEvent tests this pointer; with a count of 0 it stays null.
    confettiView_ = nullptr;
    if (count > 0) {
        confettiView_ = new PetConfetti(count, this);
        confettiView_->setGeometry(rect());
        // A child made while its parent is already visible stays hidden until it is shown
        // explicitly.
        confettiView_->show();
    }
}

void RewardsDemo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The confetti is not in a layout, so its size has to follow the widget's by hand.
    if (confettiView_)
        confettiView_->setGeometry(rect());
}

QSizeF RewardsDemo::contentSize() const
{
    const qreal left = ringSide + ringToStreak + QFontMetricsF(streakFont()).height();
    const qreal right = 2 * badgeHeight() + rowGap;
    // The width is 130 + 26 + 3 * 78 + 2 * 8 = 406. The height is that of the taller side. The 2
    // in the badge side's height stands for two rows, so a seventh badge would need it changed
    // here and in paintEvent.
    return {ringSide + columnGap + columns * cellWidth + (columns - 1) * cellGap, std::max(left, right)};
}

void RewardsDemo::paintRing(QPainter &painter, const QPointF &centre) const
{
    const Brand brand = Brand::of(this);
    // The pen straddles the circle, so the radius is reduced by half its width: (130 - 12) / 2 =
    // 59, and the outer edge lands at 65, half of ringSide.
    const qreal radius = (ringSide - ringWidth) / 2;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(brand.dark ? QColor(Qt::white) : Brand::ink(), 0.1), ringWidth, Qt::SolidLine,
                        Qt::FlatCap));
    painter.drawEllipse(circle);
    const double fill = reduceMotion_ ? ring_ : ringDrawn_;
    if (fill > 0) {
        QLinearGradient gradient(circle.topLeft(), circle.bottomLeft());
        gradient.setColorAt(0, Brand::red());
        gradient.setColorAt(1, Brand::copper());
        painter.setPen(QPen(QBrush(gradient), ringWidth, Qt::SolidLine, Qt::RoundCap));
        // From twelve o'clock, clockwise.
        painter.drawArc(circle, 90 * 16, -int(std::round(fill * 360 * 16)));
    }
    const QFontMetricsF number(ringNumberFont());
    const QFontMetricsF caption(ringCaptionFont());
    // The number and the caption are centred as one block, so the number sits a little above the
    // ring's centre.
    const qreal top = centre.y() - (number.height() + caption.height()) / 2;
    painter.setFont(ringNumberFont());
    painter.setPen(OnbPalette::heading(brand));
    painter.drawText(QRectF(centre.x() - radius, top, 2 * radius, number.height()), Qt::AlignCenter, ringText());
    painter.setFont(ringCaptionFont());
    painter.setPen(OnbPalette::secondary(brand));
    painter.drawText(QRectF(centre.x() - ringSide / 2, top + number.height(), ringSide, caption.height()),
                     Qt::AlignCenter, tr("of 500 today"));
}

void RewardsDemo::paintBadge(QPainter &painter, const QRectF &cell, int index)
{
    const Brand brand = Brand::of(this);
    const QString id = badgeIds().at(index);
    // Two readings of the same spring: on may swing past its ends and drives the size, lit is held
    // to 0..1 for opacity and colour mixing, where values outside that range have no meaning.
    const qreal on = std::clamp(badgeSprings_.value(index), -0.2, 1.2);
    const qreal lit = std::clamp(on, 0.0, 1.0);
    const QPointF centre(cell.center().x(), cell.top() + iconCircle / 2);
    // A locked badge is 42.5 wide and an unlocked one 50; an overshoot to 1.2 swells it to 51.5.
    const qreal side = iconCircle * (lockedScale + (1 - lockedScale) * on);
    const QRectF circle(centre.x() - side / 2, centre.y() - side / 2, side, side);

    if (lit > 0) {
        // The glow of an unlocked badge: the brand red, no offset, scaled with it.
        painter.save();
        painter.setOpacity(lit);
        painter.translate(centre);
        painter.scale(side / iconCircle, side / iconCircle);
        // The glow is painted at a fixed size around the origin, and the painter's scale fits it
        // to the current circle.
        glow_.paint(painter, QRectF(-iconCircle / 2, -iconCircle / 2, iconCircle, iconCircle));
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    // The tile colour is laid down at full strength first, and the gradient fades in over it, so a
    // half-lit badge does not show the background through.
    painter.setBrush(OnbPalette::tile(brand));
    painter.drawEllipse(circle);
    if (lit > 0) {
        QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
        gradient.setColorAt(0, Brand::red());
        gradient.setColorAt(1, Brand::copper());
        painter.setOpacity(lit);
        painter.setBrush(gradient);
        painter.drawEllipse(circle);
        // The painter is not saved around this part, so opacity is reset by hand; the symbol and
        // the title would otherwise be faded too.
        painter.setOpacity(1);
    }
    const qreal iconSide = SymbolIcon::sideForFontSize(22) * side / iconCircle;
    SymbolIcon::paint(painter, QRectF(centre.x() - iconSide / 2, centre.y() - iconSide / 2, iconSide, iconSide),
                      badgeSymbol(id), mixColors(OnbPalette::secondary(brand), Qt::white, lit));

    // One line, shrunk to no less than 70 % to fit, then cut.
    QFont font = titleFont();
    const QString title = badgeTitle(id);
    const qreal natural = QFontMetricsF(font).horizontalAdvance(title);
    // In a cell of 78, a title 100 wide is scaled by 0.78 and fits. One 120 wide would need 0.65,
    // stops at 0.7 and is elided below.
    if (natural > cell.width())
        setFontSize(font, titleSize * std::max(0.7, cell.width() / natural));
    painter.setFont(font);
    painter.setPen(mixColors(OnbPalette::secondary(brand), OnbPalette::heading(brand), lit));
    const QFontMetricsF metrics(font);
    // The line keeps the height of the unshrunk font, so smaller titles stay vertically centred in
    // line with their neighbours.
    const QRectF line(cell.left(), cell.top() + iconCircle + iconToTitle, cell.width(),
                      QFontMetricsF(titleFont()).height());
    painter.drawText(line, Qt::AlignCenter, metrics.elidedText(title, Qt::ElideRight, line.width()));
}

void RewardsDemo::paintEvent(QPaintEvent *)
{
    const Brand brand = Brand::of(this);
    const QSizeF content = contentSize();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The content has a fixed size and is centred; in a smaller widget this origin turns negative
    // and both sides are cut equally.
    const QPointF o((width() - content.width()) / 2, (height() - content.height()) / 2);

    const QFontMetricsF streakMetrics(streakFont());
    // The ring with its streak line and the badge grid are each centred in the shared content
    // height, so the shorter one sits midway beside the taller.
    const qreal leftTop = o.y() + (content.height() - (ringSide + ringToStreak + streakMetrics.height())) / 2;
    paintRing(painter, QPointF(o.x() + ringSide / 2, leftTop + ringSide / 2));

    const qreal iconSide = SymbolIcon::sideForFontSize(15);
    const QString streak = streakText();
    const qreal lineWidth = iconSide + streakIconGap + streakMetrics.horizontalAdvance(streak);
    const qreal lineTop = leftTop + ringSide + ringToStreak;
    // The symbol and text are centred under the ring as one unit, so the line shifts as the text
    // changes width.
    const qreal lineLeft = o.x() + (ringSide - lineWidth) / 2;
    SymbolIcon::paint(painter,
                      QRectF(lineLeft, lineTop + (streakMetrics.height() - iconSide) / 2, iconSide, iconSide),
                      QStringLiteral("flame.fill"), Brand::copper());
    painter.setFont(streakFont());
    painter.setPen(OnbPalette::heading(brand));
    painter.drawText(QRectF(lineLeft + iconSide + streakIconGap, lineTop, lineWidth, streakMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, streak);

    const qreal gridLeft = o.x() + ringSide + columnGap;
    const qreal gridTop = o.y() + (content.height() - (2 * badgeHeight() + rowGap)) / 2;
    for (int i = 0; i < badgeIds().size(); ++i) {
        // The grid fills row by row: index 4 is row 1, column 1, the middle of the second row.
        const int row = i / columns;
        const int column = i % columns;
        paintBadge(painter,
                   QRectF(gridLeft + column * (cellWidth + cellGap), gridTop + row * (badgeHeight() + rowGap),
                          cellWidth, badgeHeight()),
                   i);
    }
}

} // namespace ink

/*
 * Measures, places and paints the counter card in its odometer, ring or minimal style. set()
 * stores the values first, then layOut() works out the rectangles in unscaled points, and place()
 * turns those of the gear, the odometer and the widget itself into pixels. Painting reads the same
 * layout_, so fonts, gaps and widths in layOut() and in the paint methods have to change together.
 * paintEvent() hands picture_ a key for the card's look and two parts, the progress and the
 * counted texts, each with its own pixels; paintCard() then draws under whatever clip it is given.
 */
#include "write/w_counter_card.h"

#include "model/text_helpers.h"
#include "platform/symbol_icon.h"
#include "platform/system_appearance.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"
#include "write/w_dock_button.h"
#include "write/w_odometer.h"
#include "theme/spring.h"
#include "store/store.h"
#include "editor/write_controller.h"

#include <QEvent>
#include <algorithm>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ink {

namespace {

// The ring's stroke runs half inside and half outside its circle: 7.7 / 2 = 3.85 points, which the
// inset of 3.9 keeps within the 86-point box.
constexpr qreal padX = 12, padY = 10, rowGap = 7, ringSide = 86, ringInset = 3.9, ringStroke = 7.7;
constexpr qreal barHeight = 6, gearSymbol = 13, gearPad = 2, metaGap = 10;

// layOut() measures with this font and paintCard() draws with it; the letter spacing widens the
// text, so measuring without it would make the label's rectangle too narrow.
QFont labelFont(const WSkin &skin)
{
    QFont font = skin.typeFont ? fontFamily(QStringLiteral("Courier Prime"), 10.5, true, false)
                               : systemFont(10.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.3);
    return font;
}

QFont goalFont(const WSkin &skin, bool bold)
{
    return skin.typeFont ? fontFamily(QStringLiteral("Courier Prime"), 12, bold, false)
                         : systemFont(12, bold ? QFont::Bold : QFont::Normal);
}

QFont countFont(qreal size)
{
    return fontFamily(QStringLiteral("Courier Prime"), size, true, false);
}

QSizeF textSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

qreal gearSide()
{
    return SymbolIcon::sideForFontSize(gearSymbol) + 2 * gearPad;
}

// Spreads the colours evenly: three land at 0, 0.5 and 1. A single colour goes to 0, because size
// - 1 would then divide by zero.
QGradient gradientOver(const QList<QColor> &colors, const QPointF &from, const QPointF &to)
{
    QLinearGradient gradient(from, to);
    for (int i = 0; i < colors.size(); ++i)
        gradient.setColorAt(colors.size() == 1 ? 0 : qreal(i) / (colors.size() - 1), colors[i]);
    return gradient;
}

} // namespace

// The shadows are made before set() runs, because it calls applyShadows(), which does nothing
// without them. That first set() also gives the card a layout and a size before any values arrive
// from outside.
WCounterCard::WCounterCard(QWidget *parent)
    : QWidget(parent)
    , gear_(new WDockButton(QSizeF(gearSide(), gearSide()), {}, this))
    , odometer_(new WOdometer(this))
    , barFill_(new SpringValue(0.5, 0.8, this))
    , ringFill_(new SpringValue(0.6, 0.8, this))
{
    setObjectName(QStringLiteral("counterCard"));
    setAttribute(Qt::WA_NoSystemBackground);
    setToolTip(QStringLiteral("Drag to move"));
    gear_->setObjectName(QStringLiteral("counterGear"));
    gear_->setHelp(QStringLiteral("Customize the counter"));
    connect(gear_, &QAbstractButton::clicked, this, [] { WriteController::shared().setShowCounterSettings(true); });
    for (SpringValue *fill : {barFill_, ringFill_})
        connect(fill, &SpringValue::changed, this, [this] { update(progressArea()); });
    if (parent) {
        near_ = new SoftShadow(this);
        far_ = new SoftShadow(this);
    }
    set(metric_, c_, WSkin::of(c_.skin, ThemeContext::current()), 0, 0);
}

// 250 of 1000 is 0.25, and 1200 of 1000 gives 1. A goal of 0 divides by 1 instead. There is no
// lower limit here: a negative v passes through, and the painters clamp the fill to 0.
double WCounterCard::progress(const WMetric &metric)
{
    return std::min(double(metric.v) / double(std::max<qint64>(metric.goal, 1)), 1.0);
}

// 999 of 1000 is 99.9 and rounds to 100, so the ring can read 100 % while reached() is still
// false.
qint64 WCounterCard::percent(const WMetric &metric)
{
    return std::llround(progress(metric) * 100);
}

QString WCounterCard::goalText(const WMetric &metric)
{
    if (reached(metric))
        return QStringLiteral("Goal reached!");
    return fmt(metric.goal - metric.v) + QStringLiteral(" to go");
}

QString WCounterCard::styleOf(const QString &style)
{
    if (style == QLatin1String("ring") || style == QLatin1String("minimal"))
        return style;
    return QStringLiteral("odometer");
}

// The pace comes first and the streak last; callers rely on this order and take first() or last()
// after testing the same conditions. With a single text both return it.
QStringList WCounterCard::metaTexts(bool wpmOn, qint64 wpm, qint64 streak)
{
    QStringList texts;
    if (wpmOn)
        texts << QString::asprintf("%lld", static_cast<long long>(wpm)) + QStringLiteral(" wpm");
    if (streak >= 1)
        texts << QString::asprintf("%lld", static_cast<long long>(streak));
    return texts;
}

// Order matters here: the muted colour is compared before skin_ is overwritten, and layOut(),
// shownFill() and place() read the members, so they follow the assignments.
void WCounterCard::set(const WMetric &metric, const CounterSettings &c, const WSkin &skin, qint64 wpm, qint64 streak)
{
    // The gear is drawn again only in a new ink, not with every word.
    const bool newInk = skin.muted != skin_.muted;
    metric_ = metric;
    c_ = c;
    skin_ = skin;
    wpm_ = wpm;
    streak_ = streak;
    layout_ = layOut();
    // Unseen, the progress stands where it is; only a change on screen springs,
    // and none while the desktop asks for reduced motion. The other style's
    // progress waits in place.
    const double p = progress(metric);
    const bool moves = isVisible() && !SystemAppearance::shared().reduceMotion();
    for (SpringValue *fill : {barFill_, ringFill_}) {
        if (moves && fill == shownFill())
            fill->setTarget(p);
        else
            fill->jump(p);
    }
    odometer_->setValue(metric.v);
    setAccessibleName(metric.label + QStringLiteral(": ") + fmt(metric.v) + QStringLiteral(" of ") + fmt(metric.goal) +
                      QStringLiteral(" words"));
    odometer_->setVisible(style() == QLatin1String("odometer"));
    const QColor muted = skin.muted;
    if (newInk) {
        // The colour is captured by value because the drawing may run after this call, when the
        // skin reference is no longer valid. In a gearSide() square the centred symbol stands
        // gearPad, 2 points, from each edge.
        gear_->setDraw([muted](QPainter &painter, const QSizeF &size) {
            const qreal side = SymbolIcon::sideForFontSize(gearSymbol);
            painter.setRenderHint(QPainter::Antialiasing);
            SymbolIcon::paint(painter, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side),
                              QStringLiteral("gearshape"), muted);
        });
    }
    applyShadows();
    place();
    update();
}

void WCounterCard::setScale(qreal scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    place();
    update();
}

// At full opacity the effect is removed, so the card no longer paints through an offscreen
// picture. The shadows are given the opacity separately, in applyShadows().
void WCounterCard::setOpacity(qreal opacity)
{
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    if (opacity >= 1) {
        setGraphicsEffect(nullptr);
    } else {
        // setGraphicsEffect() takes ownership and deletes the effect it replaces, so an existing
        // one is reused and only its value changes.
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    }
    applyShadows();
}

// Works from a content origin of (0, 0) downwards, with y as the running height, and moves
// everything into the card at the end. Rectangles the chosen style does not use stay empty, which
// countedArea() tests for.
WCounterCard::Layout WCounterCard::layOut() const
{
    Layout l;
    const qreal gear = gearSide();
    const QString styleName = style();
    const QSizeF label = textSize(labelFont(skin_), metric_.label.toUpper());
    const QSizeF goal = textSize(goalFont(skin_, reached(metric_)), goalText(metric_));
    const QFont meta = systemFont(11.5);
    qreal metaWidth = 0, metaHeight = 0;
    const QStringList metas = metaTexts(c_.wpm, wpm_, streak_);
    // The width adds up as paintMeta() draws it: pace, a gap of 10, flame, 2 points, streak. The
    // gap counts only when the pace stands before the flame.
    if (c_.wpm)
        metaWidth += textSize(meta, metas.first()).width();
    if (streak_ >= 1) {
        QFont bold = meta;
        bold.setBold(true);
        metaWidth += (c_.wpm ? metaGap : 0) + SymbolIcon::sideForFontSize(11) + 2 +
                     textSize(bold, metas.last()).width();
    }
    if (!metas.isEmpty())
        metaHeight = QFontMetricsF(meta).height();
    qreal contentWidth = minWidth - 2 * padX;
    qreal y = 0;
    if (styleName == QLatin1String("ring")) {
        const qreal column = std::max({label.width(), goal.width(), metaWidth});
        contentWidth = std::max(contentWidth, ringSide + 12 + column + 12 + gear);
        l.ring = QRectF(0, 0, ringSide, ringSide);
        // Label, goal and meta are centred as a column beside the ring. With heights of 14 and 16
        // and no meta the column is 34, so the label starts at (86 - 34) / 2 = 26 and the goal at
        // 26 + 14 + 4 = 44.
        const qreal columnHeight = label.height() + 4 + goal.height() + (metaHeight > 0 ? 4 + metaHeight : 0);
        qreal cy = (ringSide - columnHeight) / 2;
        l.label = QRectF(ringSide + 12, cy, label.width(), label.height());
        cy += label.height() + 4;
        l.goal = QRectF(ringSide + 12, cy, goal.width(), goal.height());
        cy += goal.height() + 4;
        l.meta = QRectF(ringSide + 12, cy, metaWidth, metaHeight);
        l.gear = QRectF(contentWidth - gear, 0, gear, gear);
        y = ringSide;
    } else if (styleName == QLatin1String("minimal")) {
        const QSizeF count = textSize(countFont(24), fmt(metric_.v));
        const QSizeF slash = textSize(systemFont(13), QStringLiteral("/ ") + fmt(metric_.goal));
        contentWidth = std::max({contentWidth, count.width() + 8 + slash.width() + 8 + gear, metaWidth});
        const qreal row = std::max(count.height(), gear);
        l.count = QRectF(0, 0, count.width(), row);
        l.slash = QRectF(count.width() + 8, 0, slash.width(), row);
        l.gear = QRectF(contentWidth - gear, (row - gear) / 2, gear, gear);
        y = row + rowGap;
        l.bar = QRectF(0, y, contentWidth, barHeight);
        y += barHeight;
        if (metaHeight > 0) {
            l.meta = QRectF(0, y + rowGap, metaWidth, metaHeight);
            y += rowGap + metaHeight;
        }
    } else {
        const QSizeF odometer = WOdometer::idealSize(WOdometer::text(metric_.v));
        // The widest row sets the width: the odometer, the label with the gear, or the goal with
        // the meta line. The last two keep at least 8 points between their halves.
        contentWidth = std::max({contentWidth, odometer.width(), label.width() + 8 + gear,
                                 goal.width() + 8 + metaWidth});
        const qreal top = std::max(label.height(), gear);
        l.label = QRectF(0, (top - label.height()) / 2, label.width(), label.height());
        l.gear = QRectF(contentWidth - gear, (top - gear) / 2, gear, gear);
        y = top + rowGap;
        l.odometer = QRectF((contentWidth - odometer.width()) / 2, y, odometer.width(), odometer.height());
        y += odometer.height() + rowGap;
        l.bar = QRectF(0, y, contentWidth, barHeight);
        y += barHeight + rowGap;
        const qreal bottom = std::max(goal.height(), metaHeight);
        l.goal = QRectF(0, y + (bottom - goal.height()) / 2, goal.width(), goal.height());
        l.meta = QRectF(contentWidth - metaWidth, y + (bottom - metaHeight) / 2, metaWidth, metaHeight);
        y += bottom;
    }
    // A content 166 points wide gives a card of 190. The rectangles then move by 2 + 12 across and
    // 2 + 10 down, so they count from the widget's corner, outside the margin.
    l.card = QSizeF(contentWidth + 2 * padX, y + 2 * padY);
    const QPointF shift(margin + padX, margin + padY);
    for (QRectF *r : {&l.label, &l.gear, &l.odometer, &l.bar, &l.goal, &l.meta, &l.ring, &l.count, &l.slash})
        r->translate(shift);
    return l;
}

QSizeF WCounterCard::cardSize() const
{
    return layout_.card;
}

// Rounded up so that the outline in the margin is not cut: a 190-point card at scale 1.5 needs
// (190 + 4) * 1.5 = 291 pixels.
QSize WCounterCard::sizeHint() const
{
    const QSizeF card = cardSize();
    return QSize(int(std::ceil((card.width() + 2 * margin) * scale_)),
                 int(std::ceil((card.height() + 2 * margin) * scale_)));
}

// Children take whole pixels: positions go to the nearest, sizes round up so that their contents
// are not cut. layout_ has to be current before this runs.
void WCounterCard::place()
{
    const Layout &l = layout_;
    const auto scaled = [this](const QRectF &r) {
        return QRect(int(std::lround(r.x() * scale_)), int(std::lround(r.y() * scale_)),
                     int(std::ceil(r.width() * scale_)), int(std::ceil(r.height() * scale_)));
    };
    gear_->setScale(scale_);
    gear_->setGeometry(scaled(l.gear));
    odometer_->setScale(scale_);
    odometer_->setGeometry(scaled(l.odometer));
    if (size() != sizeHint())
        resize(sizeHint());
    updateGeometry();
}

void WCounterCard::applyShadows()
{
    if (!near_)
        return;
    // The widget's edge lies margin points outside the card, so its matching corner is wider: a
    // skin radius of 14 gives 16 at scale 1.
    const qreal radius = (skin_.radius + margin) * scale_;
    for (SoftShadow *shadow : {near_, far_}) {
        shadow->setCornerRadius(radius);
        shadow->setOpacity(opacity_);
    }
    // Shadows a skin goes without are made clear rather than hidden: they
    // follow the card's own visibility.
    if (skin_.glow) {
        near_->setColor(withOpacity(colorFromHex(QStringLiteral("#ff4fd8")), 0.5));
        near_->setBlurRadius(12 * scale_);
        // A skin without glow leaves an offset of 4 points on near_, which would shift the glow if
        // it stayed.
        near_->setOffset({});
        far_->setColor(withOpacity(colorFromHex(QStringLiteral("#3de0ff")), 0.35));
        far_->setBlurRadius(20 * scale_);
    } else {
        near_->setColor(QColor::fromRgbF(0, 0, 0, skin_.shadow ? 0.1f : 0.0f));
        near_->setBlurRadius(9 * scale_);
        near_->setOffset(QPointF(0, 4 * scale_));
        far_->setColor(Qt::transparent);
    }
}

void WCounterCard::changeEvent(QEvent *event)
{
    // A card made without a parent gets its shadows when it first receives one; testing near_
    // keeps a later move from making a second pair.
    if (event->type() == QEvent::ParentChange && !near_ && parentWidget()) {
        near_ = new SoftShadow(this);
        far_ = new SoftShadow(this);
        applyShadows();
    }
    QWidget::changeEvent(event);
}

void WCounterCard::paintFrame(QPainter &p, const QRectF &card) const
{
    const Theme &t = ThemeContext::current();
    const QColor fill = WSkin::isGlass(c_.skin) ? withOpacity(t.panel, 0.7) : skin_.bg;
    const qreal line = skin_.dashed ? 1.5 : (skin_.glow ? 2 : 1);
    // Drawn again only where a part changed, well inside the frame: there the
    // shape's fill is whole and no outline reaches.
    if (p.hasClipping() && ScrPaint::wellInside(p.clipBoundingRect(), card, skin_.radius, line + 2)) {
        p.fillRect(p.clipBoundingRect(), fill);
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(card, skin_.radius, skin_.radius);
    // Qt cannot blur what lies behind a widget: glass is the panel at 70 %.
    p.fillPath(shape, fill);
    QPen border(skin_.border, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dashes in pen widths; a dashed border is 1.5 wide, so 5 / 1.5 and 3 / 1.5 make
    // dashes of 5 points and gaps of 3.
    if (skin_.dashed)
        border.setDashPattern({5 / 1.5, 3 / 1.5});
    p.strokePath(shape, border);
    if (reached(metric_)) {
        // The outline's middle lies 1 point outside the card and its pen is 2 wide, so it covers 0
        // to 2 points out and just fills the margin.
        QPainterPath outline;
        outline.addRoundedRect(card.adjusted(-1, -1, 1, 1), skin_.radius + 1, skin_.radius + 1);
        p.strokePath(outline, QPen(t.accent, 2));
    }
}

void WCounterCard::paintBar(QPainter &p, const QRectF &bar) const
{
    const Theme &t = ThemeContext::current();
    QPainterPath track;
    track.addRoundedRect(bar, 3, 3);
    p.fillPath(track, skin_.line);
    const qreal width = bar.width() * std::clamp(barFill_->value(), 0.0, 1.0);
    if (width <= 0)
        return;
    QPainterPath fill;
    fill.addRoundedRect(QRectF(bar.topLeft(), QSizeF(width, bar.height())), 3, 3);
    // The gradient spans the whole bar, not the filled part, so each colour keeps its place as the
    // fill grows.
    p.fillPath(fill, gradientOver(t.grad, bar.topLeft(), bar.topRight()));
}

void WCounterCard::paintRing(QPainter &p, const QRectF &box) const
{
    const Theme &t = ThemeContext::current();
    const QRectF circle = box.adjusted(ringInset, ringInset, -ringInset, -ringInset);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(skin_.line, ringStroke, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(circle);
    const double fill = std::clamp(ringFill_->value(), 0.0, 1.0);
    if (fill > 0) {
        const QList<QColor> colors = t.grad.size() >= 2 ? t.grad : QList<QColor>{t.accent, t.accent};
        p.setPen(QPen(QBrush(gradientOver(colors, circle.topLeft(), circle.bottomRight())), ringStroke,
                      Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 90 * 16 is the top and a negative span runs clockwise: a fill of 0.25 is -1440, ending
        // at three o'clock.
        p.drawArc(circle, 90 * 16, -int(std::lround(fill * 360 * 16)));
    }
    const QFont count = countFont(19);
    const QFont small = systemFont(9.5);
    const qreal countHeight = QFontMetricsF(count).height();
    const qreal smallHeight = QFontMetricsF(small).height();
    const qreal top = box.center().y() - (countHeight + 1 + smallHeight) / 2;
    p.setFont(count);
    p.setPen(skin_.ink);
    p.drawText(QRectF(box.left(), top, box.width(), countHeight), Qt::AlignCenter, fmt(metric_.v));
    p.setFont(small);
    p.setPen(skin_.muted);
    p.drawText(QRectF(box.left() - 20, top + countHeight + 1, box.width() + 40, smallHeight), Qt::AlignCenter,
               QString::asprintf("%lld", static_cast<long long>(percent(metric_))) + QStringLiteral("% of ") +
                   fmt(metric_.goal));
}

void WCounterCard::paintMeta(QPainter &p, const QRectF &row) const
{
    const QStringList texts = metaTexts(c_.wpm, wpm_, streak_);
    QFont font = systemFont(11.5);
    qreal x = row.left();
    if (c_.wpm) {
        p.setFont(font);
        p.setPen(skin_.muted);
        const qreal w = QFontMetricsF(font).horizontalAdvance(texts.first());
        p.drawText(QRectF(x, row.top(), w + 1, row.height()), Qt::AlignVCenter | Qt::AlignLeft, texts.first());
        x += w + metaGap;
    }
    if (streak_ >= 1) {
        const QColor warn = ThemeContext::current().warn;
        const qreal side = SymbolIcon::sideForFontSize(11);
        SymbolIcon::paint(p, QRectF(x, row.center().y() - side / 2, side, side), QStringLiteral("flame.fill"), warn);
        x += side + 2;
        font.setBold(true);
        p.setFont(font);
        p.setPen(warn);
        p.drawText(QRectF(x, row.top(), row.right() - x + 1, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   texts.last());
    }
}

SpringValue *WCounterCard::shownFill() const
{
    return style() == QLatin1String("ring") ? ringFill_ : barFill_;
}

QRect WCounterCard::progressArea() const
{
    const QRectF filled = style() == QLatin1String("ring") ? layout_.ring : layout_.bar;
    return QRectF(filled.topLeft() * scale_, filled.size() * scale_).toAlignedRect();
}

// The odometer is left out, as that child widget draws its own digits. The ring is included
// because the count and the percentage stand inside it.
QRect WCounterCard::countedArea() const
{
    const Layout &l = layout_;
    QRectF area;
    for (const QRectF &text : {l.goal, l.meta, l.count, l.slash, style() == QLatin1String("ring") ? l.ring : QRectF()})
        if (!text.isEmpty())
            area |= text;
    // A few points around for the glyphs' ink.
    area.adjust(-3, -3, 3, 3);
    return QRectF(area.topLeft() * scale_, area.size() * scale_).toAlignedRect();
}

// The spaces keep the values apart: 1 and 23 would otherwise read the same as 12 and 3. The goal
// and reached() are in look() instead, so passing the goal changes that key and the outline
// appears.
QString WCounterCard::counted() const
{
    return QString::number(metric_.v) + QLatin1Char(' ') + QString::number(wpm_) + QLatin1Char(' ') +
           QString::number(streak_);
}

// The values go in by position, so their order has to follow Look's fields. opacity_ is left out
// because the graphics effect applies it outside this drawing.
WCounterCard::Look WCounterCard::lookNow() const
{
    const Theme &t = ThemeContext::current();
    Look look{metric_.label, reached(metric_), metric_.goal, c_.style, c_.skin, c_.wpm, scale_, {}, t.grad,
              skin_.radius, skin_.dashed, skin_.typeFont, skin_.glow};
    // Look's array has exactly as many slots as there are colours here, 8; another colour needs
    // another slot, or the copy runs past the end.
    const QColor colors[] = {skin_.bg, skin_.ink, skin_.muted, skin_.line, skin_.border, t.accent, t.panel, t.warn};
    std::transform(std::begin(colors), std::end(colors), look.colors.begin(), [](const QColor &c) { return c.rgba(); });
    return look;
}

// Equal looks return the kept key without building strings. The empty test makes the first call
// build one even if the look equals a default Look. The new look is moved away last, after its
// parts were read.
const QString &WCounterCard::look()
{
    Look now = lookNow();
    if (now == looked_ && !lookKey_.isEmpty())
        return lookKey_;
    QStringList parts{now.label, QString::number(now.reached), QString::number(now.goal), now.style,
                      now.skin, QString::number(now.wpm), QString::number(now.scale)};
    for (const QRgb color : now.colors)
        parts << QString::number(color);
    for (const QColor &color : std::as_const(now.grad))
        parts << QString::number(color.rgba());
    parts << QString::number(now.radius) << QString::number(now.dashed) << QString::number(now.typeFont)
          << QString::number(now.glow);
    lookKey_ = parts.join(QLatin1Char(' '));
    looked_ = std::move(now);
    return lookKey_;
}

void WCounterCard::paintEvent(QPaintEvent *)
{
    // The stage beneath the dock may move on every frame and repaint the card
    // with it: the card's drawing is kept, and copied until what it shows
    // changes. While the progress springs, only the bar or ring is drawn
    // again; as the count goes on, only the texts that follow it.
    const WKeptPicture::Part progress{QString::number(shownFill()->value()), progressArea()};
    const WKeptPicture::Part texts{counted(), countedArea()};
    QPainter p(this);
    picture_.draw(p, size(), look(), {progress, texts}, [this](QPainter &q) { paintCard(q); });
}

void WCounterCard::paintCard(QPainter &p) const
{
    const Theme &t = ThemeContext::current();
    const Layout &l = layout_;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale_, scale_);
    // Drawn again only where the progress springs, the card skips the text
    // that stands clear of it (a few points around for the glyphs' ink).
    const bool whole = !p.hasClipping();
    // Read after p.scale(), so the clip is in points like layout_: 300 pixels at scale 1.5 are
    // 200.
    const QRectF redrawn = whole ? QRectF() : p.clipBoundingRect();
    const auto shows = [&](const QRectF &r) { return whole || r.adjusted(-4, -4, 4, 4).intersects(redrawn); };
    // The frame comes first because its fill covers the redrawn area; the texts and the progress
    // go on top.
    paintFrame(p, QRectF(QPointF(margin, margin), l.card));
    const QString styleName = style();
    if (styleName != QLatin1String("minimal") && (shows(l.label) || shows(l.goal))) {
        p.setFont(labelFont(skin_));
        p.setPen(skin_.muted);
        p.drawText(l.label.adjusted(0, 0, 2, 0), Qt::AlignLeft | Qt::AlignVCenter, metric_.label.toUpper());
        const bool done = reached(metric_);
        p.setFont(goalFont(skin_, done));
        p.setPen(done ? t.accent : skin_.muted);
        p.drawText(l.goal.adjusted(0, 0, 2, 0), Qt::AlignLeft | Qt::AlignVCenter, goalText(metric_));
    }
    if (styleName == QLatin1String("ring")) {
        paintRing(p, l.ring);
    } else {
        paintBar(p, l.bar);
    }
    if (styleName == QLatin1String("minimal") && (shows(l.count) || shows(l.slash))) {
        // The count and its goal stand on one baseline.
        const QFontMetricsF count(countFont(24));
        // A point given to drawText() is the baseline. The count is centred in its row: with a row
        // of 30, a height of 26 and an ascent of 20 it lies 2 + 20 = 22 below the top.
        const qreal baseline = l.count.top() + (l.count.height() - count.height()) / 2 + count.ascent();
        p.setFont(countFont(24));
        p.setPen(skin_.ink);
        p.drawText(QPointF(l.count.left(), baseline), fmt(metric_.v));
        p.setFont(systemFont(13));
        p.setPen(skin_.muted);
        p.drawText(QPointF(l.slash.left(), baseline), QStringLiteral("/ ") + fmt(metric_.goal));
    }
    if (shows(l.meta))
        paintMeta(p, l.meta);
}

} // namespace ink

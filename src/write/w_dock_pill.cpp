/*
 * Shows the tucked dock as a painted capsule with a live companion laid over it as a child widget.
 * Each call of set() stores the new state, rebuilds the companion if the scale changed, then
 * resizes the pill and places the companion from that state. points() measures the same runs, gaps
 * and fonts that paintCapsule() steps through, so the two must change together. Painting goes
 * through a kept picture whose key, look(), holds the count, scale and colours.
 */
#include "write/w_dock_pill.h"

#include "companion/companion_view.h"
#include "model/text_helpers.h"
#include "platform/symbol_icon.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <cmath>

namespace ink {

namespace {

constexpr qreal leading = 5, trailing = 12, padY = 5, gap = 8, chevronFont = 10;

QFont valueFont()
{
    return fontFamily(QStringLiteral("Courier Prime"), 14, true, false);
}

QFont goalFont()
{
    return systemFont(11.5);
}

QString goalRun(const WMetric &metric)
{
    // A goal of 0 or less is written as " / 1".
    return QStringLiteral(" / ") + fmt(std::max<qint64>(metric.goal, 1));
}

} // namespace

WDockPill::WDockPill(Store &store, QWidget *parent) : QAbstractButton(parent), store_(store)
{
    setObjectName(QStringLiteral("counterPill"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    shadow_ = new SoftShadow(this);
    shadow_->setColor(QColor::fromRgbF(0, 0, 0, 0.14f));
    shadow_->setBlurRadius(6);
    shadow_->setOffset(QPointF(0, 3));
}

QString WDockPill::countText(const WMetric &metric)
{
    return fmt(metric.v) + goalRun(metric);
}

void WDockPill::set(const WMetric &metric, bool showCount, const QString &companionName, qreal scale)
{
    // The counter's clock asks every few seconds: what it shows repaints only when it changed.
    const bool changed = metric != metric_ || showCount != showCount_;
    metric_ = metric;
    showCount_ = showCount;
    // Without a companion the first call counts as a rescale, so the child is built even at the
    // initial scale of 1.
    const bool rescaled = scale != scale_ || !companion_;
    scale_ = scale;
    setToolTip(QStringLiteral("Show ") + companionName + QStringLiteral(" and the word counter (drag to move)"));
    setAccessibleName(QStringLiteral("Show companion and word counter, ") +
                      QString::asprintf("%lld", static_cast<long long>(metric.v)) + QStringLiteral(" words"));
    // The companion takes its size in its constructor's options, so a new scale replaces it. A
    // pointer got from companion() earlier dangles after this.
    if (rescaled) {
        delete companion_;
        CompanionView::Options options;
        options.size = std::max(1, int(std::lround(companionSide * scale)));
        companion_ = new CompanionView(options, this);
        companion_->setStore(&store_);
        // Clicks on the companion fall through to the pill, which is the button.
        companion_->setAttribute(Qt::WA_TransparentForMouseEvents);
        companion_->setMask(QRegion(companion_->rect(), QRegion::Ellipse));
        companion_->show();
    }
    const QSize size = sizeHint();
    if (this->size() != size)
        resize(size);
    shadow_->setCornerRadius(size.height() / 2.0);
    shadow_->setBlurRadius(6 * scale);
    shadow_->setOffset(QPointF(0, 3 * scale));
    placeCompanion();
    // The tooltip, accessible name and shadow are already up to date here; only the layout notice
    // and the repaint are spared.
    if (!changed && !rescaled)
        return;
    updateGeometry();
    update();
}

QSizeF WDockPill::points() const
{
    // With the count hidden the width is 5 + 30 + 8, then the chevron and 12 after it, rounded up;
    // the height is 30 + 2 * 5 = 40.
    qreal width = leading + companionSide + gap;
    qreal height = companionSide;
    if (showCount_) {
        width += QFontMetricsF(valueFont()).horizontalAdvance(fmt(metric_.v)) +
                 QFontMetricsF(goalFont()).horizontalAdvance(goalRun(metric_)) + gap;
        height = std::max(height, QFontMetricsF(valueFont()).height());
    }
    width += SymbolIcon::sideForFontSize(chevronFont) + trailing;
    return {std::ceil(width), height + 2 * padY};
}

QSize WDockPill::sizeHint() const
{
    const QSizeF p = points();
    return QSize(int(std::ceil(p.width() * scale_)), int(std::ceil(p.height() * scale_)));
}

void WDockPill::placeCompanion()
{
    if (!companion_)
        return;
    // Centred in the height: 5 points from the top while the pill is 40 high, more if the count's
    // font makes it taller.
    const qreal top = (points().height() - companionSide) / 2;
    companion_->move(int(std::lround(leading * scale_)), int(std::lround(top * scale_)));
}

QString WDockPill::look() const
{
    const Theme &t = ThemeContext::current();
    // A hidden count is left out, so a new metric then costs only a copy of the picture. The
    // colours are in the key because a change of theme must draw the capsule again.
    QStringList parts{showCount_ ? countText(metric_) : QString(), QString::number(scale_)};
    for (const QColor &color : {t.panel, t.line, t.ink, t.muted})
        parts << QString::number(color.rgba());
    return parts.join(QLatin1Char(' '));
}

void WDockPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    picture_.draw(p, size(), look(), {}, [this](QPainter &q) { paintCapsule(q); });
}

void WDockPill::paintCapsule(QPainter &p) const
{
    const Theme &t = ThemeContext::current();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale_, scale_);
    const QSizeF size = points();
    // The inset keeps the whole 1-point outline inside the widget.
    const QRectF capsule = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    // The material under the capsule cannot be drawn here: the panel alone shows.
    p.fillPath(shape, withOpacity(t.panel, 0.6));
    p.strokePath(shape, QPen(t.line, 1));
    // Starts at 5 + 30 + 8 = 43, past the room left for the companion, which paints itself.
    qreal x = leading + companionSide + gap;
    if (showCount_) {
        const QFontMetricsF value(valueFont());
        // The value's line is centred and its baseline serves the goal too, so the two font sizes
        // stand on one line.
        const qreal baseline = (size.height() - value.height()) / 2 + value.ascent();
        const QString count = fmt(metric_.v);
        p.setFont(valueFont());
        p.setPen(t.ink);
        p.drawText(QPointF(x, baseline), count);
        x += value.horizontalAdvance(count);
        p.setFont(goalFont());
        p.setPen(t.muted);
        p.drawText(QPointF(x, baseline), goalRun(metric_));
        x += QFontMetricsF(goalFont()).horizontalAdvance(goalRun(metric_)) + gap;
    }
    const qreal side = SymbolIcon::sideForFontSize(chevronFont);
    SymbolIcon::paint(p, QRectF(x, (size.height() - side) / 2, side, side), QStringLiteral("chevron.up"), t.muted,
                      QFont::Bold);
}

} // namespace ink

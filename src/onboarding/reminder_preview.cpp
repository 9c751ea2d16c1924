/*
 * Paints a mock lock screen with a clock and a notification banner whose height follows the
 * wrapped body text. The setters store the strings and ask for a repaint; a new body also makes
 * the layout ask for the height again. The entrance animation writes its progress into in_, which
 * paintEvent turns into the banner's offset and opacity. The sizing functions and the painting
 * share bannerRect and bodyRect, so what is measured is also what is drawn.
 */
#include "onboarding/reminder_preview.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "onboarding/writing_reminders.h"

namespace ink {

namespace {

constexpr qreal inset = 14;     // the banner inside the screen
constexpr qreal padding = 13;   // the banner's own padding
constexpr qreal iconSide = 38;
constexpr qreal iconGap = 11;
constexpr qreal titleGap = 2;
constexpr int entranceDelayMs = 500;

QFont systemFont(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QColor black(qreal opacity)
{
    return QColor::fromRgbF(0, 0, 0, float(opacity));
}

} // namespace

ReminderPreview::ReminderPreview(QWidget *parent)
    : QWidget(parent), icon_(QStringLiteral(":/AppIcon/inkvale.svg"))
{
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // sizePolicy() returns a copy, so the height-for-width flag takes effect only once the changed
    // copy is set again.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A spring of response 0.5 s and damping 0.7 overshoots a little and settles.
    entrance_.setStartValue(0.0);
    entrance_.setEndValue(1.0);
    entrance_.setDuration(500);
    // OutBack runs about a tenth past its end value before it returns, so in_ may be above 1 for a
    // few frames.
    entrance_.setEasingCurve(QEasingCurve::OutBack);
    connect(&entrance_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        in_ = value.toReal();
        update();
    });
}

void ReminderPreview::setClock(const QString &clock)
{
    clock_ = clock;
    refreshAccessibleName();
    update();
}

void ReminderPreview::setBody(const QString &body)
{
    body_ = body;
    refreshAccessibleName();
    // The body sets the banner's height, so the layout has to ask heightForWidth again. The clock
    // has no part in the height and needs only a repaint.
    updateGeometry();
    update();
}

void ReminderPreview::refreshAccessibleName()
{
    setAccessibleName(QStringLiteral("Example reminder: ") + WritingReminders::title() + QStringLiteral(". ") + body_);
}

void ReminderPreview::enter(bool reduceMotion)
{
    if (reduceMotion) {
        entrance_.stop();
        in_ = 1;
        update();
        return;
    }
    // With in_ at 0 paintEvent stops after the clock, so the screen stands without a banner during
    // the delay. Passing this as the timer's context drops the call if the widget is destroyed
    // first.
    in_ = 0;
    QTimer::singleShot(entranceDelayMs, this, [this] { entrance_.start(); });
}

QRectF ReminderPreview::bannerRect(qreal width) const
{
    // What the margins, the icon and its gap leave for text: at a width of 440 that is 440 - 28 -
    // 26 - 38 - 11 = 337.
    const qreal textWidth = width - 2 * inset - 2 * padding - iconSide - iconGap;
    const QFontMetricsF title(systemFont(15, QFont::DemiBold));
    const QFontMetricsF body(systemFont(14));
    // The height of 10000 only gives the wrapped text room to be measured in full. The lower bound
    // of 1 keeps the measuring width positive when the widget is narrower than its fixed parts,
    // 103 in all.
    const qreal bodyHeight =
        body.boundingRect(QRectF(0, 0, std::max<qreal>(textWidth, 1), 10000), Qt::TextWordWrap, body_).height();
    const qreal content = std::max(iconSide, title.height() + titleGap + bodyHeight);
    return QRectF(inset, inset, width - 2 * inset, content + 2 * padding);
}

QRectF ReminderPreview::bodyRect(const QRectF &banner) const
{
    const qreal left = banner.left() + padding + iconSide + iconGap;
    // The title height and gap must match those in bannerRect, or the body would no longer fit the
    // height measured for it.
    const qreal top = banner.top() + padding + QFontMetricsF(systemFont(15, QFont::DemiBold)).height() + titleGap;
    return QRectF(left, top, banner.right() - padding - left, banner.bottom() - padding - top);
}

int ReminderPreview::heightForWidth(int width) const
{
    // A short body leaves the height at the screen's 190; a long one grows the widget down to the
    // banner's bottom edge. Rounding up keeps a fraction of a pixel from being cut off.
    return int(std::ceil(std::max<qreal>(screenHeight, bannerRect(width).bottom())));
}

QSize ReminderPreview::sizeHint() const
{
    return {maxWidth, heightForWidth(maxWidth)};
}

void ReminderPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF screen(0, 0, width(), screenHeight);
    QPainterPath screenShape;
    screenShape.addRoundedRect(screen, 28, 28);
    QLinearGradient night(screen.topLeft(), screen.bottomLeft());
    night.setColorAt(0, QColor(QStringLiteral("#3b2a2a")));
    night.setColorAt(1, QColor(QStringLiteral("#1a1418")));
    p.fillPath(screenShape, night);
    p.setFont(systemFont(54, QFont::Thin));
    p.setPen(QColor::fromRgbF(1, 1, 1, 0.85f));
    p.drawText(screen.adjusted(0, 0, 0, -18), Qt::AlignHCenter | Qt::AlignBottom, clock_);

    if (in_ <= 0)
        return;
    p.save();
    // Opacity is held to 0..1 while the offset below uses the raw value. At 0 the banner is 30
    // above its place, at 0.5 it is 15 above, and at an overshoot of 1.1 it sits 3 below.
    p.setOpacity(std::clamp(in_, 0.0, 1.0));
    p.translate(0, -bannerDrop * (1 - in_));
    const QRectF banner = bannerRect(width());
    // A soft shadow, 6 down, built from widening faint layers.
    for (int ring = 12; ring > 0; ring -= 2) {
        QPainterPath layer;
        layer.addRoundedRect(banner.translated(0, 6).adjusted(-ring / 2.0, -ring / 2.0, ring / 2.0, ring / 2.0),
                             20 + ring / 2.0, 20 + ring / 2.0);
        // Six layers, for rings 12 down to 2, each take a sixth of the strength, so the shadow
        // nears 0.25 where all overlap and fades out towards 6 beyond the edge.
        p.fillPath(layer, black(0.25 / 6));
    }
    QPainterPath card;
    card.addRoundedRect(banner, 20, 20);
    p.fillPath(card, QColor::fromRgbF(1, 1, 1, 0.92f));

    const QRectF icon(banner.left() + padding, banner.top() + padding, iconSide, iconSide);
    // The inner save and restore confine the rounded clip to the icon; the text after it would
    // otherwise be cut away.
    p.save();
    QPainterPath iconClip;
    iconClip.addRoundedRect(icon, 9, 9);
    p.setClipPath(iconClip);
    icon_.render(&p, icon);
    p.restore();

    const QRectF body = bodyRect(banner);
    const QFont titleFont = systemFont(15, QFont::DemiBold);
    const QRectF titleRow(body.left(), banner.top() + padding, body.width(), QFontMetricsF(titleFont).height());
    p.setFont(systemFont(12));
    p.setPen(black(0.6));
    p.drawText(titleRow, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("now"));
    // Room kept free for "now" plus a gap of 8, so a long title is elided before it reaches that
    // word.
    const qreal nowWidth = QFontMetricsF(systemFont(12)).horizontalAdvance(QStringLiteral("now")) + 8;
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(titleRow.adjusted(0, 0, -nowWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(titleFont).elidedText(WritingReminders::title(), Qt::ElideRight, titleRow.width() - nowWidth));
    p.setFont(systemFont(14));
    p.setPen(black(0.85));
    p.drawText(body, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, body_);
    p.restore();
}

} // namespace ink

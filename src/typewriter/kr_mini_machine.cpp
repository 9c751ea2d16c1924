/*
 * Paints a small preview of a machine from its catalogue record. The setters store the model or
 * finish and ask for a repaint; `paintEvent` then looks up the colours, silhouette and caps
 * afresh, so nothing derived can go stale. The geometry helpers are static and work in slot
 * coordinates, with the origin at the top left.
 */
#include "typewriter/kr_mini_machine.h"

#include <QPainter>

#include "theme/color_from_hex.h"
#include "typewriter/kr_body_shape.h"

namespace ink {

namespace {
constexpr double capSize = 11;
constexpr double capGap = 5;
constexpr double capLift = 7;
const QColor pinstripeGold(214, 178, 90, 179);  // 70% opacity
}  // namespace

KRMiniMachine::KRMiniMachine(KRModel model, QString finish, QWidget *parent)
    : QWidget(parent), model_(std::move(model)), finish_(std::move(finish))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(slotHeight));
}

void KRMiniMachine::setModel(const KRModel &model)
{
    model_ = model;
    update();
}

void KRMiniMachine::setFinish(const QString &finish)
{
    finish_ = finish;
    update();
}

KRMiniMachine::Silhouette KRMiniMachine::silhouetteFor(const QString &body)
{
    if (body == QLatin1String("upright"))
        return {58, 1, 6, 14};
    if (body == QLatin1String("compact"))
        return {40, 0.82, 10, 16};
    if (body == QLatin1String("flat"))
        return {26, 1, 12, 12};
    if (body == QLatin1String("hood"))
        return {50, 1, 26, 14};
    if (body == QLatin1String("boxy"))
        return {44, 1, 4, 4};
    if (body == QLatin1String("plastic"))
        return {44, 1, 22, 22};
    if (body == QLatin1String("electric") || body == QLatin1String("electronic"))
        return {50, 1, 8, 8};
    // Also the answer for "portable", which has no test of its own.
    return {44, 1, 10, 16};
}

QRectF KRMiniMachine::silhouetteRect(double width, const QString &body)
{
    const Silhouette s = silhouetteFor(body);
    const double w = std::max(0.0, width) * s.fraction;
    // The casing is centred and stands on the slot's bottom edge. A "compact" body in a slot 100
    // wide is 82 wide, from x 9 and y 18 down to 58. A negative width counts as zero.
    return {(width - w) / 2, slotHeight - s.height, w, s.height};
}

QList<QRectF> KRMiniMachine::keyRects(const QRectF &silhouette)
{
    // Four caps and three gaps make 59. In a silhouette centred at 60 the caps start at 30.5,
    // 46.5, 62.5 and 78.5, and with its bottom at 58 their top is 40.
    const double rowWidth = 4 * capSize + 3 * capGap;
    const double left = silhouette.center().x() - rowWidth / 2;
    const double top = silhouette.bottom() - capLift - capSize;
    QList<QRectF> caps;
    for (int i = 0; i < 4; ++i)
        caps.append(QRectF(left + i * (capSize + capGap), top, capSize, capSize));
    return caps;
}

bool KRMiniMachine::pinstriped(const QString &body)
{
    return body == QLatin1String("upright");
}

QSize KRMiniMachine::sizeHint() const
{
    return {120, int(slotHeight)};
}

QSize KRMiniMachine::minimumSizeHint() const
{
    return {64, int(slotHeight)};
}

void KRMiniMachine::paintEvent(QPaintEvent *)
{
    const KRColors colors = model_.colors.with(finish_);
    const Silhouette s = silhouetteFor(model_.body);
    const QRectF body = silhouetteRect(width(), model_.body);
    const KRBodyShape shape{s.top, s.bottom};

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The fill goes first, or it would cover the pinstripe. The stripe's path is inset by 1
    // because a pen 2 wide reaches 1 to either side, which keeps the stroke inside the casing's
    // edge.
    p.fillPath(shape.path(body), colors.bodyGradient().in(body));
    if (pinstriped(model_.body))
        p.strokePath(shape.insetBy(1).path(body), QPen(pinstripeGold, 2));

    // This brush and pen serve the caps alone; `fillPath` and `strokePath` above are handed their
    // own.
    p.setBrush(colorFromHex(colors.face));
    p.setPen(QPen(colorFromHex(colors.rim), 1.5));
    for (const QRectF &cap : keyRects(body))
        p.drawEllipse(cap);
}

}  // namespace ink

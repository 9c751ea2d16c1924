#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPainterPath>
#include <QRectF>

namespace ink {

// Shapes and fills the companion screens share.
namespace RewardsPaint {

// A rounded rectangle whose corner radius is half its shorter side.
QPainterPath capsule(const QRectF &rect);
// The look's gradient stops spread evenly from the left edge to the right.
QLinearGradient gradAcross(const QRectF &rect, const QList<QColor> &stops);

} // namespace RewardsPaint

} // namespace ink

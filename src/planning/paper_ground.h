#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QSize>
#include <optional>

namespace ink {

// A sheet of paper with its shadow, as a picture kept per size and look: a
// page repaints its cards and boxes at every change, and a blurred shadow
// and antialiased corners cost many times the copy of a picture.
namespace PaperGround {

// The ground of a widget of `size` whose sheet lies `reach` inside its edges
// (the shadow drawn in that margin); a `strip` colour runs along the sheet's
// leading edge, square inside and following its rounded corners outside.
QImage image(const QSize &size, const QMargins &reach, qreal cornerRadius, const std::optional<QColor> &strip,
             qreal pixelRatio);

} // namespace PaperGround

} // namespace ink

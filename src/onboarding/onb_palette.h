#pragma once

#include <QColor>
#include <QFont>

#include "theme/brand.h"

class QWidget;

namespace ink {

// The colour pairs of the first-run pages, the dark one chosen by Brand::dark.
namespace OnbPalette {

QColor heading(Brand brand);
QColor secondary(Brand brand);
QColor card(Brand brand);
QColor tile(Brand brand);
QColor hairline(Brand brand);
QColor accent(Brand brand);
QColor warm(Brand brand);
QColor success(Brand brand);
QColor bubble(Brand brand);

} // namespace OnbPalette

// A card of the first-run pages over `widget`: its card colour in a rounded
// rectangle with a hairline edge.
void paintBrandCard(QWidget *widget, qreal radius);

// The colour `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to`;
// `t` outside 0…1 counts as the nearer end).
QColor mixColors(const QColor &from, const QColor &to, qreal t);

// A face of the first-run pages by family name, size and weight.
QFont brandFont(const QString &family, qreal size, QFont::Weight weight);
} // namespace ink

#pragma once

#include <QFont>
#include <QString>

namespace ink {

// The font of `family` at `size` logical pixels with the weight and slant asked
// for. A family that is not installed or registered gives the system font of
// that size, bold or regular, made italic when asked: it never fails.
QFont fontFamily(const QString &family, qreal size, bool bold, bool italic);

// The interface font at `size` logical pixels and `weight`. It names no family
// of its own: a widget given it keeps the family it inherits.
QFont systemFont(qreal size, QFont::Weight weight = QFont::Normal);

// Sets a size in logical pixels (12.5 draws as 13: the font engines round).
void setFontSize(QFont &font, qreal size);

} // namespace ink

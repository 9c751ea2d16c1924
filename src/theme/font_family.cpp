#include "theme/font_family.h"

#include <QFontDatabase>
#include <QStringList>
#include <QFontInfo>
#include <algorithm>

namespace ink {

void setFontSize(QFont &font, qreal size)
{
    // Qt's font engines round a fractional pixel size anyway.
    font.setPixelSize(std::max(1, qRound(size)));
}

QFont systemFont(qreal size, QFont::Weight weight)
{
    // Only size, weight and slant are set: the family stays the one of the
    // widget the font is given to, so it follows the interface font.
    QFont font;
    setFontSize(font, size);
    font.setWeight(weight);
    font.setItalic(false);
    return font;
}

QFont fontFamily(const QString &family, qreal size, bool bold, bool italic)
{
    if (QFontDatabase::families().contains(family)) {
        QFont font(family);
        setFontSize(font, size);
        font.setBold(bold);
        font.setItalic(italic);
        if (QFontInfo(font).family() == family)
            return font;
    }
    QFont fallback = systemFont(size, bold ? QFont::Bold : QFont::Normal);
    fallback.setItalic(italic);
    return fallback;
}

} // namespace ink

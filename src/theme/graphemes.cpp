/*
 * Splits a text at its grapheme boundaries: "e", a combining acute and "x" have boundaries at 2
 * and 3, giving two parts; an empty text gives none.
 */
#include "theme/graphemes.h"

#include <QTextBoundaryFinder>

namespace ink {

QStringList graphemes(const QString &text)
{
    QStringList parts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    for (qsizetype to = finder.toNextBoundary(); to != -1; to = finder.toNextBoundary()) {
        if (to > from)
            parts.append(text.mid(from, to - from));
        from = to;
    }
    return parts;
}

} // namespace ink

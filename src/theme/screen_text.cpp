/*
 * Turns note text and timestamps into short display strings; hashtags go before whitespace is
 * collapsed, so the gaps they leave close up as well.
 */
#include "theme/screen_text.h"

#include <QLocale>
#include <QRegularExpression>

namespace ink {

QString ScreenText::stripTags(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("#[\\p{L}\\p{N}_-]+"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression space(QStringLiteral("\\s+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    // "Buy #food milk" keeps two spaces here, which the next step makes one.
    out.remove(tag);
    out.replace(space, QStringLiteral(" "));
    return out.trimmed();
}

QString ScreenText::shortDate(const QDateTime &when)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(when.toLocalTime(), QStringLiteral("MMM d"));
}

} // namespace ink

#include "theme/font_family.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QSet>
#include <algorithm>

namespace ink {

namespace {

// Listing the fonts costs more than drawing the text that asks: the list is
// kept until fonts come or go. Covers and exports ask from other threads.
bool installed(const QString &family)
{
    static QMutex guard;
    static QSet<QString> families;
    static bool listed = false;
    static const QGuiApplication *followed = nullptr;
    const QMutexLocker lock(&guard);
    if (qGuiApp && followed != qGuiApp) {
        followed = qGuiApp;
        listed = false;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            const QMutexLocker relist(&guard);
            listed = false;
        });
    }
    if (!listed) {
        const QStringList all = QFontDatabase::families();
        families = QSet<QString>(all.cbegin(), all.cend());
        listed = true;
    }
    return families.contains(family);
}

} // namespace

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
    if (installed(family)) {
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

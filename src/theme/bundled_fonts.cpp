#include "theme/bundled_fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace ink::BundledFonts {

namespace {
void registerFolder(const QString &folder)
{
    const QStringList names = QDir(folder).entryList({"*.ttf"}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        QFontDatabase::addApplicationFont(folder + '/' + name); // a bad file is passed over
}
} // namespace

void registerAll()
{
    registerFolder(QStringLiteral(":"));
    registerFolder(QStringLiteral(":/Fonts"));
    // Georgia is not free to ship; Gelasio is drawn to its measures.
    QFont::insertSubstitution(QStringLiteral("Georgia"), QStringLiteral("Gelasio"));
}

} // namespace ink::BundledFonts

/*
 * Builds the body of the about dialog and the licence text shown in it. create() stacks a header
 * row, a sentence and a read-only text box in one widget and wraps that in a ScrSheet, while
 * licences() fills the box from files in the application's Qt resources.
 */
#include "app/about_sheet.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/updater.h"
#include "theme/font_family.h"
#include "theme/mirelo_key.h"
#include "theme/scr_sheet.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

// A file that cannot be opened gives an empty string, so its heading in licences() stays with
// nothing under it.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

QString AboutSheet::licences()
{
    QStringList parts;
    const QDir fonts(QStringLiteral(":/Fonts/licenses"));
    for (const QString &name : fonts.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        // The filter lets through only names ending in .txt, so cutting four characters leaves the
        // family: "Lora.txt" gives "Lora".
        const QString family = name.chopped(4);
        parts << QObject::tr("%1 (font)").arg(family) + QStringLiteral("\n\n") + readText(fonts.filePath(name));
    }
    parts << QObject::tr("Phosphor Icons") + QStringLiteral("\n\n") + readText(QStringLiteral(":/icons/LICENSE.txt"));
    return parts.join(QStringLiteral("\n\n\n"));
}

QWidget *AboutSheet::create()
{
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(14);

    auto *head = new QHBoxLayout;
    head->setSpacing(14);
    head->addWidget(new MireloKey(56, body));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(new WrappedText(QStringLiteral("Inkvale"),
                                     fontFamily(QStringLiteral("Special Elite"), 24, false, false), &Theme::ink, 1,
                                     body));
    auto *version = new WrappedText(QObject::tr("Version %1").arg(Updater::version()), systemFont(13), &Theme::muted,
                                    1, body);
    version->setObjectName(QStringLiteral("aboutVersion"));
    names->addWidget(version);
    // The stretch of 1 gives the names all the width the key leaves over.
    head->addLayout(names, 1);
    rows->addLayout(head);

    rows->addWidget(new WrappedText(
        QObject::tr("Inkvale comes with these fonts and icons, each under the licence that follows its name."),
        systemFont(13), &Theme::ink, 0, body));
    auto *text = new QPlainTextEdit(licences(), body);
    text->setObjectName(QStringLiteral("aboutLicences"));
    text->setReadOnly(true);
    // Tab moves the focus on to the next widget instead of staying in the text.
    text->setTabChangesFocus(true);
    text->setFont(systemFont(12));
    text->setMinimumHeight(320);
    rows->addWidget(text);

    auto *sheet = new ScrSheet(QObject::tr("About Inkvale"), body);
    sheet->setObjectName(QStringLiteral("aboutSheet"));
    sheet->setFixedWidth(560);
    // The height is capped, so a long licence text scrolls inside its box rather than growing the
    // sheet.
    sheet->setMaximumHeight(600);
    sheet->addDoneButton(QObject::tr("Done"));
    return sheet;
}

} // namespace ink

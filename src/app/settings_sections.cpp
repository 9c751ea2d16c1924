/*
 * Keeps process-wide factories through which parts of the application supply sections of the
 * settings sheet and the word counter sheet. setFactory() and setCounterSheet() fill them, and the
 * build methods look them up each time a view is made, so a factory shows only in sheets built
 * after it was registered. Without one, a bare heading or an empty sheet stands in.
 */
#include "app/settings_sections.h"

#include <QHash>
#include <QLabel>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/scr_settings_section.h"
#include "theme/scr_sheet.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

QHash<QString, SettingsSections::Factory> &factories()
{
    // Built on first use, so a factory can be registered at any point of the start-up.
    static QHash<QString, SettingsSections::Factory> table;
    return table;
}

SettingsSections::Factory &counterFactory()
{
    static SettingsSections::Factory factory;
    return factory;
}

// The heading an unframed view draws for itself, shown until the view exists.
QWidget *ownHeading(const QString &title)
{
    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(systemFont(16, QFont::DemiBold));
    ScrPaint::followTheme(heading, [heading] { ScrPaint::setTextColor(heading, ThemeContext::current().ink); });
    return heading;
}

} // namespace

const QList<SettingsSectionEntry> &SettingsSections::embedded()
{
    static const QList<SettingsSectionEntry> entries{
        {QStringLiteral("typewriter"), QObject::tr("Typewriter"), true},
        {QStringLiteral("companion"), QObject::tr("Goals & companion"), true},
        {QStringLiteral("reminder"), QObject::tr("Daily reminder"), true},
        {QStringLiteral("sync"), QObject::tr("Sync across devices"), true},
        {QStringLiteral("backups"), QObject::tr("Backups"), true},
        {QStringLiteral("coach"), QObject::tr("Roded Azora AI"), false},
    };
    return entries;
}

void SettingsSections::setFactory(const QString &key, Factory factory)
{
    // Registering a key again replaces its factory. The settings sheet asks only for the keys
    // listed in embedded().
    factories().insert(key, std::move(factory));
}

QWidget *SettingsSections::build(const SettingsSectionEntry &entry, Store &store)
{
    // A key nobody registered gives an empty function. It is tested before the call, which would
    // otherwise throw.
    const Factory factory = factories().value(entry.key);
    QWidget *content = factory ? factory(store) : nullptr;
    if (!entry.framed)
        return content ? content : ownHeading(entry.title);
    auto *section = new ScrSettingsSection(entry.title);
    if (content)
        section->addWidget(content);
    return section;
}

void SettingsSections::setCounterSheet(Factory factory)
{
    counterFactory() = std::move(factory);
}

QWidget *SettingsSections::buildCounterSheet(Store &store)
{
    if (counterFactory())
        return counterFactory()(store);
    auto *sheet = new ScrSheet(QObject::tr("Word counter"), new QWidget);
    sheet->addDoneButton(QObject::tr("Done"));
    scrSheetFrame(sheet, 520, 360);
    return sheet;
}

} // namespace ink

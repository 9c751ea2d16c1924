/*
 * Translates the icon choices to and from their stored strings, supplies the picker's texts and
 * decides which of the two pictures a choice means. fromRaw() compares against rawValue() instead
 * of keeping a table of its own, so reading and writing cannot drift apart. A new choice needs an
 * entry in all() and a case in each switch.
 */
#include "app/app_icon_choice.h"

#include <QCoreApplication>

namespace ink {

const QList<AppIconChoice> &AppIconChoices::all()
{
    // Built once on the first call and kept, so the returned reference stays valid.
    static const QList<AppIconChoice> choices{AppIconChoice::automatic, AppIconChoice::red,
                                              AppIconChoice::valentine};
    return choices;
}

QString AppIconChoices::rawValue(AppIconChoice choice)
{
    switch (choice) {
    case AppIconChoice::automatic: return QStringLiteral("automatic");
    case AppIconChoice::red: return QStringLiteral("red");
    case AppIconChoice::valentine: return QStringLiteral("valentine");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("automatic");
}

std::optional<AppIconChoice> AppIconChoices::fromRaw(const QString &raw)
{
    // A choice left out of all() could be stored but not read back.
    for (AppIconChoice choice : all()) {
        if (rawValue(choice) == raw)
            return choice;
    }
    return std::nullopt;
}

AppIconChoice AppIconChoices::fromStored(const QString &stored)
{
    return fromRaw(stored).value_or(AppIconChoice::automatic);
}

QString AppIconChoices::title(AppIconChoice choice)
{
    switch (choice) {
    case AppIconChoice::automatic: return QCoreApplication::translate("AppIconChoice", "Automatic");
    case AppIconChoice::red: return QCoreApplication::translate("AppIconChoice", "Typewriter Red");
    case AppIconChoice::valentine: return QCoreApplication::translate("AppIconChoice", "Valentine Red");
    }
    return {};
}

QString AppIconChoices::subtitle(AppIconChoice choice)
{
    switch (choice) {
    case AppIconChoice::automatic:
        return QCoreApplication::translate("AppIconChoice", "Typewriter Red in light mode, Valentine in dark mode");
    case AppIconChoice::red: return QCoreApplication::translate("AppIconChoice", "Red with a white key");
    case AppIconChoice::valentine: return QCoreApplication::translate("AppIconChoice", "Red with a black key");
    }
    return {};
}

bool AppIconChoices::showsValentine(AppIconChoice choice, bool dark)
{
    // Automatic gives false in light mode and true in dark mode; red gives false in both.
    return choice == AppIconChoice::valentine || (choice == AppIconChoice::automatic && dark);
}

} // namespace ink

#pragma once

#include <QIcon>
#include <QObject>
#include <optional>

#include "app/app_icon_choice.h"

namespace ink {

// Keeps the writer's app icon choice on this machine (not in the library)
// and sets the application's icon from it and the system's appearance.
class AppIconManager : public QObject
{
    Q_OBJECT
public:
    static AppIconManager &shared();
    static QString settingsKey() { return QStringLiteral("appIconChoice"); }

    AppIconChoice choice() const { return choice_; }
    // Stores the choice and applies it, also when it is the current one.
    void setChoice(AppIconChoice choice);
    // Sets the application's icon; does nothing before the application exists.
    void apply();
    // Whether the last apply showed the valentine icon; none before the first.
    std::optional<bool> appliedValentine() const { return appliedValentine_; }

    static QString iconPath(bool valentine);
    // The icon's square without its margin, for previews filling a tile.
    static QPixmap preview(bool valentine, const QSize &size, qreal pixelRatio);

    // Reads the stored choice again, as a fresh start would.
    void reloadForTesting();

signals:
    void choiceChanged(ink::AppIconChoice choice);

private:
    AppIconManager();

    AppIconChoice choice_ = AppIconChoice::automatic;
    std::optional<bool> appliedValentine_;
};

} // namespace ink

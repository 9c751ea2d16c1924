#pragma once

#include <QWidget>
#include <optional>

#include "companion/achievements.h"
#include "model/settings.h"

namespace ink {

class Store;

// Every achievement as a tile: what it asks, how far the writer has come,
// when it was unlocked and the prize it brings. It only reads.
class AchievementsGrid : public QWidget
{
    Q_OBJECT
public:
    // What one tile shows.
    struct Tile {
        QString name;
        QString desc;
        double frac = 0;
        QString status;
        bool unlocked = false;

        bool operator==(const Tile &) const = default;
    };
    static Tile tile(const Achievement &achievement, const GStats &stats, const Settings &settings);
    // The day of an unlock time in the user's locale, as "Mar 5, 2026" reads
    // in English; none for a time outside the years 1 to 9999.
    static std::optional<QString> unlockDate(qint64 ms);
    // How many achievements the settings have unlocked.
    static qint64 unlockedCount(const Settings &settings);

    explicit AchievementsGrid(Store &store, QWidget *parent = nullptr);

    void refresh();
    QList<Tile> tiles() const;

private:
    Store &store_;
    QList<QWidget *> tiles_;
};

} // namespace ink

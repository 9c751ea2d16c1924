#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "model/settings.h"

namespace ink {

class Store;

// The prizes of one kind as tiles: accessories, typewriter finishes or
// papers. An owned tile puts its prize to use when clicked.
class PrizeSection : public QWidget
{
    Q_OBJECT
public:
    struct Item {
        QString id, name;
    };
    // The items of a type, in order; accessories begin with none.
    static QList<Item> items(const QString &type);

    // What one tile says.
    struct Tile {
        bool owned = false;
        bool equipped = false;
        QString status;
        QString help;
    };
    static Tile tile(const QString &type, const QString &id, const Settings &settings);
    // The stage a hat preview shows the active companion at: grown enough to wear it.
    static std::optional<qint64> previewStage(const Pet &pet);

    PrizeSection(Store &store, const QString &type, const QString &title, QWidget *parent = nullptr);

    void refresh();
    static void equip(Store &store, const QString &type, const QString &id);
    QList<QWidget *> tiles() const { return tiles_; }

private:
    Store &store_;
    QString type_;
    QList<QWidget *> tiles_;
    std::optional<Pet> previewed_; // the pet the hat previews show
};

} // namespace ink

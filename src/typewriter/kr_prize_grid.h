#pragma once

#include <QList>
#include <QWidget>

namespace ink {

class KRSwatch;
class ScrollStrip;
class Store;

// Every machine finish and paper as a tile in two strips that scroll
// sideways: owned ones are equipped with a click, the rest show what wins
// them. Drawn anew from the store whenever the settings or the achievements
// change.
class KRPrizeGrid : public QWidget
{
    Q_OBJECT
public:
    explicit KRPrizeGrid(Store &store, QWidget *parent = nullptr);

    void refresh();
    const QList<KRSwatch *> &finishTiles() const { return finishTiles_; }
    const QList<KRSwatch *> &paperTiles() const { return paperTiles_; }

private:
    static ScrollStrip *strip();
    // The last control before the grid that Tab reaches; none while the grid
    // stands alone.
    QWidget *controlBefore() const;
    void fill();

    Store &store_;
    ScrollStrip *finishStrip_;
    ScrollStrip *paperStrip_;
    QList<KRSwatch *> finishTiles_;
    QList<KRSwatch *> paperTiles_;
};

} // namespace ink

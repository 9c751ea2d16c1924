#pragma once

#include <QWidget>
#include <functional>

#include "model/cat_state.h"

class QPushButton;

namespace ink {

class CatLookRows;
class Eyebrow;
class RebuildSlot;
class Store;

// The cat's block on the companion card: its coat and eyes, the tricks it
// has shown, and once grown a button to pet it. Empty without a cat state.
class CatPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CatPanel(Store &store, QWidget *parent = nullptr);

    void refresh();
    QPushButton *petButton() const;
    // Stores the cat changed by `change`; nothing without a cat state.
    static void set(Store &store, const std::function<void(CatState &)> &change);
    // How many of the known tricks the cat has shown.
    static qint64 tricksSeen(const CatState &cat);
    // The cat answers, purring; nothing is stored.
    static void pet();

private:
    Store &store_;
    QWidget *body_; // hidden while the pet has no state of this kind
    CatLookRows *look_;
    Eyebrow *tricksHead_;
    RebuildSlot *tricks_;
    RebuildSlot *petting_;
};

} // namespace ink

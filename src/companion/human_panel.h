#pragma once

#include <QWidget>

namespace ink {

class Eyebrow;
class PartnerRows;
class PersonLookRows;
class RebuildSlot;
class Store;

// The human family's block on the companion card: the person's look, whom
// they fall for, and the album of past generations. Empty without a human state.
class HumanPanel : public QWidget
{
    Q_OBJECT
public:
    explicit HumanPanel(Store &store, QWidget *parent = nullptr);

    void refresh();

private:
    Store &store_;
    QWidget *body_; // hidden while the pet has no state of this kind
    Eyebrow *lookHead_;
    PersonLookRows *look_;
    PartnerRows *partner_;
    RebuildSlot *album_;
};

} // namespace ink

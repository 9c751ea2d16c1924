#pragma once

#include <QWidget>

namespace ink {

class Store;

// The page of a novel without chapters: "There's nothing to write in yet."
// and "Add a chapter" inside a dashed rounded outline, at most 420 wide.
class EmptyPageCard : public QWidget
{
    Q_OBJECT
public:
    explicit EmptyPageCard(Store &store, QWidget *parent = nullptr);

    QWidget *card() const { return card_; }

    static constexpr int maxWidth = 420;

private:
    QWidget *card_;
};

} // namespace ink

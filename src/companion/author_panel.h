#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "companion/pet_info_details.h"
#include "model/author_state.h"

class QLabel;

namespace ink {

class PersonLookRows;
class RebuildSlot;
class Store;

// The author's block on the companion card: the career ladder, where the
// author stands and what comes next, and the author's look. Empty without an
// author state.
class AuthorPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AuthorPanel(Store &store, QWidget *parent = nullptr);

    void refresh();
    // Stores the author's look changed by `change`; nothing without an author state.
    static void set(Store &store, const std::function<void(Person &)> &change);
    // The line under the ladder, its next title emphasised.
    static QList<LifeRun> careerLine(const AuthorState &author);

private:
    Store &store_;
    QWidget *body_; // hidden while the pet has no state of this kind
    RebuildSlot *ladder_;
    QLabel *line_;
    PersonLookRows *look_;
};

} // namespace ink

#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "model/idea.h"

namespace ink {

class IdeaCard;
class IdeaSlot;
class ScrMasonry;
class Store;

// The notebook's ideas as cards in masonry columns, built only near what can
// be seen. Every listed idea has its place in the columns, measured from its
// text (and kept until the text or the column width changes), but only the
// places within reach of the scrolled view hold a card; the rest are empty
// until scrolled to. A card that leaves stays a while, hidden, in case its
// idea comes back.
class IdeaCardList : public QWidget
{
    Q_OBJECT
public:
    explicit IdeaCardList(Store &store, QWidget *parent = nullptr);
    ~IdeaCardList() override;

    // `all` the novel's ideas, `listed` the ones to show, in order.
    void setIdeas(const QList<Idea> &all, const QList<Idea> &listed);
    // Puts cards in the places within reach of the view and takes them out of the others.
    void placeCards();

    // The cards shown, in the listed order.
    QList<IdeaCard *> cards() const;
    // The shown card of an idea, or null when it is not listed or out of reach.
    IdeaCard *card(const QString &ideaId) const;
    // The place of a listed idea in this widget, card or not; empty when not listed.
    QRect placeOf(const QString &ideaId) const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void placeSoon();
    void takeAllPlaces();
    QRect reachableRect() const;
    IdeaCard *takeCard(IdeaSlot *slot);
    void putAway(IdeaSlot *slot);
    void dropCard(IdeaCard *card);
    void chainFocus(const QList<IdeaCard *> &shown);

    Store &store_;
    ScrMasonry *masonry_;
    QHash<QString, IdeaSlot *> slots_; // by idea id, listed or not
    QList<IdeaSlot *> listed_;
    QHash<QString, IdeaCard *> waiting_; // hidden cards, by idea id
    QList<QString> waitingOrder_;        // oldest first
    QList<IdeaCard *> shown_;
    bool placementDue_ = false; // placeSoon asked, and the cards are not placed yet
};

} // namespace ink

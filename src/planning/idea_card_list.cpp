#include "planning/idea_card_list.h"

#include <QApplication>
#include <QEvent>
#include <QSet>

#include "planning/idea_card.h"
#include "theme/heights_by_width.h"
#include "theme/retire_widget.h"
#include "theme/keyboard_panes.h"
#include "theme/scr_armed_icon.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_masonry.h"

namespace ink {

namespace {

constexpr qreal minColumn = 250;
constexpr qreal spacing = 16;
// How far past the view, above and below, cards are built ahead of scrolling.
constexpr int reach = 400;
// How many hidden cards wait for their idea to be shown again.
constexpr qsizetype waitingLimit = 64;

// Asks the list to place its cards after the layout passes already asked for.
const QEvent::Type placeEvent = QEvent::Type(QEvent::registerEventType());

bool holdsFocus(const QWidget *card)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && card->isAncestorOf(focus);
}

} // namespace

// The place of one idea in the masonry: a height measured from the idea's
// text for each column width asked, and the card shown there, if any.
class IdeaSlot : public QLayoutItem
{
public:
    explicit IdeaSlot(const Idea &idea) : idea_(idea) {}

    const Idea &idea() const { return idea_; }

    // Whether the new idea takes another height at a width asked before.
    bool setIdea(const Idea &idea)
    {
        const bool retexted = idea.text != idea_.text;
        idea_ = idea;
        if (card_)
            card_->setIdea(idea);
        if (!retexted)
            return false;
        // Most keystrokes leave the card as tall as it was, and then the
        // columns need no new arrangement.
        return measured_.remeasure([this](int width) { return IdeaCard::heightFor(idea_.text, width); });
    }

    IdeaCard *card() const { return card_; }
    void setCard(IdeaCard *card)
    {
        card_ = card;
        if (card_)
            card_->setGeometry(frame_);
    }

    QSize sizeHint() const override { return {int(minColumn), heightForWidth(int(minColumn))}; }
    QSize minimumSize() const override { return {0, 0}; }
    QSize maximumSize() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool isEmpty() const override { return false; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The column's width, the one it takes while a scroll bar comes or
        // goes, and the size hint's are asked again and again.
        if (const std::optional<int> known = measured_.find(width))
            return *known;
        const int height = IdeaCard::heightFor(idea_.text, width);
        measured_.keep(width, height);
        return height;
    }
    QRect geometry() const override { return frame_; }
    void setGeometry(const QRect &rect) override
    {
        frame_ = rect;
        if (card_)
            card_->setGeometry(rect);
    }

private:
    Idea idea_;
    IdeaCard *card_ = nullptr;
    QRect frame_;
    mutable HeightsByWidth measured_;
};

IdeaCardList::IdeaCardList(Store &store, QWidget *parent)
    : QWidget(parent), store_(store), masonry_(new ScrMasonry(minColumn, spacing))
{
    KeyboardPanes::mark(this);
    // The masonry is not this widget's layout: Qt would have every card that
    // changes its size throw away the whole arrangement, whether its place
    // changed or not. This widget places the places itself.
    masonry_->setOutsets(IdeaCard::outsets);
    // The papers line up with the page's other content; their shadows reach into the margins.
    masonry_->setContentsMargins(IdeaCard::outsets);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

IdeaCardList::~IdeaCardList()
{
    // The places belong to this list; the masonry only arranges them.
    takeAllPlaces();
    qDeleteAll(slots_);
    delete masonry_;
}

void IdeaCardList::setIdeas(const QList<Idea> &all, const QList<Idea> &listed)
{
    bool reshaped = false;
    QList<IdeaSlot *> order;
    order.reserve(listed.size());
    for (const Idea &idea : listed) {
        IdeaSlot *&slot = slots_[idea.id];
        if (slot) {
            reshaped |= slot->setIdea(idea);
        } else {
            slot = new IdeaSlot(idea);
            reshaped = true;
        }
        order.append(slot);
    }
    if (order != listed_) {
        const QSet<IdeaSlot *> staying(order.cbegin(), order.cend());
        for (IdeaSlot *slot : std::as_const(listed_)) {
            if (!staying.contains(slot) && slot->card())
                putAway(slot);
        }
        takeAllPlaces();
        for (IdeaSlot *slot : std::as_const(order))
            masonry_->addItem(slot);
        listed_ = order;
        reshaped = true;
    }

    // Ideas that are gone take their place and any waiting card with them
    // (a listed idea is never gone, so its place is out of the masonry).
    QSet<QString> kept;
    for (const Idea &idea : all)
        kept.insert(idea.id);
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (kept.contains(it.key())) {
            ++it;
            continue;
        }
        if (IdeaCard *card = waiting_.take(it.key())) {
            waitingOrder_.removeOne(it.key());
            dropCard(card);
        }
        delete *it;
        it = slots_.erase(it);
    }

    if (reshaped) {
        masonry_->invalidate();
        masonry_->setGeometry(rect());
        updateGeometry();
    }
    placeSoon();
}

void IdeaCardList::placeSoon()
{
    // A new list mostly comes with a new size: the page lays out its
    // column, its scroll bar comes or goes and the column takes another
    // width, a pass or two later. Cards placed at each of these would be
    // shown, laid out and put away for nothing; they are placed once, when
    // the passes already asked for are done. The paint comes after them
    // (it is posted at a lower priority).
    if (placementDue_)
        return;
    placementDue_ = true;
    QCoreApplication::postEvent(this, new QEvent(placeEvent));
}

void IdeaCardList::takeAllPlaces()
{
    while (masonry_->takeAt(masonry_->count() - 1)) {
    }
}

QRect IdeaCardList::reachableRect() const
{
    if (!isVisible())
        return {};
    // What of this widget its ancestors leave showing, and a margin around it.
    QRect seen = rect();
    QPoint offset;
    for (const QWidget *w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        seen &= w->parentWidget()->rect().translated(-offset);
    }
    if (seen.isEmpty())
        return {};
    return seen.adjusted(0, -reach, 0, reach);
}

void IdeaCardList::placeCards()
{
    placementDue_ = false;
    const QRect reachable = reachableRect();
    QList<IdeaCard *> shown;
    for (IdeaSlot *slot : std::as_const(listed_)) {
        IdeaCard *card = slot->card();
        // The card being typed in stays, however far it is scrolled.
        if (reachable.intersects(slot->geometry()) || (card && holdsFocus(card)))
            shown.append(card ? card : takeCard(slot));
        else if (card)
            putAway(slot);
    }
    if (shown != shown_) {
        chainFocus(shown);
        shown_ = shown;
    }
}

IdeaCard *IdeaCardList::takeCard(IdeaSlot *slot)
{
    const QString &id = slot->idea().id;
    IdeaCard *card = waiting_.take(id);
    if (card) {
        waitingOrder_.removeOne(id);
        card->setIdea(slot->idea());
    } else {
        card = new IdeaCard(store_, slot->idea(), this);
    }
    slot->setCard(card);
    card->show();
    return card;
}

void IdeaCardList::putAway(IdeaSlot *slot)
{
    IdeaCard *card = slot->card();
    slot->setCard(nullptr);
    card->hide();
    const QString &id = slot->idea().id;
    waiting_.insert(id, card);
    waitingOrder_.append(id);
    if (waitingOrder_.size() > waitingLimit)
        dropCard(waiting_.take(waitingOrder_.takeFirst()));
}

void IdeaCardList::dropCard(IdeaCard *card)
{
    retireWidget(card);
}

void IdeaCardList::chainFocus(const QList<IdeaCard *> &shown)
{
    // Cards are built as they are scrolled to; Tab still reads them in the listed order.
    QWidget *previous = nullptr;
    for (IdeaCard *card : shown) {
        QWidget *const focusable[] = {card->textEdit(), card->pinButton(), card->sceneButton(), card->deleteButton()};
        for (QWidget *next : focusable) {
            if (previous)
                QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
}

QList<IdeaCard *> IdeaCardList::cards() const
{
    return shown_;
}

IdeaCard *IdeaCardList::card(const QString &ideaId) const
{
    const IdeaSlot *slot = slots_.value(ideaId);
    return slot ? slot->card() : nullptr;
}

QRect IdeaCardList::placeOf(const QString &ideaId) const
{
    IdeaSlot *slot = slots_.value(ideaId);
    return slot && listed_.contains(slot) ? slot->geometry() : QRect();
}

bool IdeaCardList::hasHeightForWidth() const
{
    return true;
}

int IdeaCardList::heightForWidth(int width) const
{
    return masonry_->heightForWidth(width);
}

QSize IdeaCardList::sizeHint() const
{
    return masonry_->sizeHint();
}

QSize IdeaCardList::minimumSizeHint() const
{
    return masonry_->minimumSize();
}

bool IdeaCardList::event(QEvent *event)
{
    if (event->type() == placeEvent) {
        if (placementDue_)
            placeCards();
        return true;
    }
    const bool done = QWidget::event(event);
    // A card that changed its size asks for a layout: its place is the
    // measure of its text, so only what is shown may change.
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) && !placementDue_)
        placeCards();
    return done;
}

void IdeaCardList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    masonry_->setGeometry(rect());
    if (!placementDue_)
        placeCards();
}

void IdeaCardList::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!placementDue_)
        placeCards();
}

} // namespace ink

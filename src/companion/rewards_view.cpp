/*
 * Builds the rewards page and keeps its header and achievement count up to date. The constructor
 * adds the sections in order, then calls refresh, which also runs whenever the store reports a
 * changed library. Separately, prepare passes the store to PetWrites when the page is shown, and
 * again when a library finishes loading while the page is visible.
 */
#include "companion/rewards_view.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "companion/achievements.h"
#include "companion/achievements_grid.h"
#include "companion/companion.h"
#include "companion/companion_cards.h"
#include "companion/pet_card_section.h"
#include "companion/pet_writes.h"
#include "companion/prize_section.h"
#include "companion/rebuild_slot.h"
#include "companion/rewards_section_head.h"
#include "store/store.h"
#include "theme/view_header.h"

namespace ink {

namespace {

// The layout makes head and body children of the box, so the box owns them from here on. The
// caller has to give the box itself a parent.
QWidget *group(RewardsSectionHead *head, QWidget *body)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(head);
    column->addWidget(body);
    return box;
}

} // namespace

RewardsView::RewardsView(Store &store, QWidget *parent) : Page(1120, parent), store_(store)
{
    setObjectName(QStringLiteral("rewardsView"));
    header_ = new RebuildSlot;
    addWidget(header_);
    card_ = new PetCardSection(store_);
    addWidget(card_);
    companions_ = new CompanionCards(store_);
    addWidget(group(new RewardsSectionHead(QStringLiteral("Your companions"),
                                           QStringLiteral("Only the companion you pick grows. The rest pause and "
                                                          "keep their progress.")),
                    companions_));
    // The empty note is only a start value; refresh at the end of the constructor puts the count
    // in.
    achievementsHead_ = new RewardsSectionHead(QStringLiteral("Achievements"), QString());
    achievements_ = new AchievementsGrid(store_);
    addWidget(group(achievementsHead_, achievements_));
    const struct {
        const char *type, *title;
    } prizes[] = {{"hat", "Pet accessories"}, {"machine", "Typewriter finishes"}, {"paper", "Paper"}};
    for (const auto &prize : prizes)
        addWidget(new PrizeSection(store_, QString::fromLatin1(prize.type), QString::fromLatin1(prize.title)));
    // Using this as the context ends the connection when the page is destroyed.
    connect(&store_, &Store::libraryChanged, this, &RewardsView::refresh);
    // A library read after the page came on screen is prepared as well.
    connect(&store_, &Store::loaded, this, [this] {
        if (isVisible())
            prepare(store_);
    });
    // Has to come last, since it uses header_ and achievementsHead_.
    refresh();
}

QString RewardsView::subtitle(const QString &displayName)
{
    return QStringLiteral("Words are food. Every word you write feeds ") + displayName
           + QStringLiteral(", keeps your streak alive, and unlocks prizes.");
}

QWidget *RewardsView::header() const
{
    return header_->content();
}

void RewardsView::prepare(Store &store)
{
    PetWrites::prepare(store);
}

void RewardsView::showEvent(QShowEvent *event)
{
    Page::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. The page was already on show then, so nothing is prepared again.
    if (!event->spontaneous())
        prepare(store_);
}

void RewardsView::refresh()
{
    const Settings &settings = store_.settings();
    const QString sub = subtitle(Companion::displayName(settings));
    // The builder borrows sub by reference, so it may be called only while this refresh is
    // running.
    header_->present(sub, [&sub] {
        return new ViewHeader(QStringLiteral("Rewards"), QStringLiteral("Companion & prizes"), sub);
    });
    achievementsHead_->setNote(QString::number(AchievementsGrid::unlockedCount(settings)) + QStringLiteral(" of ")
                               + QString::number(Achievements::all().size()) + QStringLiteral(" unlocked"));
}

} // namespace ink

/*
 * Builds the cast page once and then keeps it in step with the store. Clicks on the tabs, the rows
 * and the two create buttons go to CastActions together with the store, and the page itself
 * changes in refresh(), which runs on the store's libraryChanged signal. refresh() reads the tab
 * and the selected character back from the saved settings and shows one of the two panes. The
 * dossier is the one part made and dropped along the way, as it belongs to a single character.
 */
#include "planning/characters_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "planning/cast_actions.h"
#include "planning/cast_list.h"
#include "planning/character_dossier.h"
#include "planning/relationship_map.h"
#include "store/store.h"
#include "theme/column_pair_layout.h"
#include "theme/kr_button_style.h"
#include "theme/paper_shadow_pane.h"
#include "theme/retire_widget.h"
#include "theme/scr_empty.h"
#include "theme/scr_paint.h"
#include "theme/scr_segmented.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_header.h"

namespace ink {

namespace {
constexpr qreal maxWidth = 1120;
// The page is widened by this on both sides and its parts are inset by the same amount, so the
// content keeps its 1120 while shadows have room to spill over the edge.
constexpr int bleed = PaperShadow::reach;
constexpr int nameFocusDelayMs = 80;
} // namespace

CharactersView::CharactersView(Store &store, QWidget *parent)
    : Page(maxWidth + 2 * bleed, parent), store_(store)
{
    setObjectName(QStringLiteral("charactersView"));
    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QVBoxLayout;
    top->setContentsMargins(bleed, 0, bleed, 0);
    top->setSpacing(0);
    top->addWidget(new ViewHeader(QStringLiteral("Characters"), QStringLiteral("Cast"),
                                  QStringLiteral("Who they are, what they want, and what's in their way.")));
    auto *tabRow = new QHBoxLayout;
    tabRow->setSpacing(10);
    // The switch gets a reader and a writer instead of a value, because the tab is kept in the
    // store's settings and nowhere in this page.
    tabs_ = new ScrSegmented({{QStringLiteral("profiles"), QStringLiteral("Profiles"), true, {}},
                              {QStringLiteral("map"), QStringLiteral("Relationship map"), true, {}}},
                             {[this] { return CastActions::tabOf(store_.settings().ui.charTab); },
                              [this](const QString &tab) { CastActions::showTab(store_, tab); }});
    tabRow->addWidget(tabs_, 0, Qt::AlignVCenter);
    tabRow->addStretch();
    newButton_ = KRButtonStyle::make(QStringLiteral("New character"), true, false);
    newButton_->setSymbol(QStringLiteral("plus"));
    connect(newButton_, &QPushButton::clicked, this, &CharactersView::addCharacter);
    tabRow->addWidget(newButton_, 0, Qt::AlignVCenter);
    top->addLayout(tabRow);
    column->addLayout(top);
    // The page's own gap between its parts, less the 10 that draw the
    // switch closer to the header.
    column->addSpacing(24 - 10);

    // The list beside the dossier, with room around them for the paper
    // shadows of the dossier's sheet and the selected row.
    profiles_ = new PaperShadowPane;
    columns_ = new ScrSideColumn(250, 760, 24, profiles_);
    columns_->setContentsMargins(bleed, 0, bleed, bleed);
    // The columns stack when the page is narrow, so the pane's height depends on its width.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    profiles_->setSizePolicy(policy);
    list_ = new CastList;
    connect(list_, &CastList::rowClicked, this, [this](const QString &id) { CastActions::select(store_, id); });
    columns_->addWidget(list_);
    emptyProfiles_ = new ScrEmpty;
    emptyProfiles_->addText(QStringLiteral("No characters yet. Every story needs someone to want something."));
    StyledButton *create = KRButtonStyle::make(QStringLiteral("Create a character"), true, false);
    connect(create, &QPushButton::clicked, this, &CharactersView::addCharacter);
    emptyProfiles_->addWidget(create);
    columns_->addWidget(emptyProfiles_);
    // Both sheets are given as functions and not as fixed rectangles, because the selected row
    // changes and refresh() replaces the dossier. An empty rectangle stands for no sheet.
    profiles_->addSheet([this] {
        CastRow *row = list_->selectedRow();
        return row ? QRect(row->mapTo(profiles_, QPoint(0, 0)), row->size()) : QRect();
    }, CastList::selectedRadius);
    profiles_->addSheet([this] {
        return dossier_ ? QRect(dossier_->mapTo(profiles_, QPoint(0, 0)), dossier_->size()) : QRect();
    }, CharacterDossier::sheetRadius);
    column->addWidget(profiles_);

    mapPane_ = new QWidget;
    auto *mapColumn = new QVBoxLayout(mapPane_);
    mapColumn->setContentsMargins(bleed, 0, bleed, bleed);
    map_ = new RelationshipMap(store_);
    mapColumn->addWidget(map_);
    emptyMap_ = new ScrEmpty;
    emptyMap_->addText(QStringLiteral("Create characters to see how they connect."));
    mapColumn->addWidget(emptyMap_);
    column->addWidget(mapPane_);
    addWidget(content_);

    // The signal reports later changes only, so the direct call below fills the page the first
    // time.
    connect(&store_, &Store::libraryChanged, this, &CharactersView::refresh);
    refresh();
}

QWidget *CharactersView::profilesPane() const
{
    return profiles_;
}

// Gives up when no character was added. The name field gets the focus after a short delay, and
// dossier_ is tested when the timer fires, since it may be gone by then. With the page as the
// timer's context, the call is dropped if the page is destroyed first.
void CharactersView::addCharacter()
{
    if (!CastActions::addCharacter(store_))
        return;
    QTimer::singleShot(nameFocusDelayMs, this, [this] {
        if (dossier_)
            dossier_->nameField()->setFocus(Qt::OtherFocusReason);
    });
}

// Without a project the content is hidden and its parts stay as they were; they are brought up to
// date on the next call that finds one.
void CharactersView::refresh()
{
    const Project *project = store_.currentProject();
    content_->setVisible(project != nullptr);
    if (!project)
        return;
    const bool onMap = CastActions::tabOf(store_.settings().ui.charTab) == QLatin1String(CastActions::mapTab);
    tabs_->refresh();
    // A person opened from the map with the keyboard keeps the keyboard: it
    // lands on their row, not on whichever control follows the hidden map.
    const QWidget *focus = QApplication::focusWidget();
    // Has to be worked out before the visibility changes below, because hiding the map pane takes
    // the focus away from whatever held it there.
    const bool leavesMapWithFocus = !onMap && mapPane_->isVisible() && focus && mapPane_->isAncestorOf(focus);
    profiles_->setVisible(!onMap);
    mapPane_->setVisible(onMap);
    map_->setVisible(!project->characters.isEmpty());
    emptyMap_->setVisible(project->characters.isEmpty());
    // The canvas is refreshed only while it shows; a change made on the profiles tab reaches it
    // with the first refresh that finds the map tab on.
    if (onMap)
        map_->canvas()->refresh();

    const std::optional<StoryCharacter> selected = CastActions::selected(*project, store_.settings().ui.cid);
    list_->setCast(project->characters, selected ? std::optional<QString>(selected->id) : std::nullopt);
    if (leavesMapWithFocus && list_->selectedRow())
        list_->selectedRow()->setFocus(Qt::OtherFocusReason);
    // A dossier is bound to one id, so going from character A to B retires A's here and builds B's
    // in the next step. The exchange clears dossier_ first, which is what lets that step see that
    // none is left. With the same id the widget stays and only rereads its character, so the caret
    // survives typing.
    if (dossier_ && (!selected || dossier_->characterId() != selected->id)) {
        // Its own delete button may be what asked for this.
        retireWidget(std::exchange(dossier_, nullptr), columns_);
    }
    if (selected && !dossier_) {
        dossier_ = new CharacterDossier(store_, selected->id);
        columns_->addWidget(dossier_);
    } else if (dossier_) {
        dossier_->refresh();
    }
    emptyProfiles_->setVisible(!selected);
    // The row and the dossier may have moved or gone, and the pane paints the shadows for both.
    profiles_->update();
}

} // namespace ink

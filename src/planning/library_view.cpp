/*
 * Shows the novels as cards and carries out what the writer does with them. Changes in the store
 * go through scheduleRebuild, which gathers them into one later rebuild, or just notes them while
 * the page is hidden; rebuild then replaces the manuscript cards and keeps the new-novel card. A
 * card or a menu item calls back with its own copy of the project, which is passed on to the store
 * or ShelfActions, for renaming and deleting after an alert. The sheet and the alerts are held by
 * QPointer, so those members read null once the widgets are gone.
 */
#include "planning/library_view.h"

#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <utility>
#include <QTimer>
#include <QVBoxLayout>

#include "planning/manuscript_card.h"
#include "planning/new_novel_card.h"
#include "planning/new_novel_sheet.h"
#include "planning/shelf_actions.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/destructive_menu_style.h"
#include "theme/kr_button_style.h"
#include "theme/kr_field.h"
#include "theme/retire_widget.h"
#include "theme/scr_alert.h"
#include "theme/scr_empty.h"
#include "theme/scr_sheet.h"
#include "theme/theme_context.h"
#include "theme/view_header.h"

namespace ink {

namespace {

// The cards draw their shadows and the ribbon past their sheets. The page's
// column is wider by this much on each side, and everything but the grid is
// inset by it, so that the header and the sheets' edges line up while
// nothing of the cards is cut.
constexpr int bleed = PageCard::outsets.left();
constexpr qreal maxWidth = 1120;

// Wraps `widget` in a holder with bleed margins left and right. The holder becomes its parent,
// which rebuild uses to hide the empty panel together with its margins.
QWidget *inset(QWidget *widget)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(bleed, 0, bleed, 0);
    layout->addWidget(widget);
    return holder;
}

QString quoted(const QString &lead, const QString &title, const QString &tail)
{
    return lead + QStringLiteral("\u201C") + title + QStringLiteral("\u201D") + tail;
}

// A new window-modal alert of the page in `slot`; the one it held closes.
ScrAlert *replaceAlert(QPointer<ScrAlert> &slot, const QString &title, const QString &message, QWidget *window)
{
    // Closing deletes the old alert later, by WA_DeleteOnClose, so the slot is pointed to the new
    // one here and not left to clear itself.
    if (slot)
        slot->close();
    auto *alert = new ScrAlert(title, message, window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    slot = alert;
    return alert;
}

} // namespace

LibraryView::LibraryView(Store &store, QWidget *parent)
    : Page(maxWidth + 2 * bleed, parent), store_(store)
{
    setObjectName(QStringLiteral("libraryView"));
    addWidget(inset(new ViewHeader(QStringLiteral("Your shelf"), QStringLiteral("Library"),
                                   QStringLiteral("Every novel you're working on. Open one to plan, gather ideas, "
                                                  "build characters, and write."))));

    grid_ = new QWidget;
    gridLayout_ = new AdaptiveGridLayout(210, 320, 22, 26, grid_);
    gridLayout_->setOutsets(PageCard::outsets);
    gridLayout_->setContentsMargins(PageCard::outsets);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    grid_->setSizePolicy(policy);
    addWidget(grid_);
    // Made once and kept through every rebuild; it has no parent until the rebuild at the end of
    // the constructor puts it in the grid.
    newCard_ = new NewNovelCard;
    connect(newCard_, &PageCard::activated, this, &LibraryView::showNew);

    empty_ = new ScrEmpty;
    empty_->addText(QStringLiteral("Your shelf is empty. Start a new novel to begin."));
    StyledButton *create = KRButtonStyle::make(QStringLiteral("Create novel"), true, false);
    create->setSymbol(QStringLiteral("plus"));
    connect(create, &QPushButton::clicked, this, &LibraryView::showNew);
    empty_->addWidget(create);
    addWidget(inset(empty_));

    connect(&store_, &Store::projectsChanged, this, &LibraryView::scheduleRebuild);
    connect(&store_, &Store::projectChanged, this, &LibraryView::scheduleRebuild);
    connect(&store_, &Store::sceneTextChanged, this, &LibraryView::scheduleRebuild);
    rebuild();
}

// Reads the cards off the layout, so there is no second list to keep in step. The cast leaves out
// the new-novel card, which sits in the same layout.
QList<ManuscriptCard *> LibraryView::cards() const
{
    QList<ManuscriptCard *> out;
    for (int i = 0; i < gridLayout_->count(); ++i) {
        if (auto *card = qobject_cast<ManuscriptCard *>(gridLayout_->itemAt(i)->widget()))
            out.append(card);
    }
    return out;
}

QDialog *LibraryView::newSheet() const
{
    return newSheet_;
}

ScrAlert *LibraryView::renameDialog() const
{
    return renameDialog_;
}

KRField *LibraryView::renameField() const
{
    return renameField_;
}

ScrAlert *LibraryView::deleteDialog() const
{
    return deleteDialog_;
}

void LibraryView::scheduleRebuild()
{
    // Kept hidden while the writer is on another page (the words typed
    // there change the cards at every key): the cards are made when it shows.
    if (away_) {
        stale_ = true;
        return;
    }
    // One rebuild answers a burst of signals: of three changes made before control returns to the
    // event loop, the first starts the timer and the other two stop here.
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    // Runs after the current handler has returned, so a card whose click changes the store isn't
    // retired in the middle of its own signal. With `this` as context the call is dropped if the
    // page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        rebuildPending_ = false;
        rebuild();
    });
}

// Back from another page, the shelf shows from its top as a page made anew does.
void LibraryView::showEvent(QShowEvent *event)
{
    Page::showEvent(event);
    // away_ is false at the first show and when only the window was hidden; the cards and the
    // scroll position then stay as they are.
    if (!std::exchange(away_, false))
        return;
    verticalScrollBar()->setValue(0);
    if (std::exchange(stale_, false))
        rebuild();
}

// Hidden by itself, not with the window: the writer went to another page.
void LibraryView::hideEvent(QHideEvent *event)
{
    Page::hideEvent(event);
    away_ = isHidden();
}

void LibraryView::rebuild()
{
    for (ManuscriptCard *card : cards())
        retireWidget(card, gridLayout_);
    // Empty just the first time: later the new-novel card is still there, and since manuscript
    // cards are appended after it, it keeps the first place.
    if (gridLayout_->count() == 0)
        gridLayout_->addWidget(newCard_);
    for (const Project &project : ShelfActions::order(store_.library().projects)) {
        auto *card = new ManuscriptCard(project, grid_);
        card->setContextMenuPolicy(Qt::CustomContextMenu);
        // The lambdas hold copies of the project, as the loop's reference is gone by the time they
        // run.
        connect(card, &PageCard::activated, this, [this, project] { open(project); });
        connect(card, &QWidget::customContextMenuRequested, this, [this, card, project](const QPoint &at) {
            QMenu *menu = menuFor(project);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(card->mapToGlobal(at));
        });
        gridLayout_->addWidget(card);
    }
    // The holder made by inset() is hidden, not just the panel, so that its place in the column
    // goes too.
    empty_->parentWidget()->setVisible(store_.library().projects.isEmpty());
}

QMenu *LibraryView::menuFor(const Project &project)
{
    auto *menu = new QMenu(this);
    const QColor ink = ThemeContext::current().ink;
    // `action` points to a LibraryView method that takes the project. The inner lambda copies
    // both, because it runs after menuFor has returned; the outer one may use references, as it is
    // called just here.
    const auto item = [&](const QString &text, const QString &symbol, auto action) {
        QAction *a = menu->addAction(SymbolIcon::icon(symbol, ink), text);
        connect(a, &QAction::triggered, this, [this, project, action] { (this->*action)(project); });
        return a;
    };
    item(QStringLiteral("Open"), QStringLiteral("book"), &LibraryView::open);
    item(QStringLiteral("Rename…"), QStringLiteral("pencil"), &LibraryView::startRename);
    item(QStringLiteral("Duplicate"), QStringLiteral("plus.square.on.square"), &LibraryView::duplicate);
    menu->addSeparator();
    QAction *remove = item(QStringLiteral("Delete…"), QStringLiteral("trash"), &LibraryView::startDelete);
    remove->setIcon(SymbolIcon::icon(QStringLiteral("trash"), ThemeContext::current().accent));
    DestructiveMenuStyle::markDestructive(remove);
    DestructiveMenuStyle::install(menu);
    return menu;
}

void LibraryView::showNew()
{
    // A second click while the sheet is open does nothing; the pointer becomes null when the
    // dialog is deleted, and the next click makes a new sheet.
    if (newSheet_)
        return;
    newSheet_ = scrPresentSheet(new NewNovelSheet(store_), window(), store_.settings().uiFont);
}

void LibraryView::open(const Project &project)
{
    store_.scrOpenFromShelf(project);
}

void LibraryView::startRename(const Project &project)
{
    // The field is bound to this member, not to a local, because open() returns while the alert is
    // still up. It has to hold the old title before the field is made.
    renameText_ = project.title;
    ScrAlert *alert = replaceAlert(renameDialog_, QStringLiteral("Rename novel"), QString(), window());
    renameField_ = alert->addField(QStringLiteral("Title"), ScrBinding<QString>::of(renameText_));
    alert->addButton(QStringLiteral("Cancel"), false);
    QAbstractButton *rename = alert->addButton(QStringLiteral("Rename"), true);
    const QString id = project.id;
    connect(alert, &QDialog::finished, this, [this, alert, rename, id] {
        if (alert->clickedButton() == rename)
            ShelfActions::rename(store_, id, renameText_);
    });
    alert->open();
}

void LibraryView::duplicate(const Project &project)
{
    ShelfActions::duplicate(store_, project);
}

void LibraryView::startDelete(const Project &project)
{
    // Deleting cannot be undone: Cancel is the primary button, so Return and
    // Escape keep the novel, and only the delete button itself removes it.
    ScrAlert *alert = replaceAlert(deleteDialog_, quoted(QStringLiteral("Delete "), project.title, QStringLiteral("?")),
                                   QStringLiteral("Every chapter, scene, idea and character in it will be removed. "
                                                  "A daily copy of your library stays in Backups."),
                                   window());
    QAbstractButton *remove = alert->addButton(QStringLiteral("Delete the whole novel"), false);
    alert->addButton(QStringLiteral("Cancel"), true);
    // The project is copied into the handler, because the menu item's copy that `project` may
    // refer to can be gone when the alert finishes.
    connect(alert, &QDialog::finished, this, [this, alert, remove, project] {
        if (alert->clickedButton() == remove)
            ShelfActions::remove(store_, project);
    });
    alert->open();
}

} // namespace ink

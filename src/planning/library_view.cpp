#include "planning/library_view.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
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

// A new window-modal dialog of the page in `slot`; the one it held closes.
template <typename Dialog>
Dialog *replaceDialog(QPointer<Dialog> &slot, QWidget *window)
{
    if (slot)
        slot->close();
    auto *dialog = new Dialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    slot = dialog;
    return dialog;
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

QDialog *LibraryView::renameDialog() const
{
    return renameDialog_;
}

QLineEdit *LibraryView::renameField() const
{
    return renameField_;
}

QMessageBox *LibraryView::deleteDialog() const
{
    return deleteDialog_;
}

void LibraryView::scheduleRebuild()
{
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPending_ = false;
        rebuild();
    });
}

void LibraryView::rebuild()
{
    for (ManuscriptCard *card : cards()) {
        gridLayout_->removeWidget(card);
        card->deleteLater();
    }
    if (gridLayout_->count() == 0)
        gridLayout_->addWidget(newCard_);
    for (const Project &project : ShelfActions::order(store_.library().projects)) {
        auto *card = new ManuscriptCard(project, grid_);
        card->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(card, &PageCard::activated, this, [this, project] { open(project); });
        connect(card, &QWidget::customContextMenuRequested, this, [this, card, project](const QPoint &at) {
            QMenu *menu = menuFor(project);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(card->mapToGlobal(at));
        });
        gridLayout_->addWidget(card);
    }
    empty_->parentWidget()->setVisible(store_.library().projects.isEmpty());
}

QMenu *LibraryView::menuFor(const Project &project)
{
    auto *menu = new QMenu(this);
    const QColor ink = ThemeContext::current().ink;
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
    QDialog *dialog = replaceDialog(renameDialog_, window());
    dialog->setWindowTitle(QStringLiteral("Rename novel"));
    auto *layout = new QVBoxLayout(dialog);
    auto *heading = new QLabel(QStringLiteral("Rename novel"));
    heading->setFont(systemFont(14, QFont::Bold));
    layout->addWidget(heading);
    renameField_ = new QLineEdit(project.title);
    renameField_->setPlaceholderText(QStringLiteral("Title"));
    renameField_->selectAll();
    layout->addWidget(renameField_);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *rename = buttons->addButton(QStringLiteral("Rename"), QDialogButtonBox::AcceptRole);
    rename->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    const QString id = project.id;
    connect(dialog, &QDialog::accepted, this, [this, id] { ShelfActions::rename(store_, id, renameField_->text()); });
    dialog->open();
}

void LibraryView::duplicate(const Project &project)
{
    ShelfActions::duplicate(store_, project);
}

void LibraryView::startDelete(const Project &project)
{
    QMessageBox *box = replaceDialog(deleteDialog_, window());
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(quoted(QStringLiteral("Delete "), project.title, QStringLiteral("?")));
    box->setInformativeText(QStringLiteral("Every chapter, scene, idea and character in it will be removed. "
                                           "A daily copy of your library stays in Backups."));
    QPushButton *remove = box->addButton(QStringLiteral("Delete the whole novel"), QMessageBox::DestructiveRole);
    box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(qobject_cast<QPushButton *>(box->buttons().constLast()));
    connect(remove, &QPushButton::clicked, this, [this, project] { ShelfActions::remove(store_, project); });
    box->open();
}

} // namespace ink

#pragma once

#include <QPointer>
#include <optional>

#include "model/project.h"
#include "theme/page.h"

class QDialog;
class QLineEdit;
class QMenu;
class QMessageBox;

namespace ink {

class AdaptiveGridLayout;
class ManuscriptCard;
class NewNovelCard;
class ScrEmpty;
class Store;

// The library page: every novel as a manuscript card, most recently changed
// first, after the card that starts a new novel. A click opens a novel on its
// desk; its context menu opens, renames, duplicates or deletes it.
class LibraryView : public Page
{
    Q_OBJECT
public:
    explicit LibraryView(Store &store, QWidget *parent = nullptr);

    NewNovelCard *newCard() const { return newCard_; }
    QList<ManuscriptCard *> cards() const;
    ScrEmpty *emptyPanel() const { return empty_; }

    // The sheet and dialogs while they are open.
    QDialog *newSheet() const;
    QDialog *renameDialog() const;
    QLineEdit *renameField() const;
    QMessageBox *deleteDialog() const;

    void showNew();
    void open(const Project &project);
    void startRename(const Project &project);
    void duplicate(const Project &project);
    void startDelete(const Project &project);
    // The context menu of a card, not yet shown.
    QMenu *menuFor(const Project &project);

private:
    void rebuild();
    void scheduleRebuild();

    Store &store_;
    QWidget *grid_;
    AdaptiveGridLayout *gridLayout_;
    NewNovelCard *newCard_;
    ScrEmpty *empty_;
    bool rebuildPending_ = false;

    QPointer<QDialog> newSheet_;
    QPointer<QDialog> renameDialog_;
    QPointer<QLineEdit> renameField_;
    QPointer<QMessageBox> deleteDialog_;
};

} // namespace ink

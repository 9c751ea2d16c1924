#pragma once

#include <QPointer>
#include <optional>

#include "model/project.h"
#include "theme/page.h"

class QDialog;
class QMenu;

namespace ink {

class AdaptiveGridLayout;
class KRField;
class ManuscriptCard;
class NewNovelCard;
class ScrAlert;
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
    ScrAlert *renameDialog() const;
    KRField *renameField() const;
    ScrAlert *deleteDialog() const;

    void showNew();
    void open(const Project &project);
    void startRename(const Project &project);
    void duplicate(const Project &project);
    void startDelete(const Project &project);
    // The context menu of a card, not yet shown.
    QMenu *menuFor(const Project &project);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void rebuild();
    void scheduleRebuild();

    Store &store_;
    QWidget *grid_;
    AdaptiveGridLayout *gridLayout_;
    NewNovelCard *newCard_;
    ScrEmpty *empty_;
    bool rebuildPending_ = false;
    bool away_ = false;  // hidden while the writer is on another page
    bool stale_ = false; // the novels changed meanwhile

    QPointer<QDialog> newSheet_;
    QPointer<ScrAlert> renameDialog_;
    QPointer<KRField> renameField_;
    QString renameText_;
    QPointer<ScrAlert> deleteDialog_;
};

} // namespace ink

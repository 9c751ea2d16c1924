#pragma once

#include "write/binder_drag.h"
#include "write/binder_menu.h"
#include "model/ui_state.h"
#include "write/binder_rows.h"

#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

class QMimeData;

namespace ink {

class BinderFooter;
class BinderList;
class Store;

// The binder panel of the writing screen: the novel as a list of rows to pick,
// rename, collapse, rearrange and act on, and the footer's add buttons. It
// follows the Store by itself, updating its rows in place, so a rename being
// typed keeps its field while the rest of the library changes.
class WriteBinder : public QScrollArea
{
    Q_OBJECT
public:
    using Row = BinderRow;

    // `onPick` runs after every pick and footer button (the narrow layout's
    // overlay closes with it).
    WriteBinder(Store &store, std::function<void()> onPick, QWidget *parent = nullptr);
    ~WriteBinder() override;

    // The current novel as the binder last read it; empty without one.
    const Project &project() const { return project_; }
    const QList<Row> &rows() const { return rows_; }
    const UIState &uiState() const;
    Store &store() const { return store_; }
    std::optional<Row> row(const QString &id) const;

    void pick(const Row &row);
    // Makes the row the binder's focus, and a scene the one shown, as a click
    // does, but leaves the keyboard in the binder: the arrow keys walk the rows.
    void walk(const Row &row);
    void startRename(const Row &row);
    void commitRename();
    void cancelRename();
    std::optional<QString> renaming() const { return renaming_; }
    void openCard(const QString &sceneId);
    void askDelete(const QString &id);
    std::optional<QString> confirmDelete() const { return confirmDelete_; }
    QString deleteTitle() const { return binderDeleteTitle(project_, confirmDelete_); }
    // The open delete confirmation, while there is one.
    QMessageBox *deleteDialog() const { return deleteDialog_; }
    void run(const Row &row, BinderMenuItem::Action action);
    std::unique_ptr<QMenu> menu(const Row &row);

    std::optional<QString> hover() const { return hover_; }
    void setHover(const std::optional<QString> &id);

    BinderDrag &drag() { return drag_; }
    // Starts following a drag of the row; the data to hand the platform.
    std::unique_ptr<QMimeData> beginDrag(const Row &row);
    // Whether dropped data is the binder's own drag in progress.
    bool ownsDrag(const QMimeData *data) const;
    bool perform(const Row &row);

    BinderList *list() const { return list_; }
    BinderFooter *footer() const { return footer_; }

signals:
    void dragChanged();

private:
    void refresh();
    // After typing only the typed scenes' statuses can have changed in the rows.
    void followTyping(const QSet<QString> &typed);
    QString storedTitle(const QString &id) const;

    Store &store_;
    std::function<void()> onPick_;
    Project project_;
    QList<Row> rows_;
    QSet<QString> typed_; // scenes whose text changed since the last refresh
    BinderList *list_;
    BinderFooter *footer_;

    std::optional<QString> renaming_;
    std::optional<QString> confirmDelete_;
    std::optional<QString> hover_;
    BinderDrag drag_;
    QPointer<QMessageBox> deleteDialog_;
};

} // namespace ink

/*
 * Holds a copy of the current novel and its rows, and turns picks, renames, menu actions and drops
 * on those rows into Store calls. Structural edits are not made on the copy: they go to the Store,
 * and `refresh` reads the novel again when the library changes. `refresh` picks the smallest list
 * update that fits the change. Renames and delete confirmations are held by id, so they do not
 * depend on a row's position.
 */
#include "write/write_binder.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/store.h"
#include "theme/destructive_menu_style.h"
#include "theme/keyboard_panes.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "write/binder_footer.h"
#include "write/binder_list.h"
#include "model/w_scope.h"
#include "editor/write_controller.h"

namespace ink {

namespace {

const UIState noUI;

} // namespace

WriteBinder::WriteBinder(Store &store, std::function<void()> onPick, QWidget *parent)
    : QScrollArea(parent)
    , store_(store)
    , onPick_(std::move(onPick))
{
    setObjectName(QStringLiteral("binder"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows take the keyboard, not the column around them: a click on the
    // binder below its rows leaves the keys where they were.
    setFocusPolicy(Qt::NoFocus);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 12, 8, 16);
    column->setSpacing(1);
    list_ = new BinderList(*this, content);
    footer_ = new BinderFooter(store, onPick_, content);
    column->addWidget(list_);
    column->addWidget(footer_);
    column->addStretch(1);
    setWidget(content);
    // The keyboard comes to the rows, whose arrow keys walk the novel.
    KeyboardPanes::mark(this, [this] { return list_; });
    ScrPaint::followTheme(this, [this, content] {
        // Starting from the present palette keeps its other roles; the content inherits the panel
        // colour from the viewport.
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Window, ThemeContext::current().panel);
        viewport()->setPalette(palette);
        viewport()->setAutoFillBackground(true);
        content->update();
    });

    // `refresh` is not told which scene changed, so the ids gather here until it takes them.
    connect(&store_, &Store::sceneTextChanged, this,
            [this](const QString &, const QString &sceneId) { typed_.insert(sceneId); });
    connect(&store_, &Store::libraryChanged, this, &WriteBinder::refresh);
    // The first fill comes last because `refresh` already calls into `list_`.
    refresh();
}

WriteBinder::~WriteBinder() = default;

const UIState &WriteBinder::uiState() const
{
    return store_.library().settings.ui;
}

void WriteBinder::refresh()
{
    const Project *current = store_.currentProject();
    // Taken before any branch, so no path leaves old ids behind for a later refresh.
    const QSet<QString> typed = std::exchange(typed_, {});
    // The id check matters when another novel has become current: the rows still belong to the old
    // one, and only the full path below replaces them.
    if (current && store_.typingNotice() && current->id == project_.id) {
        project_ = *current;
        followTyping(typed);
        return;
    }
    // Another scene made current moves the highlight alone: the rows stay.
    if (current && store_.sceneNotice() && current->id == project_.id) {
        // `project_` and `rows_` are left as they are; `uiState` reads the Store directly and so
        // is already current.
        list_->contentChanged();
        return;
    }
    project_ = current ? *current : Project{};
    // Guarantees that no chapters are left without a novel, whatever a default Project starts
    // with.
    if (!current)
        project_.chapters.clear();
    QList<Row> rows = current ? binderRows(project_, uiState().collapsed) : QList<Row>{};
    // The shape is the sequence of ids and kinds, so a new title or status alone does not count.
    // Sizes are compared first, since `std::equal` here would otherwise read past the end of a
    // shorter `rows_`.
    const bool shapeChanged = rows.size() != rows_.size() ||
                              !std::equal(rows.begin(), rows.end(), rows_.begin(), [](const Row &a, const Row &b) {
                                  return a.id == b.id && a.kind == b.kind;
                              });
    rows_ = std::move(rows);
    // A row that went away takes its open rename field and pending confirmation with it.
    if (renaming_ && !row(*renaming_)) {
        // Cleared before the field closes, so a commit set off by the closing would find nothing
        // to store. The test above needs the new `rows_` to be in place already.
        renaming_.reset();
        list_->closeField();
    }
    if (shapeChanged)
        list_->rowsChanged();
    else
        list_->contentChanged();
}

void WriteBinder::followTyping(const QSet<QString> &typed)
{
    // The typed scenes' counts move those of their chapters, parts and book.
    QSet<QString> moved{wBookTarget};
    for (const QString &id : typed) {
        // A typed scene may have no row, for instance inside a collapsed chapter. Its ids are
        // still reported, because the rows above it show counts that include it. Typing in scene
        // s1 of chapter c1 in part p1 reports s1, c1, p1 and the book.
        const auto at = std::find_if(rows_.begin(), rows_.end(), [&id](const Row &row) { return row.id == id; });
        const auto scene = project_.scene(id);
        if (at != rows_.end() && scene)
            at->status = scene->status;
        moved.insert(id);
        if (const auto chapter = project_.chapterOf(id)) {
            moved.insert(chapter->id);
            if (const auto part = project_.partOf(chapter->id))
                moved.insert(part->id);
        }
    }
    list_->contentChanged(moved);
}

std::optional<BinderRow> WriteBinder::row(const QString &id) const
{
    for (const Row &r : rows_)
        if (r.id == id)
            return r;
    return std::nullopt;
}

void WriteBinder::pick(const Row &row)
{
    // Picking the row being renamed leaves its field open; picking another stores the typed title
    // first.
    if (renaming_ && *renaming_ != row.id)
        commitRename();
    store_.writeSelect(row.id);
    if (onPick_)
        onPick_();
}

void WriteBinder::walk(const Row &row)
{
    if (renaming_ && *renaming_ != row.id)
        commitRename();
    WriteController &hub = WriteController::shared();
    // The open editors hand over their text before the shown scene changes.
    hub.flushAll();
    // The keyboard is in the binder now: a hand-off still waiting for its
    // scene's editor to come is void.
    if (const auto waiting = hub.pendingFocus())
        hub.takePendingFocus(waiting->sceneId);
    const Project &project = project_;
    store_.setUI([&row, &project](UIState &ui) {
        // A scene row proposes itself as the shown scene, while other rows propose the one already
        // shown. `wFixedFocus` settles both values, and they are set together in one Store change.
        const WFocus fixed =
            wFixedFocus(project, row.id, row.kind == Row::Kind::scene ? std::optional<QString>(row.id) : ui.sid);
        ui.focusId = fixed.target;
        ui.sid = fixed.sid;
    });
}

QString WriteBinder::storedTitle(const QString &id) const
{
    // Scenes are looked up first, then chapters; an id found in neither gives an empty title.
    if (const auto scene = project_.scene(id))
        return scene->title;
    for (const Chapter &entry : project_.chapters)
        if (entry.id == id)
            return entry.title;
    return {};
}

void WriteBinder::startRename(const Row &row)
{
    if (row.kind == Row::Kind::book)
        return;
    renaming_ = row.id;
    list_->openField(row, storedTitle(row.id));
}

void WriteBinder::commitRename()
{
    if (!renaming_)
        return;
    // Cleared before the write, so Return followed by the loss of focus stores once.
    const QString id = *renaming_;
    renaming_.reset();
    // The text is read while the field is still open.
    const QString text = list_->renameField()->text();
    list_->closeField();
    store_.writeRename(id, text);
}

void WriteBinder::cancelRename()
{
    renaming_.reset();
    list_->closeField();
}

void WriteBinder::openCard(const QString &sceneId)
{
    if (uiState().sid != sceneId)
        store_.writeSelect(sceneId);
    // Copied after the selection, so that storing the whole settings back does not undo anything
    // the selection changed in them.
    Settings settings = store_.settings();
    settings.inspector = true;
    store_.setSettings(settings);
    WriteController::shared().setOverlayInspector(true);
}

void WriteBinder::askDelete(const QString &id)
{
    // Set before the dialog is built, because `deleteTitle` reads it for the dialog's text.
    confirmDelete_ = id;
    if (deleteDialog_)
        deleteDialog_->deleteLater();
    auto *dialog = new QMessageBox(window());
    dialog->setObjectName(QStringLiteral("binderDeleteConfirmation"));
    dialog->setTextFormat(Qt::PlainText);
    dialog->setIcon(QMessageBox::Warning);
    dialog->setText(deleteTitle());
    // An id that is not a scene's is treated as a chapter's.
    const bool scene = project_.scene(id).has_value();
    QPushButton *remove =
        dialog->addButton(scene ? QStringLiteral("Delete scene") : QStringLiteral("Delete chapter"),
                          QMessageBox::DestructiveRole);
    QPushButton *cancel = dialog->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Return and Escape both land on Cancel, so a stray key deletes nothing.
    dialog->setDefaultButton(cancel);
    dialog->setEscapeButton(cancel);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The id is captured by value, since the click comes long after this call has returned.
    connect(remove, &QPushButton::clicked, this, [this, id] {
        confirmDelete_.reset();
        store_.writeDelete(id);
    });
    // However it is dismissed, nothing waits for confirmation afterwards.
    connect(dialog, &QDialog::finished, this, [this] { confirmDelete_.reset(); });
    // The guarded pointer turns null by itself once the closed dialog is deleted.
    deleteDialog_ = dialog;
    // `open` returns at once; the answer arrives through the connections above.
    dialog->open();
}

void WriteBinder::run(const Row &row, BinderMenuItem::Action action)
{
    using A = BinderMenuItem::Action;
    const QString &id = row.id;
    switch (action) {
    case A::divider: break;
    case A::rename: startRename(row); break;
    case A::addChapterAfter: store_.writeAddChapter(id); break;
    case A::addSceneToChapter: store_.writeAddSceneToChapter(id); break;
    case A::addSceneAfter: store_.writeAddSceneAfter(id); break;
    case A::insertPartBefore: store_.writeInsertPart(id); break;
    case A::moveUp: store_.writeMove(id, -1); break;
    case A::moveDown: store_.writeMove(id, +1); break;
    case A::duplicate: store_.writeDuplicate(id); break;
    case A::merge: store_.writeMerge(id); break;
    case A::openCard: openCard(id); break;
    // Removing a part never asks, deleting a chapter asks only when
    // `binderChapterNeedsConfirmation` says so, and deleting a scene always asks.
    case A::removePart: store_.writeDelete(id); break;
    case A::deleteChapter:
        if (binderChapterNeedsConfirmation(project_, id))
            askDelete(id);
        else
            store_.writeDelete(id);
        break;
    case A::deleteScene: askDelete(id); break;
    }
}

std::unique_ptr<QMenu> WriteBinder::menu(const Row &row)
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("binderMenu"));
    DestructiveMenuStyle::install(menu.get());
    for (const BinderMenuItem &item : binderMenuItems(row.kind)) {
        if (item.action == BinderMenuItem::Action::divider) {
            menu->addSeparator();
            continue;
        }
        QString text = item.text;
        // Qt reads a single ampersand in an action's text as a shortcut mark, so "A & B" is passed
        // as "A && B" to show one.
        QAction *action = menu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        DestructiveMenuStyle::markDestructive(action, item.destructive);
        // The row is acted on by id as it was when the menu opened.
        connect(action, &QAction::triggered, this, [this, row, a = item.action] { run(row, a); });
    }
    return menu;
}

void WriteBinder::setHover(const std::optional<QString> &id)
{
    // Mouse moves within one row would otherwise repaint the list each time.
    if (hover_ == id)
        return;
    hover_ = id;
    list_->update();
}

std::unique_ptr<QMimeData> WriteBinder::beginDrag(const Row &row)
{
    // `ownsDrag` later compares the dropped text with the payload of the id remembered here, so
    // both must come from the same row.
    drag_.start(row.id);
    auto data = std::make_unique<QMimeData>();
    data->setText(BinderDrag::payload(row.id));
    return data;
}

bool WriteBinder::ownsDrag(const QMimeData *data) const
{
    const auto dragging = drag_.dragging();
    // Text dragged in from elsewhere fails the comparison, as does anything dropped when no drag
    // is in progress.
    return dragging && data && data->hasText() && data->text() == BinderDrag::payload(*dragging);
}

bool WriteBinder::perform(const Row &row)
{
    const auto drop = drag_.perform(project_, row);
    // Repaints before the test, so a refused drop also refreshes the list.
    list_->update();
    if (!drop)
        return false;
    store_.writeDrop(drop->dragged, drop->target, drop->position);
    return true;
}

} // namespace ink

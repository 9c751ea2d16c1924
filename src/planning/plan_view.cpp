/*
 * Shows one project's chapters and part dividers as a column of rows, and rebuilds as little of it
 * as it can. Edits go to the store, whose change signals call refresh; refresh matches the entries
 * against the rows kept by id in rows_, reuses, creates or retires widgets, then puts the layout
 * in order. Focus and sheet handling look rows up by id rather than holding on to widgets, since a
 * refresh may replace them.
 */
#include "planning/plan_view.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "planning/plan_card_item.h"
#include "planning/plan_chapter_section.h"
#include "planning/plan_part_row.h"
#include "planning/plan_title_field.h"
#include "planning/scene_card_sheet.h"
#include "planning/scr_plan_ops.h"
#include "store/store.h"
#include "theme/kr_button_style.h"
#include "theme/retire_widget.h"
#include "theme/scr_empty.h"
#include "theme/scr_sheet.h"
#include "theme/view_header.h"

namespace ink {

namespace {

constexpr qreal maxWidth = 1120;
constexpr int bleed = PlanCardItem::bleed;

// Rows span the page's full width and leave the bleed free themselves; the header and the empty
// note get it from this holder. To hide such a widget with its margins, hide the holder, its
// parentWidget().
QWidget *inset(QWidget *widget)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(bleed, 0, bleed, 0);
    layout->addWidget(widget);
    return holder;
}

StyledButton *plusButton(const QString &text, bool primary)
{
    StyledButton *button = KRButtonStyle::make(text, primary, false);
    button->setSymbol(QStringLiteral("plus"));
    return button;
}

} // namespace

// The bleed is added on both sides of the width limit, so the content between the margins can
// still reach 1120.
PlanView::PlanView(Store &store, QWidget *parent)
    : Page(maxWidth + 2 * bleed, parent), store_(store)
{
    setObjectName(QStringLiteral("planView"));
    // The page is bound to the project current at this moment. If there is none, the id stays
    // empty, and when another becomes current refresh hides the board.
    const Project *project = store_.currentProject();
    if (project)
        projectId_ = project->id;

    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    StyledButton *addPart = plusButton(QStringLiteral("Add part"), false);
    StyledButton *addChapter = plusButton(QStringLiteral("Add chapter"), true);
    row->addWidget(addPart, 0, Qt::AlignVCenter);
    row->addWidget(addChapter, 0, Qt::AlignVCenter);
    connect(addPart, &QPushButton::clicked, this, &PlanView::newPart);
    connect(addChapter, &QPushButton::clicked, this, &PlanView::addChapter);
    auto *header = new ViewHeader(QStringLiteral("Plan"), QStringLiteral("Outline"),
                                  QStringLiteral("One index card per scene. Drag cards to reorder them or move them "
                                                 "between chapters. Click a card to edit it. Group chapters into "
                                                 "parts if your book has them."),
                                  buttons);
    addWidget(inset(header));

    empty_ = new ScrEmpty;
    empty_->addText(QStringLiteral("No chapters yet."));
    StyledButton *first = KRButtonStyle::make(QStringLiteral("Add your first chapter"), true, false);
    connect(first, &QPushButton::clicked, this, &PlanView::addChapter);
    empty_->addWidget(first);
    addWidget(inset(empty_));

    list_ = new QWidget;
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    // Each row already ends in 16 of shadow room, so a spacing of 10 makes the visible gap 26.
    listLayout_->setSpacing(26 - PlanChapterSection::shadowRoom);
    addWidget(list_);
    // A short board leaves the rest of the window empty below it.
    column()->addStretch(1);

    // Without a novel the page shows nothing.
    header->parentWidget()->setVisible(project != nullptr);
    connect(&store_, &Store::projectChanged, this, [this](const QString &id) {
        if (id == projectId_)
            refresh();
    });
    connect(&store_, &Store::sceneTextChanged, this, [this](const QString &id) {
        if (id == projectId_)
            refresh();
    });
    refresh();
}

QList<QWidget *> PlanView::rows() const
{
    // Read from the layout, which holds the board's order; rows_ is a hash and has none.
    QList<QWidget *> out;
    for (int i = 0; i < listLayout_->count(); ++i)
        out.append(listLayout_->itemAt(i)->widget());
    return out;
}

PlanChapterSection *PlanView::section(const QString &chapterId) const
{
    // An unknown id and the id of a part both give null.
    return qobject_cast<PlanChapterSection *>(rows_.value(chapterId));
}

PlanPartRow *PlanView::partRow(const QString &partId) const
{
    return qobject_cast<PlanPartRow *>(rows_.value(partId));
}

QDialog *PlanView::sheetDialog() const
{
    return sheet_;
}

SceneCardSheet *PlanView::sheet() const
{
    return sheet_ ? sheet_->findChild<SceneCardSheet *>() : nullptr;
}

void PlanView::refresh()
{
    const Project *project = store_.currentProject();
    if (!project || project->id != projectId_) {
        empty_->parentWidget()->hide();
        list_->hide();
        return;
    }
    const QList<Chapter> &chapters = project->chapters;
    empty_->parentWidget()->setVisible(chapters.isEmpty());
    list_->setVisible(!chapters.isEmpty());

    QHash<QString, QWidget *> kept;
    QList<QWidget *> order;
    const int count = int(chapters.size());
    // Chapters are numbered as they come, past part markers: counted here
    // once rather than by each section over the whole list.
    int chapterNumber = 0;
    // `i` counts dividers and chapterNumber doesn't: in part, chapter, chapter the last entry has
    // index 2 and number 2.
    for (int i = 0; i < count; ++i) {
        const Chapter &entry = chapters[i];
        if (!entry.isPart())
            ++chapterNumber;
        // The first entry with an id owns its row; a repeated id gets none.
        if (kept.contains(entry.id))
            continue;
        // Taking the row out of rows_ means that whatever is left there after the loop belongs to
        // entries that are gone.
        QWidget *row = rows_.take(entry.id);
        if (entry.isPart()) {
            auto *part = qobject_cast<PlanPartRow *>(row);
            if (!part) {
                // `row` is null for a new entry, and a chapter section if the id used to belong to
                // a chapter.
                retireWidget(row, listLayout_);
                part = new PlanPartRow(store_, list_);
            }
            part->setPart(*project, entry);
            row = part;
        } else {
            auto *section = qobject_cast<PlanChapterSection *>(row);
            if (!section) {
                retireWidget(row, listLayout_);
                section = new PlanChapterSection(store_, list_);
                // Connected only when the section is made; doing so at each refresh would open a
                // card several times for one click.
                connect(section, &PlanChapterSection::cardOpened, this, &PlanView::openCard);
                connect(section, &PlanChapterSection::cardDropped, this, &PlanView::focusCard);
            }
            section->setChapter(entry, chapterNumber, i, count);
            row = section;
        }
        kept.insert(entry.id, row);
        order.append(row);
    }
    for (QWidget *gone : std::as_const(rows_))
        retireWidget(gone, listLayout_);
    rows_ = kept;
    // Rows keep their widgets when the order changes; only moved ones are put back.
    for (int i = 0; i < order.size(); ++i) {
        // Positions before `i` are already right when `i` is reached. Going from A, B, C to C, A,
        // B, only C is moved to the front; A and B then match where they stand.
        QLayoutItem *at = i < listLayout_->count() ? listLayout_->itemAt(i) : nullptr;
        if (at && at->widget() == order[i])
            continue;
        // Removed first so that the layout doesn't hold the same widget twice; for a row just made
        // this does nothing.
        listLayout_->removeWidget(order[i]);
        listLayout_->insertWidget(i, order[i]);
        order[i]->show();
    }
}

void PlanView::addChapter()
{
    // Made outside the edit so that its id is at hand for the focus afterwards.
    const Chapter chapter = ScrPlanOps::newChapter();
    store_.edit([&chapter](Project &project) { project.chapters.append(chapter); });
    const QString id = chapter.id;
    // The timer carries the id and looks the row up when it fires, as a refresh may have replaced
    // the widget by then. With `this` as context it is dropped if the page is destroyed first.
    QTimer::singleShot(focusDelayMs, this, [this, id] { setFocusedTitle(id); });
}

void PlanView::setFocusedTitle(const QString &id)
{
    focusedTitle_ = id;
    QWidget *row = rows_.value(id);
    if (auto *section = qobject_cast<PlanChapterSection *>(row)) {
        section->titleField()->setFocus(Qt::OtherFocusReason);
        ensureWidgetVisible(section->titleField());
    } else if (auto *part = qobject_cast<PlanPartRow *>(row)) {
        part->titleField()->setFocus(Qt::OtherFocusReason);
    }
}

// The dragged card took the focus when it was pressed, and its widget gave
// way to a new one where it landed: the focus follows it there, rather than
// falling to whatever comes next (a chapter's title, which a key would rename).
void PlanView::focusCard(const QString &sceneId)
{
    for (QWidget *row : std::as_const(rows_)) {
        auto *section = qobject_cast<PlanChapterSection *>(row);
        if (!section)
            continue;
        // cards() is read afresh, so this finds the widget now showing the scene; if no section
        // has it, the focus stays where it is.
        for (PlanCardItem *card : section->cards()) {
            if (card->scene().id == sceneId) {
                card->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

void PlanView::newPart()
{
    QString toast;
    // The edit fills `toast` through the reference, and an empty text means there is nothing to
    // tell.
    store_.edit([&toast](Project &project) { toast = ScrPlanOps::newPart(project); });
    if (!toast.isEmpty())
        store_.say(toast);
}

void PlanView::openCard(const QString &sceneId)
{
    // An earlier sheet is closed before the next one is presented, and sheet_ then refers to the
    // new one.
    if (sheet_)
        sheet_->close();
    sheet_ = scrPresentSheet(new SceneCardSheet(store_, sceneId), window(), store_.settings().uiFont);
}

} // namespace ink

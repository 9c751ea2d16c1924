/*
 * Shows one chapter as a header row above a grid of scene cards and keeps both in step with the
 * stored chapter. Data enters through setChapter(), which ignores input equal to what is shown,
 * refreshes the header and calls rebuildCards() if the scene list differs. User actions run the
 * other way: they edit the store, and some then emit a card signal, but none of them changes the
 * card list directly. The handlers read chapterId_ when they run, so they act on the chapter set
 * last.
 */
#include "planning/plan_chapter_section.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>
#include <limits>

#include "planning/plan_card_item.h"
#include "planning/plan_row_kit.h"
#include "planning/plan_text.h"
#include "planning/plan_title_field.h"
#include "planning/scr_plan_ops.h"
#include "store/store.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/font_family.h"
#include "theme/retire_widget.h"
#include "theme/keyboard_panes.h"
#include "theme/scr_armed_icon.h"
#include "theme/scr_flow.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr qreal minColumn = 210;
constexpr int gap = 16;
constexpr int newCardHeight = 170;


constexpr int bleed = PlanCardItem::bleed;
constexpr int areaPadding = 2;
// The tint reaches 2 pixels past the cards, which leaves 18 - 2 = 16 of the bottom outset for
// shadows. Changing either number without shadowRoom stops the build here.
static_assert(PlanCardItem::outsets.bottom() - areaPadding == PlanChapterSection::shadowRoom);

// The header with its hairline along the bottom edge.
class SectionHeader : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The widget is as wide as the card area, so the line is inset by the bleed on both sides
        // to end level with the header's contents.
        QPainter(this).fillRect(QRect(bleed, height() - 1, width() - 2 * bleed, 1), ThemeContext::current().line);
    }
};

// The card area: tinted while a drag hovers over it; a dropped card goes to
// the end of the chapter.
class CardArea : public QWidget
{
public:
    explicit CardArea(PlanChapterSection *section) : QWidget(section), section_(section)
    {
        setAcceptDrops(true);
        const QMargins o = PlanCardItem::outsets;
        // Comes to 60 - 4 + 4 + 18 = 78 pixels, so that the tint, which leaves out 2 at the top
        // and 16 at the bottom, is at least 60 high even with little in the area.
        setMinimumHeight(60 - 2 * areaPadding + o.top() + o.bottom());
    }

    bool targeted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!targeted)
            return;
        // The tint covers the cards and their padding, not the room their shadows take.
        const QMargins o = PlanCardItem::outsets;
        // With the present outsets this takes 8 pixels off the left and right, 2 off the top and
        // 16 off the bottom.
        const QRect tinted = rect().adjusted(o.left() - areaPadding, o.top() - areaPadding,
                                             -(o.right() - areaPadding), -(o.bottom() - areaPadding));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ScrPaint::roundedBox(p, QRectF(tinted), 8, ThemeContext::current().accentSoft, Qt::transparent, 0);
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (!event->mimeData()->hasText())
            return;
        setTargeted(true);
        event->acceptProposedAction();
    }
    void dragLeaveEvent(QDragLeaveEvent *) override { setTargeted(false); }
    // Receives drops in the gaps and over the new-card button; a card accepts drags itself and
    // places the scene before its own. dragEnterEvent() lets in any text, so the drop is accepted
    // here only once dropText() has recognised a scene.
    void dropEvent(QDropEvent *event) override
    {
        setTargeted(false);
        if (section_->dropText(event->mimeData()->text()))
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    void setTargeted(bool on)
    {
        targeted = on;
        update();
    }

    PlanChapterSection *section_;
};

} // namespace

PlanNewCardButton::PlanNewCardButton(QWidget *parent) : QAbstractButton(parent)
{
    setText(QStringLiteral("+ New scene card"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setFont(systemFont(14, QFont::Medium));
    setProperty("focusRingRadius", 3);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    ScrPaint::followTheme(this);
}

// The width plays no part: 170 + 4 + 18 = 192 pixels each time. The outsets are included because
// paintEvent() takes them off again, which lines the dashed box up with the faces of the cards
// beside it.
int PlanNewCardButton::heightForWidth(int) const
{
    return newCardHeight + PlanCardItem::outsets.top() + PlanCardItem::outsets.bottom();
}

QSize PlanNewCardButton::sizeHint() const
{
    return {220, heightForWidth(220)};
}

void PlanNewCardButton::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = QRectF(rect().marginsRemoved(PlanCardItem::outsets));
    ScrPaint::dashedBox(p, cell, 3, t.line, 1.5, 6, 4);
    p.setPen(t.muted);
    p.setFont(font());
    p.drawText(cell, Qt::AlignCenter, text());
}

PlanChapterSection::PlanChapterSection(Store &store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    KeyboardPanes::mark(this);
    label_ = PlanRowKit::label(fontFamily(QStringLiteral("Special Elite"), 13, false, false), 5, 0.65);
    title_ = new PlanTitleField(store, QStringLiteral("Chapter title"),
                                fontFamily(QStringLiteral("Courier Prime"), 19, true, false), 380);
    counts_ = PlanRowKit::label(systemFont(12), 5);
    up_ = new ScrIconButton(QStringLiteral("arrow.up"), QStringLiteral("Move chapter up"));
    down_ = new ScrIconButton(QStringLiteral("arrow.down"), QStringLiteral("Move chapter down"));
    delete_ = new ScrArmedIcon(QStringLiteral("trash"), QStringLiteral("Delete chapter"), QStringLiteral("Delete?"));

    auto *header = new SectionHeader(this);
    auto *flow = new ScrFlow(12, 8, header);
    // The extra pixel at the bottom keeps free the row in which SectionHeader paints its line.
    flow->setContentsMargins(bleed, 0, bleed, 8 + 1);
    flow->addWidget(label_);
    flow->addWidget(title_);
    flow->addWidget(counts_);
    // One widget around the three buttons makes them a single item for the flow, so they stay
    // together.
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(up_);
    row->addWidget(down_);
    row->addWidget(delete_);
    flow->addWidget(buttons);
    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Preferred);
    expanding.setHeightForWidth(true);
    header->setSizePolicy(expanding);

    area_ = new CardArea(this);
    area_->setSizePolicy(expanding);
    grid_ = new AdaptiveGridLayout(minColumn, std::numeric_limits<qreal>::max(), gap, gap, area_);
    grid_->setOutsets(PlanCardItem::outsets);
    // The cards' drop bars, lift and shadows take the room around them.
    grid_->setContentsMargins(PlanCardItem::outsets);
    newCard_ = new PlanNewCardButton(area_);
    grid_->addWidget(newCard_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The area already has 4 - 2 = 2 pixels above its tint, so a spacing of 10 puts the tint 12
    // below the header.
    column->setSpacing(12 - (PlanCardItem::outsets.top() - areaPadding));
    column->addWidget(header);
    column->addWidget(area_);
    setSizePolicy(expanding);

    // Passed as a function and not a value, because setChapter() fills in the id later and may
    // change it.
    PlanRowKit::wireMoves(store_, up_, down_, [this] { return chapterId_; });
    connect(delete_, &ScrArmedIcon::confirmed, this,
            [this] { PlanRowKit::remove(store_, chapterId_, QStringLiteral("Chapter deleted")); });
    connect(newCard_, &QAbstractButton::clicked, this, [this] {
        const QString id = chapterId_;
        std::optional<QString> added;
        // The lambda writes to a local by reference, so edit() has to run it before returning. The
        // card is opened after the edit, and not at all if no id came back.
        store_.edit([&](Project &project) { added = ScrPlanOps::addSceneCard(project, id); });
        if (added)
            emit cardOpened(*added);
    });
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(label_, t.accent);
        ScrPaint::setTextColor(counts_, t.muted);
    });
}

bool PlanChapterSection::isAreaTargeted() const
{
    // The cast holds because the constructor puts a CardArea into area_; storing another type
    // there would break it.
    return static_cast<CardArea *>(area_)->targeted;
}

// Moves the dragged scene into this chapter without naming a scene to put it before. The result
// tells CardArea whether to accept the drop, and is false for text that isn't a scene payload, in
// which case the store is left alone.
bool PlanChapterSection::dropText(const QString &text)
{
    const std::optional<QString> dragged = PlanText::sceneFromPayload(text);
    if (!dragged)
        return false;
    const QString chapter = chapterId_;
    const QString id = *dragged;
    store_.edit([&](Project &project) { ScrPlanOps::moveScene(project, id, chapter); });
    emit cardDropped(id);
    return true;
}

void PlanChapterSection::setChapter(const Chapter &chapter, int number, int index, int count)
{
    Shown next{chapter, number, index, count};
    // Number, index and count belong to the comparison because adding or moving another chapter
    // changes the label and the arrows here while this chapter stays equal.
    if (shown_ == next)
        return;
    shown_ = std::move(next);
    // Has to come before rebuildCards(), which hands the id to each card as the chapter for its
    // drops.
    chapterId_ = chapter.id;
    const QString label = PlanText::chapterLabel(number);
    if (label_->text() != label)
        label_->setText(label);
    title_->setEntry(chapter.id, chapter.title);
    const QString counts = PlanText::chapterCounts(chapter);
    if (counts_->text() != counts)
        counts_->setText(counts);
    // The index counts from 0: of 3 chapters, index 0 can't go up and index 2 can't go down, and a
    // lone chapter has both arrows off.
    up_->setEnabled(index != 0);
    down_->setEnabled(index != count - 1);
    delete_->setArmedLabel(PlanText::chapterDeleteLabel(PlanText::chapterWords(chapter)));
    // A new title or position alone ends here and leaves the cards untouched.
    if (chapter.scenes == scenes_)
        return;
    rebuildCards(chapter.scenes);
}

void PlanChapterSection::rebuildCards(const QList<Scene> &scenes)
{
    scenes_ = scenes;
    // Comparing sizes first keeps cards_[i] in range, and the loop stops at the first id that
    // differs.
    bool sameOrder = scenes.size() == cards_.size();
    for (qsizetype i = 0; sameOrder && i < scenes.size(); ++i)
        sameOrder = cards_[i]->scene().id == scenes[i].id;
    // Reusing the widgets also keeps their keyboard focus and hover state, which new cards would
    // lose.
    if (sameOrder) {
        // Only texts or statuses changed: each card repaints if its own did.
        for (qsizetype i = 0; i < scenes.size(); ++i)
            cards_[i]->setScene(scenes[i], chapterId_);
        return;
    }
    // The cards themselves may be what asked for this (a drop, a delete):
    // they go once control has left them.
    for (PlanCardItem *card : std::as_const(cards_))
        retireWidget(card, grid_);
    cards_.clear();
    // Taken out and added again after the cards, so that the button stays last in the grid.
    grid_->removeWidget(newCard_);
    for (const Scene &scene : scenes) {
        auto *card = new PlanCardItem(store_, scene, chapterId_, area_);
        // Forwarded to the section's own signals, so listeners stay connected when the cards are
        // replaced.
        connect(card, &PlanCardItem::opened, this, &PlanChapterSection::cardOpened);
        connect(card, &PlanCardItem::dropped, this, &PlanChapterSection::cardDropped);
        grid_->addWidget(card);
        // Leaves cards_ parallel to scenes_, one card per scene in the same order, which the order
        // test above depends on at the next call.
        cards_.append(card);
    }
    grid_->addWidget(newCard_);
}

} // namespace ink

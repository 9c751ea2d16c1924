/*
 * Draws the binder's rows in one widget and turns mouse, keyboard and drag input on them into
 * calls on the WriteBinder, which holds the rows and their state. rowsChanged lays out slots_, one
 * for each row in the same order; painting, hit testing and the rectangles all read it, so it has
 * to run after the rows change. Painting notes each row's look as a string, and contentChanged
 * compares those notes with fresh ones to repaint only the rows that differ. The rename field is a
 * real child widget, placed over the title of the row being renamed.
 */
#include "write/binder_list.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/even_digits.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "write/binder_accessible.h"
#include "write/write_binder.h"

namespace ink {

namespace {

using K = BinderRow::Kind;

constexpr int contentHeight = 28; // 5 above, the 18 of the tallest element, 5 below
constexpr int rowGap = 1;
constexpr int glyphSide = 16;
constexpr int spacing = 6;
constexpr int trailing = 4;
constexpr QSize moreSize(20, 18);
constexpr qreal glyphOpacity = 0.75;

// This space lies outside the highlight but belongs to the row, so a click in it still hits the
// row.
int extraAbove(K kind)
{
    return kind == K::part ? 10 : kind == K::chapter ? 2 : 0;
}

int extraBelow(K kind)
{
    return kind == K::book ? 4 : 0;
}

int leading(const BinderRow &row)
{
    // Depth 0 starts at 4 and each level adds 16, so depth 2 starts at 36.
    return row.depth * 16 + 4;
}

QFont titleFont(K kind)
{
    switch (kind) {
    case K::book: return systemFont(13, QFont::Bold);
    case K::chapter: return systemFont(13, QFont::DemiBold);
    case K::part: {
        QFont font = systemFont(11.5, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        return font;
    }
    case K::scene: break;
    }
    return systemFont(13);
}

QFont countFont()
{
    // Used both to measure and to draw, so the width titleRect keeps free is the width the count
    // takes.
    return systemFont(11);
}

} // namespace

BinderList::BinderList(WriteBinder &binder, QWidget *parent)
    : QWidget(parent)
    , binder_(binder)
    , field_(new QLineEdit(this))
{
    installBinderAccessibility();
    setObjectName(QStringLiteral("binderRows"));
    // Without tracking, moves arrive only while a button is held, and the hover could not follow
    // the pointer.
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    field_->setObjectName(QStringLiteral("binderRename"));
    field_->setFrame(false);
    field_->setFont(systemFont(13));
    field_->setTextMargins(5, 1, 5, 1);
    field_->hide();
    ScrPaint::followTheme(this, [this] {
        QPalette palette = field_->palette();
        // The box behind the text is drawn by paintRow, so the field must not cover it with a base
        // of its own.
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, ThemeContext::current().ink);
        field_->setPalette(palette);
    });
    field_->installEventFilter(this);
    // The field is the context object, so the connection ends when the field is destroyed.
    connect(qApp, &QApplication::focusChanged, field_, [this](QWidget *old, QWidget *) {
        // Leaving the field stores what it holds; Escape and Return close it first.
        if (old == field_ && field_->isVisible() && binder_.renaming())
            binder_.commitRename();
    });
}

void BinderList::rowsChanged()
{
    const QList<BinderRow> &rows = binder_.rows();
    slots_.clear();
    slots_.reserve(rows.size());
    int y = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const BinderRow &row = rows[i];
        Slot slot;
        // Rows stack from the top with a gap of 1. A book row is 0 + 28 + 4 = 32 high, so a
        // chapter after it starts at 33 and is 2 + 28 = 30 high.
        slot.top = y;
        slot.extraAbove = extraAbove(row.kind);
        slot.height = slot.extraAbove + contentHeight + extraBelow(row.kind);
        slots_.append(slot);
        y += slot.height + rowGap;
    }
    // What is kept for rows gone (their looks as painted, their lines) goes with them.
    QSet<QString> ids;
    for (const BinderRow &row : rows)
        ids.insert(row.id);
    const auto gone = [&ids](const auto &kept) { return !ids.contains(kept.key()); };
    painted_.removeIf(gone);
    lines_.removeIf(gone);
    // sizeHint is worked out from slots_, so the layout is told only once they are complete.
    updateGeometry();
    placeField();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
    }
}

int BinderList::indexOf(const QString &id) const
{
    const QList<BinderRow> &rows = binder_.rows();
    // Bounded by both lists: until rowsChanged has run, the binder may hold more rows than there
    // are slots, and an index past slots_ must not be returned.
    for (qsizetype i = 0; i < rows.size() && i < slots_.size(); ++i)
        if (rows[i].id == id)
            return int(i);
    return -1;
}

QRect BinderList::rowRect(const QString &id) const
{
    const int i = indexOf(id);
    // An unknown id gives a null rectangle, here and in the other rectangle methods, so callers
    // can pass an id that has left the rows.
    return i < 0 ? QRect() : QRect(0, slots_[i].top, width(), slots_[i].height);
}

QRect BinderList::highlightRect(const QString &id) const
{
    const int i = indexOf(id);
    return i < 0 ? QRect() : QRect(0, slots_[i].top + slots_[i].extraAbove, width(), contentHeight);
}

QRect BinderList::chevronRect(const QString &id) const
{
    const int i = indexOf(id);
    if (i < 0)
        return {};
    const QRect box = highlightRect(id);
    // QRect's center rounds down: for a highlight at 0, 28 high, it is 13. The added 1 gives 13 -
    // 8 + 1 = 6, which leaves 6 above and 6 below the glyph's 16.
    return QRect(leading(binder_.rows()[i]), box.center().y() - glyphSide / 2 + 1, glyphSide, glyphSide);
}

QRect BinderList::moreRect(const QString &id) const
{
    const QRect box = highlightRect(id);
    if (box.isNull())
        return {};
    // QRect::right is the last pixel inside, hence the added 1. In a list 200 wide the button
    // starts at 200 - 4 - 20 = 176, and it sits 5 below the highlight's top.
    return QRect(QPoint(box.right() + 1 - trailing - moreSize.width(), box.center().y() - moreSize.height() / 2 + 1),
                 moreSize);
}

QRect BinderList::titleRect(int index) const
{
    const BinderRow &row = binder_.rows()[index];
    const QRect box = highlightRect(row.id);
    const int left = leading(row) + glyphSide + spacing;
    const QString count = fmt(wWords(binder_.project(), row.id));
    const int countWidth = int(std::ceil(EvenDigits::width(countFont(), count)));
    // The title gets what the glyph, count and button leave. For a scene at depth 1 in a list 200
    // wide, with a count 20 wide, left is 20 + 16 + 6 = 42 and right is 200 - 4 - 26 - 20 - 6 =
    // 144, so the title has 102. A book row has no button and keeps those 26. In a narrow list the
    // width stops at 0 rather than going negative.
    const int right = box.right() + 1 - trailing - (row.kind == K::book ? 0 : moreSize.width() + spacing) - countWidth -
                      spacing;
    return QRect(left, box.top() + 5, std::max(0, right - left), contentHeight - 10);
}

std::optional<BinderRow> BinderList::rowAt(const QPoint &pos) const
{
    const QList<BinderRow> &rows = binder_.rows();
    for (qsizetype i = 0; i < rows.size() && i < slots_.size(); ++i)
        if (pos.y() >= slots_[i].top && pos.y() < slots_[i].top + slots_[i].height)
            return rows[i];
    return std::nullopt;
}

QSize BinderList::sizeHint() const
{
    // The height ends with the last row, without the gap that would follow it.
    return {200, slots_.isEmpty() ? 0 : slots_.last().top + slots_.last().height};
}

QSize BinderList::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void BinderList::openField(const BinderRow &row, const QString &text)
{
    field_->setText(text);
    field_->setPlaceholderText(row.kind == K::part      ? QStringLiteral("Part title")
                               : row.kind == K::chapter ? QStringLiteral("Chapter title")
                                                        : QStringLiteral("Scene title"));
    placeField();
    field_->show();
    // The whole name is selected, so typing replaces it and an arrow key keeps it.
    QTimer::singleShot(0, field_, [this] {
        // The rename may have been closed before this turn came, and a hidden field must not take
        // the focus.
        if (!field_->isVisible())
            return;
        field_->setFocus(Qt::OtherFocusReason);
        field_->selectAll();
    });
    update();
}

void BinderList::closeField()
{
    // Read before hiding, because hiding the field takes its focus away. The rows get the focus
    // only if the field had it, so closing after a click elsewhere does not pull it back.
    const bool hadFocus = field_->hasFocus();
    field_->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    update();
}

void BinderList::placeField()
{
    const auto id = binder_.renaming();
    const int i = id ? indexOf(*id) : -1;
    // Either nothing is being renamed or the renamed row is no longer among the rows, so there is
    // no title to lie over.
    if (i < 0) {
        field_->hide();
        return;
    }
    // One pixel more above and below than the title, 20 high instead of 18. paintRow draws the box
    // from this same geometry.
    field_->setGeometry(titleRect(i).adjusted(0, -1, 0, 1));
}

void BinderList::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The rows asked for, not those between them: the current scene's mark
    // moving asks for the row it left and the row it went to.
    const QList<BinderRow> &rows = binder_.rows();
    for (qsizetype i = 0; i < rows.size() && i < slots_.size(); ++i)
        if (event->region().intersects(QRect(0, slots_[i].top, width(), slots_[i].height)))
            paintRow(painter, int(i));
}

void BinderList::contentChanged()
{
    redrawChanged([](const BinderRow &) { return true; });
}

void BinderList::contentChanged(const QSet<QString> &ids)
{
    redrawChanged([&ids](const BinderRow &row) { return ids.contains(row.id); });
}

void BinderList::redrawChanged(const std::function<bool(const BinderRow &)> &among)
{
    // A key typed into a scene changes its count and its chapter's: only
    // those rows are drawn again, not the whole list.
    const QRect seen = visibleRegion().boundingRect();
    const QList<BinderRow> &rows = binder_.rows();
    for (qsizetype i = 0; i < rows.size() && i < slots_.size(); ++i) {
        const QRect row(0, slots_[i].top, width(), slots_[i].height);
        // The look is worked out last because it needs a word count; rows out of sight or outside
        // the set are dismissed before that. A row not painted yet has an empty note, which no
        // look equals, so it is drawn.
        if (row.intersects(seen) && among(rows[i]) && painted_.value(rows[i].id) != rowLook(int(i)))
            update(row);
    }
}

QString BinderList::rowLook(int index) const
{
    const BinderRow &row = binder_.rows()[index];
    const auto &state = binder_.uiState();
    // Whether the row is the focus, current, hovered, dragged or renamed one,
    // not which row is: another scene made current changes the look of the
    // two rows the mark moves between, not of every row.
    const auto is = [&row](const std::optional<QString> &id) { return QString::number(id == row.id); };
    // This has to name whatever paintRow reads from the row and the binder. Something drawn but
    // left out here would stay stale on screen when it alone changed. The drop mark is absent
    // because the drag handlers repaint the whole list themselves.
    const QStringList look{row.id, QString::number(int(row.kind)), QString::number(row.depth), row.label,
                           row.small.value_or(QString()), row.status, QString::number(row.hasChildren),
                           is(state.focusId), is(state.sid), QString::number(state.collapsed.value(row.id, false)),
                           is(binder_.hover()), is(binder_.drag().dragging()), is(binder_.renaming()),
                           QString::number(state.focusId == row.id && hasFocus()),
                           fmt(wWords(binder_.project(), row.id))};
    // The separator keeps neighbouring fields apart. Without it, "1" and "23" would join to the
    // same text as "12" and "3", and a change could go unnoticed.
    return look.join(QChar(0x1f));
}

void BinderList::paintRow(QPainter &painter, int index)
{
    const Theme &t = ThemeContext::current();
    const BinderRow &row = binder_.rows()[index];
    // Noted at the moment of drawing, so redrawChanged compares against what is really on screen.
    painted_.insert(row.id, rowLook(index));
    const auto &state = binder_.uiState();
    const bool isFocus = state.focusId == row.id;
    // The focus look wins: a scene that is both focus and current gets the solid fill and no bar.
    const bool isCurrent = !isFocus && row.kind == K::scene && state.sid == row.id;
    const bool hovered = binder_.hover() == row.id;
    const QRectF box = highlightRect(row.id);

    painter.save();
    // setOpacity replaces the old value, so later steps multiply by painter.opacity() to keep this
    // one. The count of a dragged row comes out at 0.35 * 0.6 = 0.21.
    painter.setOpacity(binder_.drag().dragging() == row.id ? 0.35 : 1);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    if (isFocus)
        painter.fillPath(shape, t.ink);
    else if (isCurrent || hovered)
        painter.fillPath(shape, t.accentSoft);
    if (isCurrent) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(box.left(), box.top(), 3, box.height()), 1.5, 1.5);
        painter.fillPath(bar, t.accent);
    }
    // The ring shows only while the list has the keyboard, which is why focusInEvent and
    // focusOutEvent ask for a repaint.
    if (isFocus && hasFocus()) {
        painter.setPen(QPen(t.accent, 1.5));
        painter.drawPath(shape);
    }
    const QColor text = isFocus ? t.paper : t.ink;

    // Leading glyph.
    const QRectF glyph = chevronRect(row.id);
    const auto symbol = [&](const QString &name, qreal side, QFont::Weight weight) {
        painter.save();
        painter.setOpacity(painter.opacity() * glyphOpacity);
        SymbolIcon::paint(painter, QRectF(glyph.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), name, text,
                          weight);
        painter.restore();
    };
    if (row.kind == K::book) {
        symbol(QStringLiteral("book.closed"), 12, QFont::Normal);
    } else if (row.kind == K::scene) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isFocus ? t.paper : t.statusColor(row.status));
        painter.drawEllipse(QRectF(glyph.center() - QPointF(3.5, 3.5), QSizeF(7, 7)));
    } else if (row.hasChildren) {
        const bool collapsed = state.collapsed.value(row.id, false);
        symbol(collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"), 10, QFont::Bold);
    } else {
        // A part or chapter with nothing in it has no chevron. The mouse and tooltip code test
        // hasChildren too, so this spot then behaves like the rest of the row.
        symbol(QStringLiteral("folder"), 11, QFont::Normal);
    }

    // Title, or the rename field's box.
    const QRect title = titleRect(index);
    // Creates the entry on the first paint. The reference stays good because nothing further down
    // changes lines_.
    Lines &lines = lines_[row.id];
    if (binder_.renaming() == row.id) {
        // Only the box is drawn here; the text comes from the field lying over it.
        ScrPaint::roundedBox(painter, QRectF(field_->geometry()), 4, t.paper, t.accent, 1);
    } else if (row.kind == K::part) {
        const QFont capsFont = titleFont(K::part);
        const QString caps = row.label.toUpper();
        painter.setPen(text);
        const qreal capsWidth = QFontMetricsF(capsFont).horizontalAdvance(caps);
        lines.title.set(caps, capsFont, title.width());
        lines.title.draw(painter, QRectF(title));
        // The small text gets only what the capitals leave: with 102 for the title and capitals 70
        // wide, it has 32. When the capitals fill the title it is not drawn.
        if (row.small && capsWidth < title.width()) {
            const QRectF after(title.left() + capsWidth, title.top(), title.width() - capsWidth, title.height());
            lines.rest.set(QStringLiteral(" \u00B7 ") + *row.small, systemFont(12), after.width());
            lines.rest.draw(painter, after);
        }
    } else {
        painter.setPen(text);
        lines.title.set(row.label, titleFont(row.kind), title.width());
        lines.title.draw(painter, QRectF(title));
    }

    // Word count, then the "More actions" button.
    const int countRight = int(box.right()) + 1 - trailing - (row.kind == K::book ? 0 : moreSize.width() + spacing);
    painter.save();
    painter.setOpacity(painter.opacity() * 0.6);
    painter.setPen(text);
    painter.setFont(countFont());
    EvenDigits::draw(painter, QRectF(title.right() + 1, box.top(), countRight - title.right() - 1, box.height()),
                     Qt::AlignRight | Qt::AlignVCenter, fmt(wWords(binder_.project(), row.id)));
    painter.restore();
    // Drawn only on the focus or hovered row, though titleRect keeps the place free on each row
    // but the book. Titles therefore do not shift as the pointer passes.
    if (row.kind != K::book && (isFocus || hovered)) {
        painter.save();
        painter.setOpacity(painter.opacity() * 0.8);
        painter.setPen(text);
        painter.setFont(systemFont(16));
        painter.drawText(QRectF(moreRect(row.id)), Qt::AlignCenter, QStringLiteral("\u22EF"));
        painter.restore();
    }

    // Where a drop would land.
    if (binder_.drag().dropTarget() == row.id) {
        painter.setPen(Qt::NoPen);
        switch (binder_.drag().dropPos()) {
        case WDrop::Above: painter.fillRect(QRectF(box.left(), box.top(), box.width(), 2), t.accent); break;
        // On a highlight 28 high this covers 27 to 29, so the line reaches one pixel into the gap
        // below the row.
        case WDrop::Below: painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 2), t.accent); break;
        case WDrop::Into: {
            QPainterPath outline;
            // The stroke is 2 wide and centred on its path, so an inset of 1 keeps it within the
            // highlight.
            outline.addRoundedRect(box.adjusted(1, 1, -1, -1), 6, 6);
            painter.strokePath(outline, QPen(t.accent, 2));
            break;
        }
        }
    }
    painter.restore();
}

bool BinderList::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const auto row = rowAt(help->pos());
        if (!row) {
            // Between rows there is nothing to describe, so a tip still open from the last row is
            // taken down.
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QString tip = binderTooltip(*row);
        if (row->kind != K::book && moreRect(row->id).contains(help->pos()))
            tip = QStringLiteral("More actions");
        else if ((row->kind == K::part || row->kind == K::chapter) && row->hasChildren &&
                 chevronRect(row->id).contains(help->pos()))
            tip = binder_.uiState().collapsed.value(row->id, false) ? QStringLiteral("Expand")
                                                                     : QStringLiteral("Collapse");
        QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

bool BinderList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        // Taken here, so the key does not travel on to the rows as well.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape: binder_.cancelRename(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: binder_.commitRename(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BinderList::mousePressEvent(QMouseEvent *event)
{
    // Each press starts from nothing, so what an earlier gesture left cannot become a pick or a
    // drag. The control branches below return with pressRow_ still empty.
    pressAt_.reset();
    pressRow_.reset();
    pressOnControl_ = false;
    const auto row = rowAt(event->position().toPoint());
    if (!row || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    if ((row->kind == K::part || row->kind == K::chapter) && row->hasChildren &&
        chevronRect(row->id).adjusted(-2, -4, 2, 4).contains(pos)) {
        pressOnControl_ = true;
        binder_.store().writeToggleCollapse(row->id);
        return;
    }
    if (row->kind != K::book && moreRect(row->id).contains(pos)) {
        pressOnControl_ = true;
        std::unique_ptr<QMenu> menu = binder_.menu(*row);
        // exec returns once the menu has closed, so the unique_ptr keeps it alive for as long as
        // it is open.
        menu->exec(mapToGlobal(moreRect(row->id).bottomLeft()));
        return;
    }
    // Nothing is picked yet. The release picks the row, unless mouseMoveEvent turns the press into
    // a drag first.
    pressAt_ = pos;
    pressRow_ = row;
}

void BinderList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        const auto row = rowAt(pos);
        binder_.setHover(row ? std::optional<QString>(row->id) : std::nullopt);
        return;
    }
    // Only chapters and scenes can be dragged, and only once the pointer has gone the platform's
    // drag distance, so a slightly shaky click remains a click.
    if (pressAt_ && pressRow_ && (pressRow_->kind == K::chapter || pressRow_->kind == K::scene) &&
        (pos - *pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Copied, because the press is cleared before runDrag, which blocks until the drop. With
        // the press gone, a release after the drag picks nothing.
        const BinderRow row = *pressRow_;
        pressAt_.reset();
        pressRow_.reset();
        runDrag(row);
    }
}

void BinderList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pressRow_ && !pressOnControl_) {
        const BinderRow row = *pressRow_;
        pressRow_.reset();
        pressAt_.reset();
        binder_.pick(row);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void BinderList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click has picked the row already.
    const auto row = rowAt(event->position().toPoint());
    // Qt sends a double click in place of the second press, and one more release follows it. With
    // no pressed row, that release does not pick the row again.
    pressRow_.reset();
    pressAt_.reset();
    if (event->button() != Qt::LeftButton || !row || row->kind == K::book)
        return;
    const QPoint pos = event->position().toPoint();
    // Two quick clicks on a control are not a request to rename.
    if (moreRect(row->id).contains(pos) || (row->hasChildren && chevronRect(row->id).contains(pos)))
        return;
    binder_.startRename(*row);
}

void BinderList::leaveEvent(QEvent *)
{
    binder_.setHover(std::nullopt);
}

void BinderList::contextMenuEvent(QContextMenuEvent *event)
{
    std::optional<BinderRow> row;
    QPoint at = event->globalPos();
    // A menu asked for from the keyboard belongs to the row keyboard moves start from, not to
    // whatever lies under the pointer, and opens below its highlight.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const int i = keyboardRow();
        if (i >= 0) {
            row = binder_.rows()[i];
            at = mapToGlobal(highlightRect(row->id).bottomLeft());
        }
    } else {
        row = rowAt(event->pos());
    }
    if (!row || row->kind == K::book)
        return;
    // The temporary that owns the menu lives to the end of this statement, and so until exec has
    // returned.
    binder_.menu(*row)->exec(at);
}

int BinderList::keyboardRow() const
{
    const auto &focus = binder_.uiState().focusId;
    const int i = focus ? indexOf(*focus) : -1;
    // A focus row that is not in the list falls back to the first row; -1 means there are no rows
    // at all.
    return i >= 0 ? i : (binder_.rows().isEmpty() ? -1 : 0);
}

const QList<BinderList::Key> &BinderList::keys()
{
    // Built on the first call and shared after that. The actions capture nothing, because act is a
    // plain function pointer; the list, the row and the key come in as arguments.
    static const QList<Key> table = {
        {{Qt::Key_Up, Qt::Key_Down}, QT_TR_NOOP("Walk the rows, showing each on the page"),
         [](BinderList &list, qsizetype i, Qt::Key key) {
             const QList<BinderRow> &rows = list.binder_.rows();
             const qsizetype next = i + (key == Qt::Key_Up ? -1 : 1);
             // At either end the key does nothing: with 5 rows, Down on row 4 gives 5, which is
             // out of range.
             if (next >= 0 && next < rows.size())
                 list.binder_.walk(rows[next]);
         }},
        {{Qt::Key_Left, Qt::Key_Right}, QT_TR_NOOP("Collapse or expand a part or chapter"),
         [](BinderList &list, qsizetype i, Qt::Key key) {
             const BinderRow &row = list.binder_.rows()[i];
             // Toggles only when the key asks for the other state: Right on a collapsed row
             // compares true with true and expands it, while Right on an open row compares false
             // with true and does nothing.
             if (row.hasChildren && list.binder_.uiState().collapsed.value(row.id, false) == (key == Qt::Key_Right))
                 list.binder_.store().writeToggleCollapse(row.id);
         }},
        {{Qt::Key_F2}, QT_TR_NOOP("Rename"),
         [](BinderList &list, qsizetype i, Qt::Key) {
             const BinderRow &row = list.binder_.rows()[i];
             if (row.kind != K::book)
                 list.binder_.startRename(row);
         }},
        // Opens the row as a click does: a scene hands the keyboard to its editor.
        {{Qt::Key_Return, Qt::Key_Enter}, QT_TR_NOOP("Open in the text"),
         [](BinderList &list, qsizetype i, Qt::Key) { list.binder_.pick(list.binder_.rows()[i]); }},
        {{Qt::Key_Delete}, QT_TR_NOOP("Delete"),
         [](BinderList &list, qsizetype i, Qt::Key) {
             // The book row matches none of the branches, so Delete does nothing on it.
             const BinderRow &row = list.binder_.rows()[i];
             if (row.kind == K::part)
                 list.binder_.run(row, BinderMenuItem::Action::removePart);
             else if (row.kind == K::chapter)
                 list.binder_.run(row, BinderMenuItem::Action::deleteChapter);
             else if (row.kind == K::scene)
                 list.binder_.run(row, BinderMenuItem::Action::deleteScene);
         }},
    };
    return table;
}

void BinderList::keyPressEvent(QKeyEvent *event)
{
    const int i = keyboardRow();
    const auto key = Qt::Key(event->key());
    if (i >= 0) {
        for (const Key &entry : keys()) {
            if (entry.keys.contains(key)) {
                // A listed key ends here even when its action finds nothing to do. Other keys, and
                // any key when there are no rows, go to QWidget.
                entry.act(*this, i, key);
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void BinderList::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void BinderList::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void BinderList::runDrag(const BinderRow &row)
{
    auto *drag = new QDrag(this);
    // setMimeData takes ownership of the data, so the smart pointer has to let go of it.
    drag->setMimeData(binder_.beginDrag(row).release());
    update();
    // Blocks until the drag is over; the drag and drop handlers below run during this call when
    // the pointer is over the list.
    drag->exec(Qt::MoveAction);
    // However the drag ended (dropped outside, cancelled), the row is no longer dragged.
    binder_.drag().end();
    overRow_.reset();
    update();
}

void BinderList::dragOver(QDropEvent *event)
{
    if (!binder_.ownsDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const auto row = rowAt(pos);
    // Qt reports enter and leave for the widget, not for its rows, so leaving a row is found by
    // comparing with overRow_. The row is looked up again by id, as it may be gone.
    if (overRow_ && (!row || row->id != *overRow_))
        if (const auto left = binder_.row(*overRow_))
            binder_.drag().exit(*left);
    overRow_ = row ? std::optional<QString>(row->id) : std::nullopt;
    if (row)
        binder_.drag().update(binder_.project(), *row, pos.y() - highlightRect(row->id).top());
    event->setDropAction(Qt::MoveAction);
    // Accepted over every row and gap, even where no mark is shown; whether a row takes the drop
    // is settled in dropEvent.
    event->accept();
    update();
}

void BinderList::dragEnterEvent(QDragEnterEvent *event)
{
    dragOver(event);
}

void BinderList::dragMoveEvent(QDragMoveEvent *event)
{
    dragOver(event);
}

void BinderList::dragLeaveEvent(QDragLeaveEvent *)
{
    if (overRow_)
        if (const auto left = binder_.row(*overRow_))
            binder_.drag().exit(*left);
    overRow_.reset();
    update();
}

void BinderList::dropEvent(QDropEvent *event)
{
    // A drop comes without a leave event, so the row under the drag is forgotten here.
    overRow_.reset();
    const auto row = rowAt(event->position().toPoint());
    if (!binder_.ownsDrag(event->mimeData()) || !row) {
        event->ignore();
        return;
    }
    if (binder_.perform(*row)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    update();
}

} // namespace ink

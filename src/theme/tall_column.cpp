#include "theme/tall_column.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QSet>
#include <algorithm>

namespace ink {

namespace {

bool fixedWidth(const QWidget *widget)
{
    return widget->minimumWidth() == widget->maximumWidth();
}

// The width a widget takes in a column `inner` wide.
int widthIn(const QWidget *widget, int inner)
{
    return fixedWidth(widget) ? widget->minimumWidth() : inner;
}

// The height a widget asks for at a width, within its own bounds.
int heightAt(const QWidget *widget, int width)
{
    const int asked = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
    const int height = asked >= 0 ? asked : widget->sizeHint().height();
    return std::clamp(height, widget->minimumHeight(), widget->maximumHeight());
}

bool shown(const QWidget *widget)
{
    return widget && !widget->isHidden();
}

// The column's own turn to place what changed.
const QEvent::Type placeRequest = QEvent::Type(QEvent::registerEventType());

} // namespace

TallColumn::TallColumn(QWidget *parent)
    : QWidget(parent)
{
    // A scroll area asks a content of such a policy for its height at its width.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TallColumn::setMargins(const QMargins &margins)
{
    if (margins == margins_)
        return;
    margins_ = margins;
    stale(-1);
    place();
}

void TallColumn::setWidgets(const QList<QWidget *> &widgets)
{
    const QSet<QWidget *> kept(widgets.begin(), widgets.end());
    for (const Entry &entry : std::as_const(entries_)) {
        if (entry.widget && !kept.contains(entry.widget))
            entry.widget->removeEventFilter(this);
    }
    entries_.clear();
    index_.clear();
    for (QWidget *widget : widgets) {
        if (widget->parentWidget() != this)
            widget->setParent(this);
        index_.insert(widget, entries_.size());
        entries_.append(Entry{widget, 0, true, 0, QRect()});
        widget->show();
        widget->installEventFilter(this);
    }
    stale(-1);
    place();
}

QList<QWidget *> TallColumn::widgets() const
{
    QList<QWidget *> out;
    for (const Entry &entry : entries_) {
        if (entry.widget)
            out.append(entry.widget);
    }
    return out;
}

void TallColumn::replaceWidget(QWidget *from, QWidget *to)
{
    const auto found = index_.constFind(from);
    if (found == index_.constEnd() || entries_[*found].widget != from)
        return;
    // Only the new widget is asked its height and only what lies below it
    // moves: the editors of a page that scrolls come and go one at a time.
    const qsizetype at = *found;
    from->removeEventFilter(this);
    from->hide();
    index_.remove(from);
    if (to->parentWidget() != this)
        to->setParent(this);
    index_.insert(to, at);
    entries_[at].widget = to;
    to->show();
    to->installEventFilter(this);
    stale(at);
    place();
}

int TallColumn::innerWidth(int width) const
{
    return std::max(0, width - margins_.left() - margins_.right());
}

int TallColumn::heightOfAll(int inner) const
{
    int height = 0;
    for (const Entry &entry : entries_) {
        if (shown(entry.widget))
            height += heightAt(entry.widget, widthIn(entry.widget, inner));
    }
    return height;
}

int TallColumn::heightForWidth(int width) const
{
    const int inner = innerWidth(width);
    // A column out of sight hears of no change: it asks every widget.
    if (!isVisible() || inner != innerWidth(this->width()))
        return margins_.top() + margins_.bottom() + heightOfAll(inner);
    measure();
    return margins_.top() + margins_.bottom() + total_;
}

void TallColumn::measure() const
{
    const int inner = innerWidth(width());
    if (inner != measuredInner_) {
        measuredInner_ = inner;
        allStale_ = true;
    }
    const auto ask = [&](Entry &entry) {
        const int height = shown(entry.widget) ? heightAt(entry.widget, widthIn(entry.widget, inner)) : 0;
        total_ += height - entry.height;
        entry.height = height;
        entry.stale = false;
    };
    if (allStale_) {
        total_ = 0;
        for (Entry &entry : entries_) {
            entry.height = 0;
            ask(entry);
        }
    } else {
        for (const qsizetype index : std::as_const(staleIndices_)) {
            if (entries_[index].stale)
                ask(entries_[index]);
        }
    }
    allStale_ = false;
    staleIndices_.clear();
}

QSize TallColumn::sizeHint() const
{
    int width = 0;
    for (const Entry &entry : entries_) {
        if (shown(entry.widget))
            width = std::max(width, fixedWidth(entry.widget) ? entry.widget->minimumWidth()
                                                             : entry.widget->sizeHint().width());
    }
    width += margins_.left() + margins_.right();
    return QSize(width, heightForWidth(width));
}

QSize TallColumn::minimumSizeHint() const
{
    int width = 0;
    for (const Entry &entry : entries_) {
        if (shown(entry.widget))
            width = std::max(width, entry.widget->minimumWidth());
    }
    width += margins_.left() + margins_.right();
    return QSize(width, heightForWidth(std::max(width, this->width())));
}

void TallColumn::place()
{
    if (!isVisible())
        markStale(-1);
    measure();
    const int inner = innerWidth(width());
    const qsizetype from = std::exchange(firstUnplaced_, entries_.size());
    const qsizetype last = std::exchange(lastUnplaced_, -1);
    int y = margins_.top();
    if (from > 0 && from < entries_.size())
        y = entries_[from - 1].top + entries_[from - 1].height;
    for (qsizetype i = from; i < entries_.size(); ++i) {
        Entry &entry = entries_[i];
        // Below the last widget that changed, a widget where it was put
        // has all the others where they were put too.
        if (i > last && entry.top == y)
            break;
        entry.top = y;
        if (!shown(entry.widget))
            continue;
        QWidget *widget = entry.widget;
        const int w = widthIn(widget, inner);
        const int x = fixedWidth(widget) ? margins_.left() + (inner - w) / 2 : margins_.left();
        // Kept before the widget hears of it: its resize is the column's own.
        entry.placed = QRect(x, y, w, entry.height);
        if (widget->geometry() != entry.placed)
            widget->setGeometry(entry.placed);
        y += entry.height;
    }
}

void TallColumn::settle()
{
    place();
    const QList<QPointer<TallColumn>> changed = std::exchange(unsettled_, {});
    for (const QPointer<TallColumn> &column : changed) {
        if (column)
            column->settle();
    }
}

void TallColumn::markStale(qsizetype index)
{
    if (index < 0) {
        allStale_ = true;
        firstUnplaced_ = 0;
        lastUnplaced_ = entries_.size() - 1;
        return;
    }
    Entry &entry = entries_[index];
    if (!entry.stale) {
        entry.stale = true;
        staleIndices_.append(index);
    }
    firstUnplaced_ = std::min(firstUnplaced_, index);
    lastUnplaced_ = std::max(lastUnplaced_, index);
}

void TallColumn::changed()
{
    if (!isVisible())
        return;
    queuePlace();
    // Whoever places the column learns that its height may have changed.
    if (auto *column = qobject_cast<TallColumn *>(parentWidget()))
        column->widgetChanged(this);
    else
        updateGeometry();
}

void TallColumn::stale(qsizetype index)
{
    markStale(index);
    changed();
}

void TallColumn::widgetChanged(QWidget *widget)
{
    const auto found = index_.constFind(widget);
    if (found == index_.constEnd() || entries_[*found].widget != widget)
        return;
    if (auto *column = qobject_cast<TallColumn *>(widget); column && !unsettled_.contains(column))
        unsettled_.append(column);
    stale(*found);
}

void TallColumn::queuePlace()
{
    if (std::exchange(placeQueued_, true))
        return;
    QCoreApplication::postEvent(this, new QEvent(placeRequest));
}

bool TallColumn::event(QEvent *event)
{
    if (event->type() == placeRequest) {
        placeQueued_ = false;
        // The columns among the widgets placed what changed in them in
        // their own turns, which came first.
        unsettled_.clear();
        place();
        return true;
    }
    switch (event->type()) {
    case QEvent::LayoutRequest: {
        // A widget asks for another height, and does not say which: every
        // widget is asked again but the columns, which say so themselves.
        for (qsizetype i = 0; i < entries_.size(); ++i) {
            if (!qobject_cast<TallColumn *>(entries_[i].widget.data()))
                markStale(i);
        }
        changed();
        place();
        break;
    }
    case QEvent::Show:
        // Out of sight, the widgets' changes were not heard.
        stale(-1);
        break;
    case QEvent::ChildRemoved:
        // A widget that went (deleted, or given to another parent) takes no room.
        if (const auto found = index_.constFind(static_cast<QChildEvent *>(event)->child());
            found != index_.constEnd())
            stale(*found);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TallColumn::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Resize && type != QEvent::ShowToParent && type != QEvent::HideToParent)
        return false;
    const auto found = index_.constFind(watched);
    if (found == index_.constEnd() || entries_[*found].widget != watched)
        return false;
    const QWidget *widget = entries_[*found].widget;
    // A widget resized by the column is where the column put it.
    if (type != QEvent::Resize || widget->geometry() != entries_[*found].placed)
        stale(*found);
    return false;
}

void TallColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        markStale(-1);
    place();
}

} // namespace ink

#include "theme/tall_column.h"

#include <QEvent>
#include <algorithm>

namespace ink {

namespace {

bool fixedWidth(const QWidget *widget)
{
    return widget->minimumWidth() == widget->maximumWidth();
}

// The height a widget asks for at a width, within its own bounds.
int heightAt(const QWidget *widget, int width)
{
    const int asked = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
    const int height = asked >= 0 ? asked : widget->sizeHint().height();
    return std::clamp(height, widget->minimumHeight(), widget->maximumHeight());
}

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
    updateGeometry();
    place();
}

void TallColumn::setWidgets(const QList<QWidget *> &widgets)
{
    widgets_.clear();
    for (QWidget *widget : widgets) {
        if (widget->parentWidget() != this)
            widget->setParent(this);
        widgets_.append(widget);
        widget->show();
    }
    updateGeometry();
    place();
}

QList<QWidget *> TallColumn::widgets() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &widget : widgets_) {
        if (widget)
            out.append(widget);
    }
    return out;
}

void TallColumn::replaceWidget(QWidget *from, QWidget *to)
{
    QList<QWidget *> now = widgets();
    const qsizetype at = now.indexOf(from);
    if (at < 0)
        return;
    now[at] = to;
    from->hide();
    setWidgets(now);
}

int TallColumn::innerWidth(int width) const
{
    return std::max(0, width - margins_.left() - margins_.right());
}

int TallColumn::heightForWidth(int width) const
{
    const int inner = innerWidth(width);
    int height = margins_.top() + margins_.bottom();
    for (const QPointer<QWidget> &widget : widgets_) {
        if (widget && !widget->isHidden())
            height += heightAt(widget, fixedWidth(widget) ? widget->minimumWidth() : inner);
    }
    return height;
}

QSize TallColumn::sizeHint() const
{
    int width = 0;
    for (const QPointer<QWidget> &widget : widgets_) {
        if (widget && !widget->isHidden())
            width = std::max(width, fixedWidth(widget) ? widget->minimumWidth() : widget->sizeHint().width());
    }
    width += margins_.left() + margins_.right();
    return QSize(width, heightForWidth(width));
}

QSize TallColumn::minimumSizeHint() const
{
    int width = 0;
    for (const QPointer<QWidget> &widget : widgets_) {
        if (widget && !widget->isHidden())
            width = std::max(width, widget->minimumWidth());
    }
    width += margins_.left() + margins_.right();
    return QSize(width, heightForWidth(std::max(width, this->width())));
}

void TallColumn::place()
{
    const int inner = innerWidth(width());
    int y = margins_.top();
    for (const QPointer<QWidget> &widget : widgets_) {
        if (!widget || widget->isHidden())
            continue;
        const int w = fixedWidth(widget) ? widget->minimumWidth() : inner;
        const int x = fixedWidth(widget) ? margins_.left() + (inner - w) / 2 : margins_.left();
        const int h = heightAt(widget, w);
        widget->setGeometry(x, y, w, h);
        y += h;
    }
}

void TallColumn::settle()
{
    place();
    for (const QPointer<QWidget> &widget : widgets_) {
        if (auto *column = qobject_cast<TallColumn *>(widget.data()))
            column->settle();
    }
}

bool TallColumn::event(QEvent *event)
{
    // A widget of the column grew, shrank, came or went.
    if (event->type() == QEvent::LayoutRequest) {
        place();
        updateGeometry();
    }
    return QWidget::event(event);
}

void TallColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

} // namespace ink

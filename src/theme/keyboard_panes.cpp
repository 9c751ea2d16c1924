#include "theme/keyboard_panes.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <algorithm>

namespace ink::KeyboardPanes {

namespace {

// Rides on a pane as its child: what the pane knows of the keyboard.
class PaneMark : public QObject
{
public:
    PaneMark(QWidget *pane, std::function<QWidget *()> entry) : QObject(pane), entry(std::move(entry))
    {
        setObjectName(name());
    }

    static QString name() { return QStringLiteral("keyboardPane"); }
    // The marks among `owner`'s children, at any depth.
    static QList<PaneMark *> in(const QObject *owner)
    {
        QList<PaneMark *> marks;
        for (QObject *child : owner->findChildren<QObject *>(name()))
            if (auto *mark = dynamic_cast<PaneMark *>(child))
                marks.append(mark);
        return marks;
    }

    QWidget *pane() const { return static_cast<QWidget *>(parent()); }

    std::function<QWidget *()> entry;
    QPointer<QWidget> left; // the control the keyboard last left the pane from
};

bool takesKeyboard(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// The first control inside `widget` that Tab reaches, else `widget` itself
// when it takes the keyboard.
QWidget *firstControlIn(QWidget *widget)
{
    for (QWidget *next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain()) {
        if (widget->isAncestorOf(next) && takesKeyboard(next))
            return next;
    }
    return takesKeyboard(widget) ? widget : nullptr;
}

QWidget *landingIn(const PaneMark &mark)
{
    QWidget *pane = mark.pane();
    if (QWidget *left = mark.left; takesKeyboard(left) && pane->isAncestorOf(left))
        return left;
    if (QWidget *entry = mark.entry ? mark.entry() : nullptr)
        return takesKeyboard(entry) ? entry : firstControlIn(entry);
    return firstControlIn(pane);
}

// A pane may lie partly out of view, as a section of a long board does: the
// control that takes the focus scrolls in.
void bringIntoView(QWidget *control)
{
    for (QWidget *up = control->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            area->ensureWidgetVisible(control);
    }
}

// The panes shown in `window`, left to right and, in one column, top to bottom.
QList<PaneMark *> shownPanes(QWidget *window)
{
    QList<PaneMark *> panes;
    for (PaneMark *mark : PaneMark::in(window)) {
        QWidget *pane = mark->pane();
        if (pane->window() == window && pane->isVisible() && !pane->size().isEmpty())
            panes.append(mark);
    }
    const auto at = [window](const PaneMark *mark) {
        const QPoint topLeft = mark->pane()->mapTo(window, QPoint(0, 0));
        return std::pair(topLeft.x(), topLeft.y());
    };
    std::stable_sort(panes.begin(), panes.end(), [&at](const PaneMark *a, const PaneMark *b) { return at(a) < at(b); });
    return panes;
}

} // namespace

void mark(QWidget *pane, std::function<QWidget *()> entry)
{
    new PaneMark(pane, std::move(entry));
}

bool isPane(const QWidget *widget)
{
    const QList<QObject *> marks = widget->findChildren<QObject *>(PaneMark::name(), Qt::FindDirectChildrenOnly);
    return std::any_of(marks.begin(), marks.end(), [](QObject *mark) { return dynamic_cast<PaneMark *>(mark); });
}

QWidget *move(QWidget *window, int step)
{
    if (!window)
        return nullptr;
    const QList<PaneMark *> panes = shownPanes(window);
    QWidget *focus = QApplication::focusWidget();
    // The innermost pane holding the focus, as a pane may lie within another.
    qsizetype from = -1;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        QWidget *pane = panes[i]->pane();
        if (focus && (pane == focus || pane->isAncestorOf(focus))
            && (from < 0 || panes[from]->pane()->isAncestorOf(pane)))
            from = i;
    }
    if (from >= 0)
        panes[from]->left = focus;
    // Without a pane holding the focus, F6 starts at the first and Shift+F6 at the last.
    qsizetype to = from >= 0 ? from : (step > 0 ? -1 : 0);
    for (qsizetype tried = 0; tried < panes.size(); ++tried) {
        to = (to + step + panes.size()) % panes.size();
        if (to == from)
            break;
        if (QWidget *landing = landingIn(*panes[to])) {
            landing->setFocus(Qt::ShortcutFocusReason);
            bringIntoView(landing);
            return landing;
        }
    }
    return nullptr;
}

} // namespace ink::KeyboardPanes

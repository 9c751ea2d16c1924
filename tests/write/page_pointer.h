#pragma once

#include "editor/kr_text_view.h"
#include "write/write_manuscript.h"

#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace ink::test {

// The writer's mouse over the manuscript page, at points of what the page
// shows (its viewport's coordinates, which may lie beyond it). The widget
// under the press takes it, and the moves and the release go to that widget
// while the button is held, wherever the pointer goes, as a real mouse's do.
class PagePointer
{
public:
    explicit PagePointer(WriteManuscript &page)
        : m_page(page)
    {
    }

    void press(QPoint at)
    {
        QWidget *view = m_page.viewport();
        QWidget *under = view->childAt(at);
        m_held = under ? under : view;
        QTest::mousePress(m_held, Qt::LeftButton, {}, local(at));
    }
    void moveTo(QPoint at) { QTest::mouseMove(m_held, local(at)); }
    void release(QPoint at)
    {
        QTest::mouseRelease(m_held, Qt::LeftButton, {}, local(at));
        m_held = nullptr;
    }
    void click(QPoint at)
    {
        press(at);
        release(at);
    }

private:
    QPoint local(QPoint at) const { return m_held->mapFrom(m_page.viewport(), at); }

    WriteManuscript &m_page;
    QPointer<QWidget> m_held;
};

// Line `line` of a text view's text, counted from its top, as a rect as wide
// as the text column, in the page's viewport coordinates; and the text
// positions it runs between, the last one after its last character.
struct ShownLine {
    QRect rect;
    int start = 0;
    int end = 0;
};

inline ShownLine shownLine(const WriteManuscript &page, const KRTextView &view, int line)
{
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (line >= layout->lineCount()) {
            line -= layout->lineCount();
            continue;
        }
        const QTextLine shown = layout->lineAt(line);
        const QRectF inText = shown.rect().translated(layout->position());
        const QRect inView(0, int(inText.top()), view.viewport()->width(), int(inText.height()));
        return {inView.translated(view.viewport()->mapTo(page.viewport(), QPoint(0, 0))),
                block.position() + shown.textStart(), block.position() + shown.textStart() + shown.textLength()};
    }
    return {};
}

} // namespace ink::test

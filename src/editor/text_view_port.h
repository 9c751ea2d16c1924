#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace ink {

// The view side the scene editor needs around its text: focus, the text's
// origin in the view, the caret colour, the placeholder, the scrolling page
// it sits in and the window around it. The editor's text view implements it.
class TextViewPort
{
public:
    // The page the view scrolls with: its visible part and its full height,
    // in the page's own coordinates (y grows downwards).
    struct Page
    {
        QRectF visible;
        qreal height = 0;
        // On its way to a place it was asked to show (GuidedPage).
        bool arriving = false;
        // The writer holds its scroll bar's thumb.
        bool thumbHeld = false;
        // How many times the writer has moved it by hand (GuidedPage).
        int movesByHand = 0;
    };

    virtual ~TextViewPort() = default;

    // Shown on screen, inside a window.
    virtual bool isInWindow() const = 0;
    virtual void makeFirstResponder() = 0;
    virtual QPointF textContainerOrigin() const = 0;
    virtual void setInsertionPointColor(const QColor &color) = 0;
    virtual void setPlaceholder(const QString &text, const QFont &font, const QColor &color,
                                qreal lineHeight) = 0;
    virtual void requestRedisplay() = 0;
    virtual qreal boundsWidth() const = 0;

    // The page around the view; none when it is in no scrolling page.
    virtual std::optional<Page> page() const = 0;
    // From the view's text coordinates to the page's.
    virtual QRectF mapRectToPage(const QRectF &rect) const = 0;
    virtual void scrollPageTo(qreal y) = 0;
    // The page takes the view's new height now rather than in later turns.
    virtual void settlePage() = 0;
    // From now on the page keeps the caret in view as it grows, shrinks or
    // takes another size, until the writer scrolls it by hand.
    virtual void followCaret() = 0;
    // From the view's text coordinates to the window's content, y from the top.
    virtual QRectF mapRectToWindow(const QRectF &rect) const = 0;
    virtual QRectF boundsInWindow() const = 0;
};

} // namespace ink

#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <functional>

namespace ink {

// The view side the scene editor needs around its text: focus, the text's
// origin in the view, the caret colour, and the enclosing scroll area.
// The editor's text view implements it.
class TextViewPort
{
public:
    virtual ~TextViewPort() = default;

    virtual void makeFirstResponder() = 0;
    virtual QPointF textContainerOrigin() const = 0;
    virtual void setInsertionPointColor(const QColor &color) = 0;
    virtual void requestRedisplay() = 0;

    virtual QRectF visibleRect() const = 0;
    virtual void scrollToPoint(QPointF point) = 0;
    virtual QRectF mapRectToContent(const QRectF &rect) const = 0;

    std::function<void()> onEndEditing;
};

} // namespace ink

#pragma once

#include "model/attributed_text.h"

#include <QRectF>
#include <functional>
#include <optional>

namespace ink {

// What the scene editor relies on of the text it edits: storage edits with
// their reports, paragraphs, layout, the selection with its typing
// attributes, and the ask-then-report change pair that makes one undo step.
// Offsets and lengths are UTF-16 code units.
class TextSystem
{
public:
    using Range = AttributedText::Range;

    // One processed edit (or one batch of them): the edited range in the
    // new text, the change of length, whether characters changed or only
    // attributes, and whether paragraphs came, went or changed their keys.
    struct Edit
    {
        Range range;
        qsizetype lengthChange = 0;
        bool characters = false;
        bool paragraphs = false;
        bool operator==(const Edit &) const = default;
    };

    virtual ~TextSystem() = default;

    // Storage.
    virtual qsizetype length() const = 0;
    virtual QString string() const = 0;
    virtual AttributedText attributedText() const = 0;
    virtual TextAttributes attributesAt(qsizetype offset) const = 0;
    virtual QList<AttributedText::Run> runs(Range range) const = 0;
    virtual Range paragraphRange(Range range) const = 0;
    virtual void setAttributes(Range range, const TextAttributes &attributes) = 0;
    virtual void addAttributes(Range range, const TextAttributes &attributes) = 0;
    virtual void removeAttribute(Range range, RichKey key) = 0;
    virtual void replace(Range range, const AttributedText &with) = 0;
    virtual void setContents(const AttributedText &text) = 0;
    // Edits between the two are reported once, at the outermost end.
    virtual void beginEditing() = 0;
    virtual void endEditing() = 0;
    std::function<void(const Edit &)> onProcessedEdit;

    // Layout inside a container of the given width.
    virtual void setContainerWidth(qreal width) = 0;
    virtual QRectF usedRect() = 0;
    virtual QRectF lineFragmentRect(qsizetype offset) = 0;
    // The empty line after a final line feed; null when the text ends otherwise.
    virtual QRectF extraLineFragmentRect() = 0;
    virtual QRectF boundingRect(Range range) = 0;

    // Selection and typing.
    virtual Range selectedRange() const = 0;
    virtual void setSelectedRange(Range range) = 0;
    virtual TextAttributes typingAttributes() const = 0;
    virtual void setTypingAttributes(const TextAttributes &attributes) = 0;
    std::function<void()> onSelectionChanged;

    // A change asked for with shouldChangeText and closed with didChangeText
    // is one undo step; the delegate may refuse it.
    virtual bool shouldChangeText(Range range, const std::optional<QString> &replacement) = 0;
    virtual void didChangeText() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    std::function<bool(Range, const std::optional<QString> &)> shouldChange;
    std::function<void()> onTextChanged;
};

} // namespace ink

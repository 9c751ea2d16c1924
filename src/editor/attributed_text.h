#pragma once

#include "editor/text_attributes.h"

#include <QList>
#include <QString>
#include <functional>

namespace ink {

// A text with the ten formatting keys on its characters: the form in which a
// scene's formatted text travels between the editor, the Store (merge, split,
// saving) and the HTML subset. Offsets and lengths are UTF-16 code units.
//
// The runs cover the whole string in order, none is empty, and two
// neighbours never hold equal attributes (they are merged as they are made).
// Paragraphs are separated by line feeds only; a carriage return or a
// paragraph separator is an ordinary character of its paragraph.
class AttributedText
{
public:
    struct Run
    {
        qsizetype start = 0;
        qsizetype length = 0;
        TextAttributes attributes;

        qsizetype end() const { return start + length; }
        bool operator==(const Run &) const = default;
    };

    struct Range
    {
        qsizetype start = 0;
        qsizetype length = 0;

        qsizetype end() const { return start + length; }
        bool operator==(const Range &) const = default;
    };

    AttributedText() = default;
    explicit AttributedText(const QString &text, const TextAttributes &attributes = {});

    const QString &string() const { return m_text; }
    qsizetype length() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }

    const QList<Run> &runs() const { return m_runs; }
    // The runs over [start, start + length), cut to that range.
    QList<Run> runs(qsizetype start, qsizetype length) const;
    // The attributes of the character at `offset`; none outside the text.
    TextAttributes attributesAt(qsizetype offset) const;

    void append(const QString &text, const TextAttributes &attributes);
    void append(const AttributedText &other);
    AttributedText mid(qsizetype start, qsizetype length = -1) const;
    void truncate(qsizetype length);
    void replace(qsizetype start, qsizetype length, const AttributedText &with);

    void setAttributes(qsizetype start, qsizetype length, const TextAttributes &attributes);
    // Calls `change` on the attributes of every run over the range.
    void updateAttributes(qsizetype start, qsizetype length,
                          const std::function<void(TextAttributes &)> &change);

    // The whole paragraphs that [start, start + length) touches, each with
    // the line feed that ends it.
    Range paragraphRange(qsizetype start, qsizetype length = 0) const;

    bool operator==(const AttributedText &) const = default;

private:
    qsizetype runIndexAt(qsizetype offset) const;
    void pushRun(qsizetype length, const TextAttributes &attributes);

    QString m_text;
    QList<Run> m_runs;
};

} // namespace ink

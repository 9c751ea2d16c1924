#pragma once

#include "model/text_attributes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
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

    QList<Run> runs() const { return runs(0, length()); }
    // The runs over [start, start + length), cut to that range.
    QList<Run> runs(qsizetype start, qsizetype length) const;
    qsizetype runCount() const { return m_spans.size(); }
    // Calls f(start, length, attributes) for each run over the range, cut to
    // it, without copying any attributes.
    template <typename F>
    void forEachRun(qsizetype start, qsizetype length, F &&f) const;
    // The attributes of the character at `offset`; none outside the text.
    const TextAttributes &attributesAt(qsizetype offset) const;

    void append(QStringView text, const TextAttributes &attributes);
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

    bool operator==(const AttributedText &other) const;

private:
    // A run as stored: where it ends and which distinct set of attributes it
    // carries. Long texts hold few distinct sets, so each is kept once.
    struct Span
    {
        qsizetype end;
        qsizetype attributes;
    };

    qsizetype spanIndexAt(qsizetype offset) const;
    qsizetype spanStart(qsizetype index) const { return index == 0 ? 0 : m_spans[index - 1].end; }
    void pushRun(qsizetype length, const TextAttributes &attributes);

    QString m_text;
    QList<Span> m_spans;
    QList<TextAttributes> m_distinct;
    QHash<TextAttributes, qsizetype> m_distinctIndex;
};

template <typename F>
void AttributedText::forEachRun(qsizetype start, qsizetype length, F &&f) const
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    const qsizetype end = std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), start,
                                                m_text.size());
    for (qsizetype i = spanIndexAt(start); i < m_spans.size() && spanStart(i) < end; ++i) {
        const qsizetype s = std::max(spanStart(i), start);
        f(s, std::min(m_spans[i].end, end) - s, m_distinct[m_spans[i].attributes]);
    }
}

} // namespace ink


#pragma once

#include "support/qt_print.h"

#include "model/attributed_text.h"

#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

namespace ink::test {

// attrs({{RichKey::Bold, true}, {RichKey::Block, "h1"}})
inline TextAttributes attrs(std::initializer_list<std::pair<RichKey, QVariant>> entries)
{
    TextAttributes a;
    for (const auto &[key, value] : entries)
        a.setValue(key, value);
    return a;
}

// Builds a text run by run: text({{"Hello ", {}}, {"world", bold}}).
inline AttributedText text(std::initializer_list<std::pair<QString, TextAttributes>> runs)
{
    AttributedText t;
    for (const auto &[s, a] : runs)
        t.append(s, a);
    return t;
}

// Readable failure output: each run with its keys.
// The format of each paragraph and run of a document, as the document numbers them.
inline QList<int> formatIndexes(const QTextDocument &document)
{
    QList<int> indexes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        indexes.append(block.blockFormatIndex());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            indexes.append(it.fragment().charFormatIndex());
    }
    return indexes;
}

inline std::string describe(const AttributedText &t)
{
    std::string out;
    for (const auto &run : t.runs()) {
        out += "[" + t.string().mid(run.start, run.length).toStdString() + "]{";
        for (int k = 0; k < richKeyCount; ++k) {
            const QVariant v = run.attributes.value(RichKey(k));
            if (v.isValid())
                out += richKeyName(RichKey(k)).toStdString() + "=" + v.toString().toStdString() + " ";
        }
        out += "} ";
    }
    return out;
}

} // namespace ink::test

namespace ink {
inline void PrintTo(const AttributedText &t, std::ostream *os) { *os << test::describe(t); }
}

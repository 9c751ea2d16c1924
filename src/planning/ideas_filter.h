#pragma once

#include "model/idea.h"

#include <QList>
#include <QString>

namespace ink {

class IdeaTagMemo;

// What the ideas notebook lists and which tag chips it offers, worked out
// afresh from the novel's ideas (each idea's tags read through `memo` when
// one is given, with its text in lower case).
namespace IdeasFilter {

// The ideas carrying `tag` (lower case, no "#"; empty for all) whose text
// holds `query` in any case, pinned first, then newest; ties keep the stored
// order.
QList<Idea> visible(const QList<Idea> &ideas, const QString &tag, const QString &query,
                    IdeaTagMemo *memo = nullptr);

struct TagCount {
    QString tag;
    int count = 0;
    bool operator==(const TagCount &) const = default;
};
// Every tag with the number of ideas carrying it, most used first, equal
// counts in order of first appearance. The search and the selection play no part.
QList<TagCount> tags(const QList<Idea> &ideas, IdeaTagMemo *memo = nullptr);

// The empty list's text: a filter that matches nothing, or an empty notebook.
QString emptyText(const QList<Idea> &ideas);

} // namespace IdeasFilter

} // namespace ink

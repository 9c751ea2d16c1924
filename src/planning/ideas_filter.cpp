/*
 * Derives the notebook's list and its tag counts from the ideas without changing them. Both
 * functions read an idea through two small helpers, which ask the memo when there is one and work
 * from the text otherwise; the answer is the same, only the cost differs.
 */
#include "planning/ideas_filter.h"

#include "model/text_helpers.h"
#include "planning/idea_tag_memo.h"

#include <QHash>
#include <algorithm>

namespace ink::IdeasFilter {

namespace {

QStringList tagsOfIdea(const Idea &idea, IdeaTagMemo *memo)
{
    return memo ? memo->tagsOf(idea) : tagsOf(idea.text);
}

QString loweredText(const Idea &idea, IdeaTagMemo *memo)
{
    return memo ? memo->lowered(idea) : idea.text.toLower();
}

} // namespace

QList<Idea> visible(const QList<Idea> &ideas, const QString &tag, const QString &query, IdeaTagMemo *memo)
{
    const QString needle = query.toLower();
    QList<Idea> out;
    out.reserve(ideas.size());
    for (const Idea &idea : ideas) {
        // Whole tags are compared, so "war" does not find an idea tagged "warden".
        if (!tag.isEmpty() && !tagsOfIdea(idea, memo).contains(tag))
            continue;
        if (!needle.isEmpty() && !loweredText(idea, memo).contains(needle))
            continue;
        out.append(idea);
    }
    // An unpinned idea created at 5, another at 9 and a pinned one at 3 come out as 3, 9, 5.
    std::stable_sort(out.begin(), out.end(), [](const Idea &a, const Idea &b) {
        const bool pa = a.pinned.value_or(false);
        const bool pb = b.pinned.value_or(false);
        if (pa != pb)
            return pa;
        return a.created > b.created;
    });
    return out;
}

QList<TagCount> tags(const QList<Idea> &ideas, IdeaTagMemo *memo)
{
    QList<TagCount> out;
    // The position of each tag in `out`. It holds while tags are only appended, and no longer once
    // the sort below has moved them.
    QHash<QString, qsizetype> at;
    for (const Idea &idea : ideas) {
        for (const QString &tag : tagsOfIdea(idea, memo)) {
            const auto found = at.constFind(tag);
            if (found == at.constEnd()) {
                at.insert(tag, out.size());
                out.append({tag, 1});
            } else {
                ++out[*found].count;
            }
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const TagCount &a, const TagCount &b) { return a.count > b.count; });
    return out;
}

QString emptyText(const QList<Idea> &ideas)
{
    return ideas.isEmpty() ? QStringLiteral("Your notebook is empty. Type your first idea above.")
                           : QStringLiteral("No ideas match that filter.");
}

} // namespace ink::IdeasFilter

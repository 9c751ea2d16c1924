/*
 * Serves an idea's tags and lower-case text from one entry per id, which read fills at the first
 * request and replaces when the stored text differs.
 */
#include "planning/idea_tag_memo.h"

#include "model/text_helpers.h"

namespace ink {

const IdeaTagMemo::Read &IdeaTagMemo::read(const Idea &idea)
{
    auto found = byId_.find(idea.id);
    if (found == byId_.end() || found->text != idea.text)
        found = byId_.insert(idea.id, {idea.text, ink::tagsOf(idea.text), idea.text.toLower()});
    return *found;
}

QStringList IdeaTagMemo::tagsOf(const Idea &idea)
{
    return read(idea).tags;
}

QString IdeaTagMemo::lowered(const Idea &idea)
{
    return read(idea).lowered;
}

} // namespace ink

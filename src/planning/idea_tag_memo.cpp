#include "planning/idea_tag_memo.h"

#include "model/text_helpers.h"

namespace ink {

QStringList IdeaTagMemo::tagsOf(const Idea &idea)
{
    auto found = byId_.find(idea.id);
    if (found == byId_.end() || found->text != idea.text)
        found = byId_.insert(idea.id, {idea.text, ink::tagsOf(idea.text)});
    return found->tags;
}

} // namespace ink

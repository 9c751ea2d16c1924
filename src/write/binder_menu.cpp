/*
 * Chooses a binder row's actions from its kind alone: neither the novel nor the row's position is
 * consulted, so equal kinds give equal lists. The order here is the order of the returned list,
 * with the removing action last, behind a divider.
 */
#include "write/binder_menu.h"

namespace ink {

QList<BinderMenuItem> binderMenuItems(BinderRow::Kind kind)
{
    using A = BinderMenuItem::Action;
    // Default-built, so its action is Action::divider and its text is empty; the one constant
    // serves each gap below.
    const BinderMenuItem divider;
    const auto item = [](A action, const char *text, bool destructive = false) {
        return BinderMenuItem{action, QString::fromUtf8(text), destructive};
    };
    switch (kind) {
    case BinderRow::Kind::book: return {};
    case BinderRow::Kind::part:
        return {item(A::rename, "Rename part"),
                item(A::addChapterAfter, "New chapter in this part"),
                divider,
                item(A::moveUp, "Move part up"),
                item(A::moveDown, "Move part down"),
                divider,
                item(A::removePart, "Remove part, keep its chapters", true)};
    case BinderRow::Kind::chapter:
        return {item(A::rename, "Rename chapter"),
                item(A::addSceneToChapter, "New scene in this chapter"),
                item(A::addChapterAfter, "New chapter below"),
                item(A::insertPartBefore, "Start a new part here"),
                divider,
                item(A::moveUp, "Move up"),
                item(A::moveDown, "Move down"),
                divider,
                item(A::deleteChapter, "Delete chapter", true)};
    case BinderRow::Kind::scene:
        return {item(A::rename, "Rename"),
                item(A::addSceneAfter, "New scene below"),
                item(A::duplicate, "Duplicate"),
                item(A::merge, "Merge with next scene"),
                item(A::openCard, "Open scene card"),
                divider,
                item(A::moveUp, "Move up"),
                item(A::moveDown, "Move down"),
                divider,
                item(A::deleteScene, "Delete scene", true)};
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler that warns about unhandled enumerators point here when a kind is added.
    return {};
}

} // namespace ink

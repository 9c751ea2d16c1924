#pragma once

namespace ink {

// The binder paints its rows, so screen readers get them from here: the list
// is a tree whose items are the rows, and a part's or chapter's chevron is a
// button named "Expand" or "Collapse". Installed once, by the first list.
void installBinderAccessibility();

} // namespace ink

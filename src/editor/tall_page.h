#pragma once

namespace ink {

// A scrolling page that can be taller than a widget can be (QWIDGETSIZE_MAX):
// its scroll bar's value is a place on the page, and the text of a scene
// taller than a widget shows through a view of bounded height that scrolls
// the text inside it. Its content widget holds all of the page but what
// those views hide, so a point of the content stands lower on the page by
// what is hidden above it.
class TallPage
{
public:
    virtual ~TallPage() = default;
    // Where the row `contentY` of the page's content (the scroll area's
    // widget) stands on the page.
    virtual int pageY(int contentY) const = 0;
    // How much of the page's height its content does not hold.
    virtual int hiddenHeight() const = 0;
};

} // namespace ink

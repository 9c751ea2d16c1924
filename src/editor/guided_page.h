#pragma once

namespace ink {

// A scrolling page that takes the writer somewhere of its own accord: to a
// scene it was asked to show, on an animated way there. The caret kept in
// view as the writer arrives waits for it: the page ends where it was asked
// to, and then shows the caret only where it hides it.
class GuidedPage
{
public:
    virtual ~GuidedPage() = default;
    // On its way to a place it was asked to show.
    virtual bool arriving() const = 0;
    // How many times the writer has moved it by hand (its scroll bar, the wheel).
    virtual int movesByHand() const = 0;
};

} // namespace ink

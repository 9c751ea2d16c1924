#pragma once

namespace ink {

// What the writer did before now that the application has not taken in yet.
// Keys pressed while the machine had the application stopped wait in its
// connection to the window system, where a quit signal that came after them
// would otherwise be acted on first.
class PendingInput
{
public:
    // Takes in what the window system sent up to now and hands it to the
    // windows, waiting at most `patienceMs` for it to arrive.
    static void takeIn(int patienceMs);
};

} // namespace ink

#pragma once

#include <QString>
#include <functional>

namespace ink {

// What the hidden key input reports, on the main thread. A missing callback
// makes the event a no-op.
struct KRInputEvents {
    std::function<void(const QString &text)> insert;  // one or more characters, or "\n"
    std::function<void()> deleteLast;                 // one character before the typing point
    std::function<void(bool held)> shift;
    std::function<void(bool focused)> focusChanged;
};

}  // namespace ink

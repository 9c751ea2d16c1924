#pragma once

namespace ink {

// Connects the scene editor's reports to the key sounds and the sensory
// effects: every key it types is sounded and posted, and its caret and text
// column are left in the effects' mailbox.
void connectKeyFeedback();

}  // namespace ink

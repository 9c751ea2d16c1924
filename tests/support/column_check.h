#pragma once

#include <gtest/gtest.h>

namespace ink {
class TallColumn;
}

namespace ink::test {

// Success when every widget of `column`, and of the columns among them, is
// where a column measuring every widget afresh would put it, and the column
// asks for the height that gives; otherwise a failure naming each widget out
// of place.
::testing::AssertionResult placedAsMeasuredAfresh(const TallColumn &column);

// The height `column` asks for at `width` with every widget measured afresh.
int freshHeightForWidth(const TallColumn &column, int width);

} // namespace ink::test

#pragma once

#include "support/real_window.h"

#include <gtest/gtest.h>

namespace ink::test {

// A test of the real window (RealWindow) over `Base`, a gtest fixture: a run
// without a tool it needs would look at nothing, so it is skipped, saying which.
template <typename Base>
class RealWindowTest : public Base
{
protected:
    void SetUp() override
    {
        const QStringList missing = RealWindow::missingTools();
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << qPrintable(missing.join(QStringLiteral(", ")))
                         << " (scripts/setup.sh installs it)";
    }
};

} // namespace ink::test

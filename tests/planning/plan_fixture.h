#pragma once

#include "planning/plan_shape.h"
#include "store/store_fixture.h"

namespace ink::test {

// A Store whose current novel has the chapters a test describes, for the
// plan board and the scene card sheet.
class PlanTest : public StoreTest
{
protected:
    void TearDown() override;

    // The sample library with the current novel's chapters as described
    // (see planChapters), on the plan page.
    Store &startWith(const QString &shape);

    // The current novel's chapters in the same form.
    QString shape() const;
};

} // namespace ink::test

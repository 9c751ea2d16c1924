#pragma once

#include "model/project.h"

#include <QString>

namespace ink {

// The two small makers the writing screen and the manuscript operations share.
struct WriteKit
{
    // A new, empty scene in status "idea" with a fresh id.
    static Scene blankScene();

    // "Zero" to "Twenty" for 0 to 20; the decimal digits for anything else.
    static QString numWord(qint64 n);
};

} // namespace ink

#pragma once

#include "model/text_helpers.h"

#include <QString>

namespace ink {

// "1 novel", "0 novels", "12,000 novels".
inline QString novelCount(qint64 n)
{
    return fmt(n) + (n == 1 ? QStringLiteral(" novel") : QStringLiteral(" novels"));
}

} // namespace ink

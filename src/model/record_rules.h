#pragma once

#include "model/object_reader.h"

namespace ink {

// Rules shared by the manuscript records' readers.

// "id" as text; a missing or empty id gets a fresh uid, so no record is without one.
QString readId(const ObjectReader &r);

// A time in milliseconds; 0 (missing, unreadable or written as 0) becomes now.
qint64 readTime(const ObjectReader &r, const QString &key);

} // namespace ink

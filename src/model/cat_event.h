#pragma once

#include <QString>

namespace ink {

// The trick the cat is performing. Read strictly and carries no extras.
struct CatEvent {
    QString id;
    qint64 until = 0;  // ms since 1970

    bool operator==(const CatEvent &) const = default;
};

}  // namespace ink

#pragma once

#include <QString>

namespace ink {

struct FXSettings {
    QString mode = QStringLiteral("off");  // off, bubbles, garden, fairies, halloween, christmas
    double amount = 1.0;
    bool margins = false;

    bool operator==(const FXSettings &) const = default;
};

}  // namespace ink

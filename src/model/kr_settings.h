#pragma once

#include <QString>

namespace ink {

// Typewriter mode.
struct KRSettings {
    double volume = 0.8;
    bool hands = false;
    QString handSkin;
    QString model = QStringLiteral("royalqdl");
    QString machine = QStringLiteral("classic");
    QString paper = QStringLiteral("white");
    QString ribbon = QStringLiteral("black");
    QString font = QStringLiteral("Courier Prime");
    qint64 cols = 60;
    bool keys = true;

    bool operator==(const KRSettings &) const = default;
};

}  // namespace ink

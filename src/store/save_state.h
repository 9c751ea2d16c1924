#pragma once

#include <QString>

namespace ink {

// Where the debounced save stands. A failed save carries the error's message.
struct SaveState {
    enum class Kind { saved, saving, failed };

    Kind kind = Kind::saved;
    QString message; // only for failed

    static SaveState saved() { return {}; }
    static SaveState saving() { return {Kind::saving, {}}; }
    static SaveState failed(const QString &message) { return {Kind::failed, message}; }

    bool operator==(const SaveState &other) const
    {
        return kind == other.kind && (kind != Kind::failed || message == other.message);
    }
};

} // namespace ink

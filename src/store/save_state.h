#pragma once

#include <QString>

namespace ink {

// Where the debounced save stands. A failed save carries the error's message;
// a save whose copy of the day in Backups could not be made says why.
struct SaveState {
    enum class Kind { saved, saving, failed };

    Kind kind = Kind::saved;
    QString message; // none while saving

    static SaveState saved(const QString &dayCopyFailure = {}) { return {Kind::saved, dayCopyFailure}; }
    static SaveState saving() { return {Kind::saving, {}}; }
    static SaveState failed(const QString &message) { return {Kind::failed, message}; }

    bool operator==(const SaveState &other) const
    {
        return kind == other.kind && (kind == Kind::saving || message == other.message);
    }
};

} // namespace ink

#pragma once

#include <QString>
#include <optional>

namespace ink {

// The one failure of a coach question: a code chosen where the failure was
// found, an optional detail, and a fixed text per code for the writer.
struct CoachError {
    QString code;
    std::optional<QString> message;

    // What the writer reads. A stopped question ("cancelled") shows nothing.
    QString text() const;
    // The text the coach page shows for this failure: empty when stopped.
    QString display() const;
    bool operator==(const CoachError &) const = default;
};

// Turns any other failure of a question into a CoachError.
namespace CoachAPI {

struct Failure {
    enum class Kind {
        stopped, // the writer pressed Stop
        network, // no connection, time-out, host not found, TLS and the rest
        other,
    };
    Kind kind = Kind::other;
    QString description;
};

CoachError map(const Failure &failure);

} // namespace CoachAPI

} // namespace ink

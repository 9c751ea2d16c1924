#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace ink {

// Where the two coach services are. Each address is a setting that an
// environment variable overrides; only https is used, plain http only to this
// computer (for a local service or a test).
namespace CoachEndpoint {

inline constexpr const char *serviceSetting = "coach.serviceURL";
inline constexpr const char *serviceVariable = "INKVALE_COACH_URL";
inline constexpr const char *anthropicSetting = "coach.anthropicURL";
inline constexpr const char *anthropicVariable = "INKVALE_ANTHROPIC_URL";
inline constexpr const char *anthropicDefault = "https://api.anthropic.com";

struct Address {
    std::optional<QUrl> url; // the endpoint with its path
    QString problem;         // why there is none; empty when nothing is set
};

// The coach service's "/coach"; no address by default.
Address service();
// The vendor's "/v1/messages".
Address anthropic();

// True for an address the coach may send to.
bool isAllowed(const QUrl &url);

} // namespace CoachEndpoint

} // namespace ink

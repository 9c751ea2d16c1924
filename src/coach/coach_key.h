#pragma once

#include <QString>
#include <optional>

namespace ink {

// The writer's own key for the outside model service: kept in the keyring,
// else taken from the environment. Never written anywhere else.
namespace CoachKey {

inline constexpr const char *account = "anthropic-api-key";
inline constexpr const char *environmentVariable = "ANTHROPIC_API_KEY";

enum class Outcome {
    done,
    noKeyring, // no keyring runs on this computer: nothing was stored
    failed,    // the keyring refused
};

// The stored key; none when nothing (or an empty text) is stored or the
// keyring cannot be read. Bytes that are not UTF-8 become replacement
// characters.
std::optional<QString> saved();
// Replaces the stored key, unchanged. A failed store leaves no key stored.
Outcome save(const QString &key);
// Removes the stored key; a key that was not there counts as removed.
Outcome remove();
// The key to use: the stored one, else a non-empty ANTHROPIC_API_KEY.
std::optional<QString> current();

} // namespace CoachKey

} // namespace ink

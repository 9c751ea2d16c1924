#pragma once

#include "model/author_state.h"
#include "model/cat_state.h"
#include "model/human_state.h"
#include "model/settings.h"

#include <QString>
#include <array>
#include <optional>

namespace ink {

// Seconds from 1970 to 1 January 2001, the drawings' clock origin.
inline constexpr double petClockOrigin = 978307200;

// Milliseconds since 1970 on the drawings' clock (seconds since 2001).
inline double petClock(qint64 msSince1970)
{
    return double(msSince1970) / 1000 - petClockOrigin;
}

// What one companion drawing shows.
struct PetLook {
    QString kind;
    double hue = 0;
    QString hat;
    QString mood;
    qint64 stage = 0;
    double prog = 0;
    std::optional<CatState> cat;
    std::optional<HumanState> human;
    std::optional<AuthorState> author;
    double authorFrac = 0;
    qint64 authorTier = 0;
    QString event;
    double eventStart = 0;

    // What a companion view asks for beyond the settings: its own kind, stage
    // and accessory (each the companion's own when absent).
    struct Request {
        std::optional<QString> kind;
        std::optional<qint64> stage;
        std::optional<QString> hat;
        QString mood;
    };
    bool operator==(const PetLook &) const = default;

    // The look of the settings' companion as a view shows it at `nowMs`.
    static PetLook build(const Settings &settings, const Request &request, qint64 nowMs);
    // Whether a view of `kind` shows the user's own companion.
    static bool isOwn(const Settings &settings, const std::optional<QString> &kind);
};

// The inputs of one frame.
struct PetFrame {
    double t = 0;
    bool motion = false;
    bool chomp = false;
    std::optional<double> purr;
    double now = 0;

    bool operator==(const PetFrame &) const = default;

    // Playing something quick (a trick, a purr, chewing) rather than idling.
    bool lively(const PetLook &look) const { return chomp || purr || !look.event.isEmpty(); }

    // `t` and `lastPetted` on the drawings' clock.
    static PetFrame build(double t, bool animated, bool reduceMotion, bool chomp, double lastPetted);
};

// What an idle frame is drawn from beyond its look, for a kind whose idle
// motion comes round to a few poses: its breath's height (a plant's sway), and
// its blink or an egg's wobble. Frames of one look in one pose are one picture.
using PetPose = std::array<double, 2>;

} // namespace ink

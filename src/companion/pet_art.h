#pragma once

#include "companion/pet_look.h"
#include "companion/pet_pen.h"

#include <QString>
#include <optional>

namespace ink {

// The legacy companions (the monster and the plant) and the prize accessories
// every companion wears. Each function draws one frame on its own copy of the
// pen and keeps no state.
class PetArt
{
public:
    PetArt() = delete;

    static void monsterOrPlant(const PetPen &pen, const PetLook &look, const PetFrame &frame);
    // The pose `monsterOrPlant` draws the frame in, where its poses come round.
    static std::optional<PetPose> pose(const PetLook &look, const PetFrame &frame);
    // Whether the frame idles in a slow breath alone (a hungry figure's, a
    // plant's sway), no blink or wobble under way.
    static bool onlyBreathingSlowly(const PetLook &look, const PetFrame &frame);
    // The marks of the progress to the next stage `monsterOrPlant` draws (an
    // egg's crack and eyes, a seed's sprout): all it shows of that progress.
    static int progressMarks(const PetLook &look);

    // Eyewear centred between the eyes at (x, y), at scale s.
    static void face(const PetPen &pen, const QString &id, double x, double y, double s);
    // Headwear standing on (x, y), at scale s.
    static void hat(const PetPen &pen, const QString &id, double x, double y, double s);
    // The bow tie's knot at (x, y); callers draw it only for the id "bowtie".
    static void bowtie(const PetPen &pen, double x, double y, double s);

    // The three accessories in their order, each at its own anchor.
    struct Anchor {
        double x, y, s;
    };
    static void accessories(const PetPen &pen, const QString &id, Anchor face, Anchor bow, Anchor hat);

    // The legacy drawings know six stages; anything else is drawn as the nearest.
    static qint64 legacyStage(qint64 stage);
};

// Shared colours of the drawings.
namespace PetInk {
QColor shadow();
QColor blush(double opacity);
QColor white(double opacity = 1);
QColor hex(const char *text);
} // namespace PetInk

} // namespace ink

#pragma once

#include "companion/pet_look.h"
#include "companion/pet_pen.h"
#include "model/person.h"

namespace ink {

// The options of one person drawing.
struct PersonOpts {
    QString mood;
    bool wedding = false;
    bool bouquet = false;
    bool handOut = false; // the arm at positive x swings outward
    bool handR = false;   // the arm at negative x is left out
    double kiss = 0;      // lips moved sideways by kiss × 0.15 r; 0 for none
    double belly = 0;     // a pregnant belly's size; 0 or less for none
    std::optional<bool> hairFem;
    bool chomp = false;
};

// The human family's drawings: one person of any age, and the human companion.
class PersonArt
{
public:
    PersonArt() = delete;

    struct Anchor {
        double x, y, s;
    };
    struct Anchors {
        Anchor head, eyes, neck;
    };

    // A person standing on y 108 about centre line x at scale s; `blink` is how
    // open the eyes are. Returns where accessories go.
    static Anchors person(const PetPen &pen, const Person &person, qint64 age, double x, double s,
                          const PersonOpts &opts, double blink);
    // The human companion at its life stage, alone or with its partner.
    static void human(const PetPen &pen, const PetLook &look, const PetFrame &frame);
    // The pose `human` draws the frame in, where its poses come round.
    static std::optional<PetPose> humanPose(const PetLook &look, const PetFrame &frame);
    // The heart whose notch is at (x, y), at size k about the notch.
    static void heart(const PetPen &pen, double x, double y, double k, const QColor &color);
};

} // namespace ink

#pragma once

#include "companion/pet_look.h"
#include "companion/pet_pen.h"

#include <QString>

namespace ink {

// The cat companion: four growth stages, five coats, its moods and its tricks.
// Every function draws one frame on copies of the pen and keeps no state.
class CatArt
{
public:
    CatArt() = delete;

    static void draw(const PetPen &pen, const PetLook &look, const PetFrame &frame);

    // The trick props: the mug knocked off the desk and the sunbeam nap behind
    // the cat, the trick's toy in front of it.
    static void mug(const PetPen &pen, double since, bool motion);
    static void nap(const PetPen &pen, double t, bool motion);
    static void frontProps(const PetPen &pen, const QString &event, double since, double t, bool motion);

    // The trick's poses, applied to the cat's body, legs and head while motion is on.
    static void bodyPose(PetPen &body, const QString &event, double since);
    static void legPose(PetPen &leg, const QString &event, double since, bool right);
    static void headPose(PetPen &head, const QString &event, double since);
};

} // namespace ink

#pragma once

#include "companion/pet_look.h"
#include "companion/pet_pen.h"
#include "model/person.h"

namespace ink {

// The author companion: a writer at a desk in a room that fills up as the
// career grows. Every function draws one frame and keeps no state.
class AuthorArt
{
public:
    AuthorArt() = delete;

    static void draw(const PetPen &pen, const PetLook &look, const PetFrame &frame);
    // The seated author, facing right, with its chair of the tier (0 to 6).
    static void figure(const PetPen &pen, const Person &look, qint64 tier, double hue, const QString &mood,
                       const PetFrame &f);
    static void hair(const PetPen &pen, const Person &look);
    // The small cup, its top-left corner at the pen's origin.
    static void trophy(const PetPen &pen);

    // What the room and the desk are drawn from.
    struct Scene {
        qint64 tier = 0;  // 0 to 6
        qint64 books = 0; // 0 or more
        double frac = 0;  // 0 to 1
        qint64 pages = 0; // 0 to 12
        double right = 114;
        QColor deskTop, deskEdge;
    };
    static Scene scene(const PetLook &look);
    // The desk, the screen and its lines, the pages, the props, the mood and the accessories.
    static void desk(const PetPen &pen, const Scene &scene, const PetLook &look, const PetFrame &frame);
};

} // namespace ink

#pragma once

#include "companion/pet_pen.h"
#include "model/person.h"

#include <QList>

namespace ink {

// The little stage plays of the author's celebrations, on a 200 by 120 stage:
// the finished book, and the four career steps.
class SceneArt
{
public:
    SceneArt() = delete;

    struct Cast {
        QString kind;         // "book", or a career step chosen by tier
        qint64 tier = 0;
        qint64 books = 0;     // sets the cover colour
        Person author;
        QList<Person> people; // the reader, the publisher or the fans
    };

    // One frame, `t` seconds after the scene came on screen; without motion
    // every animation shows its end.
    static void draw(const PetPen &pen, const Cast &cast, double t, bool motion);

    // The cover colour of the book count.
    static QColor cover(qint64 books);
    // The text centred on x 100 with its baseline on y, squeezed to `maximum` when wider.
    static void title(const PetPen &pen, const QString &text, const PetFont &font, const QColor &color, double y,
                      double maximum);

    // What every scene shares, worked out once per frame.
    struct Stage {
        Person author;
        bool authorFem = false;
        QColor cover;
        double hop = 0;
        const Cast *cast = nullptr;
        double t = 0;
        bool motion = false;
    };
    static void drawCareer(const PetPen &pen, const Stage &stage);
    // A grown person standing at the pen's origin line, scaled.
    static void person(const PetPen &pen, const Person &person, double scale, bool handOut,
                       std::optional<bool> hairFem = std::nullopt, bool wedding = false);
    static Person castMember(const Cast &cast, qsizetype slot);
    static double smoothstep(double x) { return x * x * (3 - 2 * x); }
};

} // namespace ink

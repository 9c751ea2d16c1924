/*
 * Draws single frames of the author's celebration scenes from a cast and a time in seconds. draw
 * works out the author's look, the cover colour and the hop once, puts them in a Stage and hands
 * it to drawBook or drawCareer. Nothing is remembered between frames: each position follows from t
 * alone, so a frame can be drawn in any order. The small helpers for people, titles and missing
 * cast members serve the scenes in common.
 */
#include "companion/scene_art.h"

#include "companion/companion.h"
#include "companion/person_art.h"
#include "companion/pet_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

using namespace PetInk;

// The timeline: the reader walks in until 1.2 s, the book passes over from 1.3 to 2 s, the stars
// start at 1.8 s, and the author hops after 1.9 s. Later shapes cover earlier ones, so the order
// of drawing matters.
void drawBook(const PetPen &pen, const SceneArt::Stage &s)
{
    const double t = s.t;
    pen.fill(PetPen::ellipse(10, 106, 180, 10), QColor::fromRgbF(0, 0, 0, 0.12f));
    pen.fill(PetPen::roundedRect(60, 80, 80, 5, 1.5), hex("#9a6b45"));
    pen.fill(PetPen::rect(64, 85, 4, 25), hex("#7a5638"));
    pen.fill(PetPen::rect(132, 85, 4, 25), hex("#7a5638"));
    // Each moving figure gets its own copy of the pen, so its shift, fade or turn does not carry
    // over to the next.
    PetPen author = pen;
    author.translateBy(45, s.hop);
    SceneArt::person(author, s.author, 0.9, false, s.authorFem);
    const double p = s.motion ? std::min(t / 1.2, 1.0) : 1;
    PetPen reader = pen;
    // The reader starts at x 230, outside the 200 wide stage, and comes to rest at 160.
    reader.translateBy(160 + (1 - SceneArt::smoothstep(p)) * 70, 0);
    if (s.motion)
        reader.fadeBy(std::min(p / 0.3, 1.0));
    SceneArt::person(reader, SceneArt::castMember(*s.cast, 0), 0.9, true);
    // The clamp comes first because smoothstep leaves the range 0 to 1 for inputs outside it. At
    // 1.65 s q is 0.5, so the book is 25 to the right, 9 up and turned by half its angle.
    const double q = s.motion ? SceneArt::smoothstep(std::clamp((t - 1.3) / 0.7, 0.0, 1.0)) : 1;
    PetPen book = pen;
    book.translateBy(50 * q, -18 * q);
    book.rotateAbout(-10 * q, 101, 75);
    book.fill(PetPen::roundedRect(92, 70, 18, 10, 1), s.cover);
    book.fill(PetPen::rect(92, 70, 3, 10), QColor::fromRgbF(0, 0, 0, 0.25f));
    book.fill(PetPen::rect(98, 73, 9, 1.4), white(0.7));
    const QPointF stars[] = {{40, 30}, {60, 18}, {150, 26}, {170, 40}};
    for (int i = 0; i < 4; ++i) {
        const double x = stars[i].x(), y = stars[i].y();
        double size = 1, opacity = 1;
        if (s.motion) {
            // The stars start at 1.8, 2.0, 2.2 and 2.4 s, and each then repeats every 1.2 s.
            const double start = 1.8 + 0.2 * i;
            if (t < start)
                continue;
            const double phase = PetAnim::frac((t - start) / 1.2);
            opacity = PetAnim::kf(phase, {{0, 0}, {0.4, 1}, {1, 0}}, true);
            size = PetAnim::kf(phase, {{0, 0.3}, {0.4, 1.2}, {1, 0.6}}, true);
        }
        PetPen star = pen;
        star.scaleAbout(size, size, x, y);
        star.fadeBy(opacity);
        // The outline begins 5 above the centre and runs round it, so (x, y) is the middle, the
        // same point the scaling uses.
        star.fill(QStringLiteral("M%1 %2 l1.5 3.5 l3.5 1.5 l-3.5 1.5 l-1.5 3.5 l-1.5 -3.5 l-3.5 -1.5 l3.5 -1.5 z")
                      .arg(petNum(x), petNum(y - 5)),
                  hex("#ffd84a"));
    }
}

} // namespace

QColor SceneArt::cover(qint64 books)
{
    // Book counts come from the stored file: bring them round before they can overflow.
    const qint64 count = std::max<qint64>(books, 0) % 360;
    // One book gives hue 57, two give 104. As 47 and 360 share no factor, a hue returns only after
    // 360 books.
    return petHSL(double((count * 47 + 10) % 360), 55, 45);
}

Person SceneArt::castMember(const Cast &cast, qsizetype slot)
{
    // A cast with too few people is filled with a placeholder, so a scene can ask for any slot
    // from 0 up.
    return slot < cast.people.size() ? cast.people[slot] : Companion::placeholderPerson();
}

void SceneArt::person(const PetPen &pen, const Person &person, double scale, bool handOut,
                      std::optional<bool> hairFem, bool wedding)
{
    PersonOpts opts;
    opts.mood = QStringLiteral("happy");
    opts.handOut = handOut;
    opts.hairFem = hairFem;
    opts.wedding = wedding;
    PersonArt::person(pen, person, 4, 0, scale, opts, 1);
}

void SceneArt::title(const PetPen &pen, const QString &text, const PetFont &font, const QColor &color, double y,
                     double maximum)
{
    const double w = PetPen::textWidth(text, font);
    if (w <= maximum) {
        pen.text(text, font, color, 100, y, true);
        return;
    }
    PetPen squeezed = pen;
    // Moving the origin to the text's centre first keeps it centred while only the width shrinks:
    // 150 wide with a maximum of 120 is scaled by 0.8.
    squeezed.translateBy(100, y);
    squeezed.scaleBy(maximum / w, 1);
    squeezed.text(text, font, color, 0, 0, true);
}

void SceneArt::draw(const PetPen &pen, const Cast &cast, double t, bool motion)
{
    // A temporary state that carries only the look, since authorLook takes a whole AuthorState.
    AuthorState state;
    state.look = cast.author;
    const auto [look, fem] = Companion::frontLook(Companion::authorLook(state));
    Stage stage;
    stage.author = look;
    stage.authorFem = fem;
    stage.cover = cover(cast.books);
    if (motion && t > 1.9) {
        const double u = 2 * (t - 1.9);
        // The cosine starts and ends each hop on the ground. A hop lasts half a second and peaks
        // at 14 up: at 2.15 s frac(u) is 0.5 and the offset is -14.
        stage.hop = (1 - std::cos(2 * std::numbers::pi * PetAnim::frac(u))) * 0.5 * -14;
    }
    stage.cast = &cast;
    stage.t = t;
    stage.motion = motion;
    // Any kind other than "book" is played as a career scene.
    if (cast.kind == QLatin1String("book"))
        drawBook(pen, stage);
    else
        drawCareer(pen, stage);
}

} // namespace ink

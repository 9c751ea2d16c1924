/*
 * Draws the human companion by life stage: one growing person up to stage 4, then a couple if
 * there is a partner. PersonArt::human works out breath and blink once, moves a shared pen by the
 * breath, and draws shadow, partner, own person, hearts or rings, and accessories with it. The
 * anchors returned for the own person place the accessories, so they must be used with that same
 * pen. humanPose takes breath and blink from the same helper, so the pose it reports matches what
 * is drawn.
 */
#include "companion/companion.h"
#include "companion/person_art.h"
#include "companion/pet_art.h"

#include <algorithm>
#include <array>

namespace ink {

namespace {

using PetAnim::frac;
using PetAnim::kf;

// Pairs of cycle position and value. Over the 5.5 s cycle the eyes begin to close at about 5.1 s
// and are nearly shut at 5.25 s.
constexpr std::array<PetAnim::Key, 4> blinkKeys{{{0, 1}, {0.93, 1}, {0.955, 0.08}, {1, 1}}};
// Zero at both ends, so the jump from the top of the rise back to its start is not seen.
constexpr std::array<PetAnim::Key, 3> floatAlpha{{{0, 0}, {0.3, 1}, {1, 0}}};
constexpr std::array<PetAnim::Key, 2> floatRise{{{0, 6}, {1, -14}}};
constexpr std::array<PetAnim::Key, 5> pulse{{{0, 1}, {0.15, 1.08}, {0.3, 0.98}, {0.45, 1.05}, {1, 1}}};
// Both size tables are indexed by stage - 8, for stages 8 to 10.
constexpr std::array<double, 3> bellySizes{0.35, 0.7, 1};
constexpr std::array<double, 3> heartSizes{1.3, 1.9, 2.6};
struct KissHeart {
    double x, y, k;
};
constexpr std::array<KissHeart, 5> kissHearts{{{54, 30, 1}, {66, 22, 0.8}, {60, 12, 0.6}, {44, 18, 0.55}, {76, 32, 0.6}}};

// A heart rising and fading over its cycle while motion is on.
PetPen floating(const PetPen &pen, const PetFrame &frame, double phase)
{
    PetPen copy = pen;
    if (frame.motion) {
        copy.translateBy(0, kf(phase, floatRise, true));
        copy.fadeBy(kf(phase, floatAlpha, true));
    }
    return copy;
}

// Life stages end at 10; a larger stored value is drawn as the last.
qint64 lifeStage(const PetLook &look)
{
    // The upper limit also keeps stage - 8 inside the three-entry tables.
    return std::clamp<qint64>(look.stage, 0, 10);
}

// The frame's breath, and how open the eyes are.
PetPose breathAndBlink(const PetLook &look, const PetFrame &frame)
{
    if (!frame.motion)
        return {0, 1};
    const double period = look.mood == QLatin1String("hungry") ? 4.5 : 2.6;
    return {PetAnim::breath(frame.t, period), kf(PetAnim::cycle(frame.t, 5.5), blinkKeys, false)};
}

} // namespace

std::optional<PetPose> PersonArt::humanPose(const PetLook &look, const PetFrame &frame)
{
    // From the kiss on, hearts rise over the couple every 3 s (a big one
    // pulses every 1.6) across a breath of 2.6 s: too many poses to keep.
    const bool hearts = lifeStage(look) >= 7 && look.human && look.human->partner;
    // A chewing frame is squashed and has its mouth open, which breath and blink alone don't
    // describe.
    if (frame.chomp || (hearts && frame.motion))
        return std::nullopt;
    return breathAndBlink(look, frame);
}

void PersonArt::human(const PetPen &pen, const PetLook &look, const PetFrame &frame)
{
    // A named local, because state is a reference and needs something that lives to the end of the
    // drawing.
    const HumanState fallback{Companion::placeholderPerson()};
    const HumanState &state = look.human ? *look.human : fallback;
    const qint64 stage = lifeStage(look);
    // Stages 0 to 4 double as the person's age; from 5 on the figure stays an adult.
    const qint64 age = std::min<qint64>(stage, 4);
    const auto [breath, blink] = breathAndBlink(look, frame);
    PetPen figure = pen;
    if (frame.chomp) {
        // Wider and lower about a point near the feet, so the figure squashes toward the ground.
        // This replaces the breath for the frame.
        figure.scaleAbout(1.07, 0.95, 60, 104);
    } else if (frame.motion) {
        figure.translateBy(0, -2.5 * breath);
        figure.scaleAbout(1, 1 + 0.025 * breath, 60, 104);
    }
    const double w = stage >= 5 ? 44 : 22;
    figure.fill(PetPen::ellipse(60 - w, 106, 2 * w, 8), QColor::fromRgbF(0, 0, 0, 0.16f));

    Anchors me;
    if (stage < 5 || !state.partner) {
        PersonOpts opts;
        opts.mood = look.mood;
        opts.chomp = frame.chomp;
        me = person(figure, state.me, age, 60, 1, opts, blink);
    } else {
        const bool girl = state.me.sex == QLatin1String("girl");
        const bool same = Companion::hSame(state);
        const int carrier = Companion::hCarrier(state);
        // The stage test must come first: below 8 the subtraction would turn into a huge unsigned
        // index. Stage 9 gives 0.7.
        const double belly = stage >= 8 && !same ? bellySizes[std::size_t(stage - 8)] : 0;
        PersonOpts theirs;
        theirs.mood = QStringLiteral("happy");
        theirs.wedding = stage == 6;
        // At most one of the two holds a bouquet, as this needs the own person not to be a girl
        // and the other case needs the opposite.
        theirs.bouquet = stage == 6 && !girl && state.partner->sex == QLatin1String("girl");
        theirs.kiss = stage == 7 ? -1 : 0;
        theirs.belly = carrier == 2 ? belly : 0;
        // The partner is drawn first, so the own person lies on top where they meet. The pair
        // stands 19 either side of x 60, or 13 when kissing.
        person(figure, *state.partner, 4, stage == 7 ? 73 : 79, 0.86, theirs, blink);
        PersonOpts mine;
        mine.mood = look.mood;
        mine.wedding = stage == 6;
        mine.bouquet = stage == 6 && girl;
        // This arm is on the partner's side, so it swings toward them.
        mine.handOut = stage != 7;
        // The signs are opposite, so each pair of lips moves toward the other.
        mine.kiss = stage == 7 ? 1 : 0;
        mine.belly = carrier == 1 ? belly : 0;
        mine.chomp = frame.chomp;
        me = person(figure, state.me, 4, stage == 7 ? 47 : 41, 0.86, mine, blink);

        if (stage == 5) {
            heart(figure, 60, 58, 1, PetInk::hex("#ff5d8f"));
        } else if (stage == 6) {
            for (double x : {55.0, 61.0})
                figure.stroke(PetPen::ellipse(x, 15, 10, 10), PetInk::hex("#f2c230"), PetStroke::line(2));
        } else if (stage == 7) {
            for (std::size_t i = 0; i < kissHearts.size(); ++i) {
                const KissHeart &h = kissHearts[i];
                // Each heart starts half a second after the one before. The floating comes before
                // the heart's own scaling, so small hearts rise as far as big ones.
                heart(floating(figure, frame, frac((frame.t - 0.5 * double(i)) / 3)), h.x, h.y, h.k,
                      PetInk::hex("#ff5d8f"));
            }
        } else if (!same) {
            heart(floating(figure, frame, frac(frame.t / 3)), 60, 40, 1, PetInk::hex("#ff8fb1"));
        } else {
            const double k = heartSizes[std::size_t(stage - 8)];
            PetPen big = figure;
            if (frame.motion) {
                const double p = kf(frac(frame.t / 1.6), pulse, true);
                big.scaleAbout(p, p, 60, 46);
            }
            // Grows the heart about (60, 46), the point the pulse also uses, so neither shifts it.
            big.translateBy((1 - k) * 60, (1 - k) * 46);
            big.scaleBy(k, k);
            const QString path = QStringLiteral("M60 40 c-3 -6 -11 -3 -7 3 l7 7 l7 -7 c4 -6 -4 -9 -7 -3z");
            big.fill(path, PetInk::hex("#ff5d8f"));
            // The pen's scale widens lines too; dividing by k brings the outline back to 0.8, as
            // in 0.615 × 1.3.
            big.stroke(path, PetInk::white(), PetStroke::line(0.8 / k));
            PetPen small = figure;
            // Halves the heart about its notch at (60, 22), as 30 + 0.5 × 60 = 60. The floating is
            // applied inside that scale, so it rises half as far.
            small.translateBy(30, 11);
            small.scaleBy(0.5, 0.5);
            floating(small, frame, frac(frame.t / 3))
                .fill(QStringLiteral("M60 22 c-3 -6 -11 -3 -7 3 l7 7 l7 -7 c4 -6 -4 -9 -7 -3z"), PetInk::hex("#ff8fb1"));
        }
    }
    PetArt::accessories(figure, look.hat, {me.eyes.x, me.eyes.y, me.eyes.s}, {me.neck.x, me.neck.y, me.neck.s},
                        {me.head.x, me.head.y, me.head.s});
}

} // namespace ink

#include "companion/companion_drawing.h"
#include "companion/pet_canvas.h"
#include "pet_render.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace ink {
namespace {

using namespace test;

// An idle frame on the frame clock's ticks, `tick` tenths of a second on.
PetFrame idleFrame(int tick)
{
    return PetFrame::build(petClock(1'797'500'000'000 + 100LL * tick), true, false, false, petClock(0));
}

PetLook lookOf(const char *kind, qint64 stage, const char *mood)
{
    PetLook look;
    look.kind = QLatin1String(kind);
    look.hue = 265;
    look.stage = look.authorTier = stage;
    look.prog = 0.9;
    look.mood = QLatin1String(mood);
    if (look.kind == QLatin1String("human")) {
        HumanState state;
        state.me.sex = QStringLiteral("girl");
        if (stage >= 5)
            state.partner = Person{};
        look.human = state;
    }
    return look;
}

QImage picture(const PetLook &look, const PetFrame &frame)
{
    return renderPet([&](const PetPen &pen) { drawCompanion(pen, look, frame); }, 86);
}

// A companion at rest comes back to a few poses, and the canvas keeps a
// picture for each: over the ticks of a whole round of its breath and its
// blink, every frame in a pose seen before is that pose's picture to the
// pixel, and the poses fit in what the canvas keeps at the writing page's
// size. Motion that comes round only after minutes has no pose.
TEST(PetPose, AnIdleCompanionComesBackToAFewPosesEachOnePicture)
{
    struct Case {
        const char *kind;
        qint64 stage;
        const char *mood;
        bool posed;
    };
    const Case cases[] = {
        {"monster", 0, "happy", true},  {"monster", 2, "happy", true},   {"monster", 4, "hungry", true},
        {"monster", 5, "happy", false}, {"plant", 0, "hungry", true},    {"plant", 3, "stuffed", true},
        {"plant", 5, "happy", false},   {"human", 1, "happy", true},     {"human", 6, "hungry", true},
        {"human", 7, "happy", false},   {"human", 9, "happy", false},    {"cat", 2, "happy", false},
        {"author", 3, "stuffed", false},
    };
    const qsizetype kept = PetCanvas::keptBytes / (86 * 86 * 4);
    const int ticks = 2 * 26 * 55; // twice round a breath of 26 ticks and a blink of 55
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at stage %2, %3").arg(QLatin1String(c.kind)).arg(c.stage).arg(QLatin1String(c.mood))
                         .toStdString());
        const PetLook look = lookOf(c.kind, c.stage, c.mood);
        std::map<PetPose, QImage> pictures;
        std::set<PetPose> seenAgain;
        for (int tick = 0; tick < ticks; ++tick) {
            const PetFrame frame = idleFrame(tick);
            const std::optional<PetPose> pose = companionPose(look, frame);
            ASSERT_EQ(pose.has_value(), c.posed) << "tick " << tick;
            if (!pose)
                break;
            const auto drawn = pictures.find(*pose);
            if (drawn == pictures.end())
                pictures.emplace(*pose, picture(look, frame));
            else if (seenAgain.insert(*pose).second)
                ASSERT_EQ(picture(look, frame), drawn->second) << "tick " << tick;
        }
        if (c.posed) {
            EXPECT_LE(qsizetype(pictures.size()), kept);
            EXPECT_EQ(seenAgain.size(), pictures.size()) << "every pose comes round";
        }
    }
}

// A blink (an egg's wobble) passes at any moment of the breath, which comes
// round with it only after minutes: its poses take the breath beneath it to
// the nearest quarter, so that each frame of a blink has a few poses, each
// drawn once and kept, not one for every moment of the breath.
TEST(PetPose, ABlinkHasAFewPosesForEachOfItsFrames)
{
    struct Case {
        const char *kind;
        qint64 stage;
        const char *mood;
        double still; // the second figure of a pose out of the blink (the wobble)
    };
    const Case cases[] = {
        {"monster", 2, "happy", 1}, {"monster", 4, "hungry", 1}, {"monster", 0, "happy", 0}, {"plant", 0, "hungry", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at stage %2, %3").arg(QLatin1String(c.kind)).arg(c.stage).arg(QLatin1String(c.mood))
                         .toStdString());
        const PetLook look = lookOf(c.kind, c.stage, c.mood);
        std::set<PetPose> blinkPoses;
        std::set<double> blinkFrames;
        for (int tick = 0; tick < 2 * 26 * 55; ++tick) {
            const std::optional<PetPose> pose = companionPose(look, idleFrame(tick));
            ASSERT_TRUE(pose);
            if ((*pose)[1] == c.still)
                continue;
            blinkPoses.insert(*pose);
            blinkFrames.insert((*pose)[1]);
        }
        ASSERT_FALSE(blinkFrames.empty());
        EXPECT_LE(blinkPoses.size(), 5 * blinkFrames.size())
            << blinkPoses.size() << " poses for " << blinkFrames.size() << " frames of the blink";
    }
}

// Quick motion is drawn afresh, frame by frame: chewing, a purr, a trick.
TEST(PetPose, QuickMotionHasNoPose)
{
    const PetLook look = lookOf("monster", 2, "happy");
    PetFrame chewing = idleFrame(3);
    chewing.chomp = true;
    EXPECT_FALSE(companionPose(look, chewing));
    const PetFrame purring = PetFrame::build(idleFrame(3).t, true, false, false, idleFrame(1).t);
    ASSERT_TRUE(purring.purr);
    EXPECT_FALSE(companionPose(look, purring));
    PetLook trick = look;
    trick.event = QStringLiteral("spin");
    EXPECT_FALSE(companionPose(trick, idleFrame(3)));
    EXPECT_TRUE(companionPose(look, idleFrame(3)));
}

// The progress to the next stage moves with every word fed; a figure shows
// it only as the marks an egg or a seed has passed. Two looks alike as drawn
// are one picture to the pixel, and a mark passed is another look.
TEST(PetPose, LooksAlikeAsDrawnAreOnePicture)
{
    struct Case {
        const char *kind;
        qint64 stage;
        double prog, laterProg;
        bool alike;
    };
    const Case cases[] = {
        {"monster", 2, 0.1, 0.95, true},  {"monster", 0, 0.05, 0.4, true}, {"monster", 0, 0.41, 0.8, true},
        {"monster", 0, 0.81, 0.99, true}, {"monster", 0, 0.4, 0.41, false}, {"monster", 0, 0.8, 0.81, false},
        {"plant", 0, 0.1, 0.5, true},     {"plant", 0, 0.5, 0.51, false},   {"plant", 3, 0.1, 0.9, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at stage %2, %3 then %4").arg(QLatin1String(c.kind)).arg(c.stage).arg(c.prog)
                         .arg(c.laterProg).toStdString());
        PetLook look = lookOf(c.kind, c.stage, "happy");
        look.prog = c.prog;
        PetLook later = look;
        later.prog = c.laterProg;
        EXPECT_EQ(companionLookDrawn(look) == companionLookDrawn(later), c.alike);
        EXPECT_EQ(picture(look, idleFrame(3)) == picture(later, idleFrame(3)), c.alike);
    }
}

} // namespace
} // namespace ink

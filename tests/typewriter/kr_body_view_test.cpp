/*
 * Checks the numbers behind the drawn typewriter and takes pictures of it. Small parts are built
 * as plain values and asked for sizes, angles and colours, while the whole body is a widget set up
 * over a machine and asked for its geometry, cap frames and key travel. Time comes from a replaced
 * clock that counts milliseconds, but the moving parts take the moment in seconds. One machine
 * serves every body within a test, so keys held on it carry over to the next body. The last test
 * saves screenshots for the eye and checks only that the sheet of finishes was written.
 */
#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "typewriter/kr_basket.h"
#include "typewriter/kr_bell.h"
#include "typewriter/kr_body.h"
#include "typewriter/kr_catalog.h"
#include "typewriter/kr_hood_shape.h"
#include "typewriter/kr_key_cap.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_spool.h"

namespace ink::test {
namespace {

KRSettings settings(bool keys = true, const QString &ribbon = QStringLiteral("black"))
{
    KRSettings kr;
    kr.keys = keys;
    kr.ribbon = ribbon;
    return kr;
}

TEST(KRLettering, DecalFontsRegister)
{
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(QStringLiteral("Pacifico")));
    // Asserted rather than expected, because the next line asks this family for its styles.
    ASSERT_TRUE(families.contains(QStringLiteral("Cinzel")));
    EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("Cinzel")).contains(QStringLiteral("Bold")));
}

TEST(KRMachineParts, HoodBasketSpoolAndBell)
{
    const KRHoodShape hood{80, 14};
    const KRHoodShape::Reach reach = hood.reachIn(QRectF(0, 0, 600, 84));
    EXPECT_EQ(reach.along, 80);
    // 79.8 is 95% of the height 84. The 80 along the top is kept as given, since it is below 48%
    // of the width 600, which is 288.
    EXPECT_NEAR(reach.down, 79.8, 1e-9);
    EXPECT_EQ(reach.bottom, 14);
    EXPECT_EQ(hood.path(QRectF(0, 0, 600, 84)).boundingRect(), QRectF(0, 0, 600, 84));
    // A dome: the top corners reach at most 48% in.
    EXPECT_NEAR((KRHoodShape{400, 4}.reachIn(QRectF(0, 0, 100, 50)).along), 48, 1e-9);

    EXPECT_EQ(KRBasket{}.bars().size(), 41);
    const QList<int> lifted = KRBasket{QStringLiteral("Q")}.bars();
    EXPECT_EQ(lifted.size(), 40);
    // Bars are numbered like the typed characters, where "Q" has index 11. A lifted bar is left
    // out of the resting ones, while a character without a bar, such as "é", lifts nothing and
    // leaves all 41.
    EXPECT_FALSE(lifted.contains(11));
    EXPECT_EQ(KRBasket{QStringLiteral("é")}.bars().size(), 41);
    EXPECT_TRUE(KRBasket{}.liftedArea(QRectF(0, 0, 260, 130)).isEmpty());
    EXPECT_TRUE(KRBasket{QStringLiteral("é")}.liftedArea(QRectF(0, 0, 260, 130)).isEmpty());
    // "P" stands straight up: its gap runs up the middle to the slug at the top.
    const QRectF gap = KRBasket{QStringLiteral("P")}.liftedArea(QRectF(0, 0, 260, 130)).boundingRect();
    // The pivot is at (130, 130), the middle of the bottom edge, with a radius of 130. The gap
    // must start above y 7.8 and end above y 91, so the lowest 30% of the bar is still drawn.
    EXPECT_NEAR(gap.center().x(), 130, 1e-9);
    EXPECT_LT(gap.top(), 130 - 0.94 * 130);
    EXPECT_LT(gap.bottom(), 130 - 0.3 * 130);  // the part by the pivot stays
    // "P" is bar 20, the middle of 41. The fan starts at -78 and opens 3.9 degrees a bar: -78 + 20
    // * 3.9 = 0.
    EXPECT_EQ(KRBasket::angleOf(20), 0);
    EXPECT_EQ(KRBasket::angleOf(0), -78);
    EXPECT_NEAR(KRBasket::angleOf(1) - KRBasket::angleOf(0), 3.9, 1e-9);

    const QList<KRSpool::Disc> metal = KRSpool{Qt::blue, false, 0}.discs();
    // Stops here on a wrong count, because the discs are read by index below. Index 3 takes the
    // colour passed in, and the second argument chooses between the metal and the plastic discs.
    ASSERT_EQ(metal.size(), 6);
    EXPECT_EQ(metal[2].diameter, 51);
    EXPECT_EQ(metal[2].color, QColor(0xb0, 0x24, 0x2c));
    EXPECT_EQ(metal[3].color, QColor(Qt::blue));
    const QList<KRSpool::Disc> plastic = KRSpool{Qt::blue, true, 0}.discs();
    EXPECT_EQ(plastic.first().color, QColor(0xff, 0xb3, 0x47));
    EXPECT_EQ(plastic.last().color, QColor(0xff, 0xb3, 0x47));

    KRBell bell;
    const QColor rest(Qt::darkGray);
    // The first count is only a baseline; a later count that differs starts the ring at the time
    // given with it. The light is out by 0.36 s, well before the swing, which is still going at
    // 0.65 s and has ended by 0.71 s.
    bell.setRing(3, 10);  // the counter as found does not ring
    EXPECT_FALSE(bell.moving(10));
    bell.setRing(4, 10);
    EXPECT_EQ(bell.colorAt(10.2, rest), QColor(0xff, 0xd8, 0x4a));
    EXPECT_EQ(bell.colorAt(10.36, rest), rest);
    EXPECT_NEAR(bell.pose(10.07).angle, 18, 1e-9);
    EXPECT_NEAR(bell.pose(10.21).angle, -18, 1e-9);
    EXPECT_TRUE(bell.moving(10.65));
    EXPECT_EQ(bell.pose(10.71).angle, 0);
    EXPECT_FALSE(bell.moving(10.71));
    bell.setRing(2, 11);  // down rings too
    EXPECT_TRUE(bell.moving(11.1));
}

TEST(KRKeyCap, OutlinesByStyle)
{
    const double s = 30;
    const KRKeyboardLayout flat = KRKeyboardLayout::of(800, s, QStringLiteral("flat"), false);
    const KRCap q = flat.caps[11];
    // Guards the index: eleven caps from "1" to "-" come before "Q".
    ASSERT_EQ(q.key, QStringLiteral("Q"));
    const QPainterPath ellipse = KRKeyCap::shape(q, QStringLiteral("flat"), s, q.rect.size());
    EXPECT_EQ(ellipse.boundingRect().size(), QSizeF(30, 0.82 * 30));
    // The outline is centred on the origin with half axes 15 and 12.3. The point lies inside the
    // bounding box but outside the curve, as (14/15)² + (11/12.3)² is about 1.67, above 1.
    EXPECT_FALSE(ellipse.contains(QPointF(-14, -11)));  // an ellipse leaves its corners out
    const KRCap shift = flat.caps[flat.caps.size() - 3];
    ASSERT_EQ(shift.key, QStringLiteral("Shift"));
    EXPECT_EQ(KRKeyCap::shape(shift, QStringLiteral("flat"), s, shift.rect.size()).boundingRect().size(),
              QSizeF(57, 30));

    KRKeyCap glass{q, QStringLiteral("glass"), KRModel::get("underwood5").colors, s, false, true, true};
    // With s at 30 the long stem is 18.6 and shrinks to 4.8 when the key is down; the short stem
    // at rest is 12.6.
    EXPECT_NEAR(glass.stemLength(), 0.62 * s, 1e-9);
    glass.down = true;
    EXPECT_NEAR(glass.stemLength(), 0.16 * s, 1e-9);
    glass.longStem = false;
    glass.down = false;
    EXPECT_NEAR(glass.stemLength(), 0.42 * s, 1e-9);
}

// Builds bodies over one machine with a clock that stands still until advance() is called. Tests
// pass seconds() to the keyboard, so its answers match the moment at which the machine was
// changed.
class KRBodyTest : public ::testing::Test
{
protected:
    void SetUp() override { Clock::setForTesting([this] { return now_; }); }
    void TearDown() override
    {
        // The body goes while the test clock is still in place; the clock's function captures this
        // fixture and must not outlive it.
        body_.reset();
        Clock::setForTesting({});
    }
    void advance(qint64 ms) { now_ += ms; }
    double seconds() const { return double(now_) / 1000.0; }

    KRBody &body(const QString &id, double width, bool keys = true, bool narrow = false,
                 const QString &finish = QStringLiteral("classic"))
    {
        // Destroys the body made before, so a reference from an earlier call must not be used
        // after this one. Values copied out of the old body, such as its key frames, stay good.
        body_ = std::make_unique<KRBody>(machine_);
        const KRModel &model = KRModel::get(id);
        body_->setup(model, model.colors.with(finish), settings(keys), 26, narrow, width);
        // A little wider than offered, for the tilted casing's lower corners.
        body_->resize(int(width) + 40, body_->preferredHeight());
        return *body_;
    }

    qint64 now_ = 1'000'000;
    KRMachine machine_;
    // Declared after the machine it refers to, so it is destroyed first.
    std::unique_ptr<KRBody> body_;
};

TEST_F(KRBodyTest, GeometryFollowsTheModel)
{
    KRBody &upright = body(QStringLiteral("underwood5"), 1200);
    EXPECT_EQ(upright.bodyWidth(), 980);
    // The widget is 1240 wide, 40 more than offered, and the casing is centred in it: (1240 - 980)
    // / 2 = 130.
    EXPECT_EQ(upright.casingRect().left(), 130);
    EXPECT_EQ(upright.topRoom(), 82);  // the basket stands 78 above the casing

    KRBody &hood = body(QStringLiteral("olympiasm3"), 800, false);
    EXPECT_EQ(hood.casingHeight(), 50);
    KRBody &electric = body(QStringLiteral("selectric"), 1000);
    // Here the offered width sets the size: 984 is 16 less than 1000. The upright above stopped at
    // 980 although 1200 was offered.
    EXPECT_EQ(electric.bodyWidth(), 984);
    EXPECT_FALSE(electric.pieces().spools);
    EXPECT_TRUE(body(QStringLiteral("underwood5"), 800, true, true).tilt().isIdentity());
    EXPECT_FALSE(body(QStringLiteral("underwood5"), 800).tilt().isIdentity());
}

TEST_F(KRBodyTest, CapsReportTheirFramesAndGoDown)
{
    KRBody &b = body(QStringLiteral("royalqdl"), 900);
    const KRFramesKey::Value frames = b.keyFrames();
    for (const char *key : {"Q", "1", "/", "Shift", " ", "Shift2"})
        EXPECT_TRUE(frames.contains(QString::fromLatin1(key))) << key;
    // The 41 typed characters plus two shift keys and the space bar.
    EXPECT_EQ(frames.size(), 44);
    EXPECT_TRUE(b.casingRect().contains(frames.value("Q")));
    EXPECT_TRUE(body(QStringLiteral("royalqdl"), 900, false).keyFrames().isEmpty());

    KRBody &keys = body(QStringLiteral("royalqdl"), 900);
    machine_.setShift(true);
    machine_.setDown({"Q", "Enter"});
    // 30 ms is enough for a cap to reach the bottom, where its press is 1. One shift state moves
    // both shift caps.
    advance(30);
    const double now = seconds();
    EXPECT_EQ(keys.keyboard().pressOf("Shift", now), 1);
    EXPECT_EQ(keys.keyboard().pressOf("Shift2", now), 1);
    EXPECT_EQ(keys.keyboard().pressOf("Q", now), 1);
    EXPECT_EQ(keys.keyboard().pressOf("W", now), 0);
    // The window resized while the keys are held: the keyboard laid out for
    // the new size shows them down at once, not on their way down again.
    const KRModel &model = KRModel::get(QStringLiteral("royalqdl"));
    keys.setup(model, model.colors.with(QStringLiteral("classic")), settings(), 30, false, 1100);
    keys.resize(1140, keys.preferredHeight());
    // Proves that the layout really changed; otherwise the checks below would pass on the old
    // keyboard. The clock has not moved, so a press that started over would show less than 1 here.
    ASSERT_NE(keys.keyFrames().value("Q"), frames.value("Q"));
    EXPECT_EQ(keys.keyboard().pressOf("Q", now), 1);
    EXPECT_EQ(keys.keyboard().pressOf("Shift", now), 1);
    EXPECT_EQ(keys.keyboard().pressOf("W", now), 0);
    machine_.setShift(false);
    machine_.setDown({});
    advance(2000);
    const double later = seconds();
    EXPECT_EQ(keys.keyboard().pressOf("Shift", later), 0);
    EXPECT_EQ(keys.keyboard().pressOf("Q", later), 0);
}

// Each catalogue model in its factory finish, and one model in all seven.
TEST_F(KRBodyTest, Screenshots)
{
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setLook(QString::fromLatin1(look.look));
        for (const KRModel &model : KRModel::all()) {
            QWidget *stage = backdrop();
            // "E" stays held from here on, also for the sheet of finishes, because the machine is
            // shared. The 100 ms step below lets its key go down before the picture is taken.
            machine_.setDown({"E"});
            KRBody &b = body(model.id, 860);
            b.setParent(stage);
            b.move(0, 10);
            stage->resize(b.width(), b.height() + 10);
            advance(100);
            saveScreenshot(stage, QStringLiteral("machine-%1-%2").arg(model.id, QString::fromLatin1(look.name)));
            // The fixture owns the body. It has to leave the stage first, because a widget deletes
            // its children and the body would otherwise be deleted twice.
            b.setParent(nullptr);
            delete stage;
        }
        QList<QImage> shots;
        for (const KRCatalog::Item &finish : KRCatalog::machines()) {
            KRBody &b = body(QStringLiteral("royalqdl"), 560, true, false, finish.id);
            // Grabbed at once, since the next body() call destroys this one.
            shots.append(b.grab().toImage());
        }
        // Pixel size divided by the pixel ratio gives the size in painter units. The sheet
        // multiplies it back for its pixels and takes the same ratio, so the positions below work
        // on any screen scale.
        const QSize one = shots.first().size() / shots.first().devicePixelRatio();
        QImage sheet(QSize(one.width() * 2, one.height() * 4) * shots.first().devicePixelRatio(),
                     QImage::Format_ARGB32_Premultiplied);
        sheet.setDevicePixelRatio(shots.first().devicePixelRatio());
        sheet.fill(ThemeContext::current().bg);
        QPainter p(&sheet);
        // Two columns filled row by row: shot 5 goes to column 1, row 2. Seven shots leave the
        // eighth cell in the background colour.
        for (int i = 0; i < shots.size(); ++i)
            p.drawImage(QPointF((i % 2) * one.width(), (i / 2) * one.height()), shots[i]);
        // Painting must end before the image is saved.
        p.end();
        ASSERT_EQ(shots.size(), 7);
        QDir().mkpath(QStringLiteral(INKVALE_SCREENSHOT_DIR));
        EXPECT_TRUE(sheet.save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/machine-finishes-") + look.name + ".png"));
    }
}

}  // namespace
}  // namespace ink::test

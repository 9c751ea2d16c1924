#include <QPainter>
#include <gtest/gtest.h>

#include "theme/color_from_hex.h"
#include "theme/view_test_support.h"
#include "typewriter/kr_body_shape.h"
#include "typewriter/kr_mini_machine.h"

namespace ink::test {
namespace {

QImage preview(const KRModel &model, const QString &finish, int width = 120)
{
    KRMiniMachine mini(model, finish);
    mini.resize(width, int(KRMiniMachine::slotHeight));
    // Without the window's background, so that what the preview leaves clear stays clear.
    QImage image(mini.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    mini.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(KRBodyShape, RadiiAreLimitedByTheRectangle)
{
    const QRectF rect(0, 0, 200, 40);
    const KRBodyShape shape{30, 8};
    EXPECT_EQ(shape.radiiIn(rect).top, 20);
    EXPECT_EQ(shape.radiiIn(rect).bottom, 8);
    EXPECT_EQ(shape.path(rect).boundingRect(), rect);

    // Two further in on every side, the radii limited anew by the smaller rectangle.
    const KRBodyShape inner = shape.insetBy(2);
    EXPECT_EQ(inner.inset, 2);
    EXPECT_EQ(inner.path(rect).boundingRect(), QRectF(2, 2, 196, 36));
    EXPECT_EQ(inner.radiiIn(rect).top, 18);
    EXPECT_EQ(inner.radiiIn(rect).bottom, 8);
    // A corner point lies outside the outline; the middle of an edge on it.
    EXPECT_FALSE(shape.path(rect).contains(QPointF(1, 1)));
    EXPECT_TRUE(shape.path(rect).contains(QPointF(100, 1)));
    EXPECT_TRUE((KRBodyShape{5, 5, 30}.path(rect).isEmpty()));
}

TEST(KRMiniMachine, SilhouettesFollowTheBodyKind)
{
    const struct {
        const char *body;
        QRectF rect;
    } cases[] = {
        {"upright", {0, 0, 120, 58}},      {"compact", {10.8, 18, 98.4, 40}}, {"flat", {0, 32, 120, 26}},
        {"hood", {0, 8, 120, 50}},         {"boxy", {0, 14, 120, 44}},        {"electronic", {0, 8, 120, 50}},
        {"portable", {0, 14, 120, 44}},    {"unheard-of", {0, 14, 120, 44}},
    };
    for (const auto &c : cases) {
        const QRectF r = KRMiniMachine::silhouetteRect(120, QString::fromLatin1(c.body));
        EXPECT_NEAR(r.x(), c.rect.x(), 1e-9) << c.body;
        EXPECT_NEAR(r.y(), c.rect.y(), 1e-9) << c.body;
        EXPECT_NEAR(r.width(), c.rect.width(), 1e-9) << c.body;
        EXPECT_NEAR(r.height(), c.rect.height(), 1e-9) << c.body;
    }
    const KRMiniMachine::Silhouette upright = KRMiniMachine::silhouetteFor(QStringLiteral("upright"));
    EXPECT_EQ(upright.top, 6);
    EXPECT_EQ(upright.bottom, 14);
    EXPECT_TRUE(KRMiniMachine::pinstriped(QStringLiteral("upright")));
    EXPECT_FALSE(KRMiniMachine::pinstriped(QStringLiteral("compact")));

    // Four caps 11 wide and 5 apart, centred, their bottoms 7 above the silhouette's.
    const QList<QRectF> caps = KRMiniMachine::keyRects(QRectF(0, 0, 120, 58));
    ASSERT_EQ(caps.size(), 4);
    EXPECT_NEAR(caps.first().left(), 60 - 29.5, 1e-9);
    EXPECT_NEAR(caps.last().right(), 60 + 29.5, 1e-9);
    EXPECT_NEAR(caps[1].left() - caps[0].right(), 5, 1e-9);
    for (const QRectF &cap : caps)
        EXPECT_NEAR(cap.bottom(), 51, 1e-9);
}

TEST(KRMiniMachine, DrawsTheSilhouetteInTheFinish)
{
    const KRModel &underwood = KRModel::get(QStringLiteral("underwood5"));
    ASSERT_EQ(underwood.body, QStringLiteral("upright"));
    const QImage classic = preview(underwood, QStringLiteral("classic"));
    EXPECT_EQ(classic.size(), QSize(120, 58));

    // The gold line runs along the inside of the top edge only on an upright.
    const QColor stripe = classic.pixelColor(60, 1);
    EXPECT_GT(stripe.red(), stripe.blue() + 40) << stripe.name().toStdString();

    // A compact stands on the bottom of its slot: clear above 18, drawn below.
    const QImage compact = preview(KRModel::get(QStringLiteral("corona4")), QStringLiteral("classic"));
    EXPECT_EQ(compact.pixelColor(60, 10).alpha(), 0);
    EXPECT_EQ(compact.pixelColor(5, 50).alpha(), 0);
    EXPECT_EQ(compact.pixelColor(60, 30).alpha(), 255);

    // Another finish changes the colours and nothing else: the same pixels are covered.
    const QImage cherry = preview(underwood, QStringLiteral("cherry"));
    EXPECT_NE(classic, cherry);
    for (int y = 0; y < classic.height(); ++y)
        for (int x = 0; x < classic.width(); ++x)
            ASSERT_EQ(classic.pixelColor(x, y).alpha(), cherry.pixelColor(x, y).alpha()) << x << "," << y;
    // An unknown finish keeps the model's own colours.
    EXPECT_EQ(preview(underwood, QStringLiteral("no-such-finish")), classic);

    // The keys: the face colour in the middle of each cap.
    const QColor face = colorFromHex(underwood.colors.with(QStringLiteral("classic")).face);
    for (const QRectF &cap : KRMiniMachine::keyRects(KRMiniMachine::silhouetteRect(120, underwood.body)))
        EXPECT_TRUE(near(classic.pixelColor(cap.center().toPoint()), face));
}

}  // namespace
}  // namespace ink::test

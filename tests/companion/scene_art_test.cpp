/*
 * Draws companion scenes in two ways and checks the result. For exact checks, a cast is drawn into
 * a recorder, and the recorded shapes are filtered by colour and compared by position, count or
 * text. For checks on the whole picture, the same drawing call paints an image, whose pixels are
 * sampled or which is saved to disk. With motion on, the time picks a moment of the animation in
 * seconds; with motion off, the scene is drawn still, in its final pose.
 */
#include "companion/pet_art.h"
#include "companion/scene_art.h"
#include "pet_recorder.h"
#include "theme/bundled_fonts.h"
#include "theme/theme.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace ink {
namespace {

using test::PetRecorder;

SceneArt::Cast cast(const QString &kind, qint64 tier = 0, qint64 books = 1)
{
    SceneArt::Cast c;
    c.kind = kind;
    c.tier = tier;
    c.books = books;
    c.author.style = QStringLiteral("bob");
    return c;
}

QList<PetRecorder::Shape> record(const SceneArt::Cast &c, double t, bool motion)
{
    PetRecorder recorder;
    SceneArt::draw(PetPen(recorder), c, t, motion);
    return recorder.shapes;
}

// Compares rgb(), which leaves alpha out, so a shape that is still fading in counts as a match.
QList<PetRecorder::Shape> withColor(const QList<PetRecorder::Shape> &shapes, const QColor &color)
{
    QList<PetRecorder::Shape> found;
    for (const auto &shape : shapes)
        if (shape.color.rgb() == color.rgb())
            found.append(shape);
    return found;
}

QImage renderScene(const SceneArt::Cast &c, double t, bool motion, QColor background = Qt::transparent)
{
    // 420 by 252 is the scene's 200 by 120 space enlarged 2.1 times on both axes, so nothing is
    // stretched.
    QImage image(420, 252, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before anything is painted or
    // counted.
    image.fill(background);
    QPainter painter(&image);
    PetPainterSink sink(painter);
    PetPen pen(sink);
    pen.scaleBy(420 / 200.0, 252 / 120.0);
    SceneArt::draw(pen, c, t, motion);
    return image;
}

TEST(SceneArt, BookSceneEndsWithTheBookInTheReadersHands)
{
    const SceneArt::Cast book = cast(QStringLiteral("book"), 0, 1);
    const QColor cover = SceneArt::cover(1);
    EXPECT_EQ(cover.rgb(), petHSL(57, 55, 45).rgb());
    const auto still = withColor(record(book, 0, false), cover);
    ASSERT_EQ(still.size(), 1);
    // 50 right and 18 up, tilted 10 degrees about (101, 75): the centre moves to (151, 57).
    EXPECT_NEAR(still[0].bounds.center().x(), 151, 0.3);
    EXPECT_NEAR(still[0].bounds.center().y(), 57, 0.3);
    // The same time 0 with motion on is the first frame: the book has not yet left x = 101.
    const auto resting = withColor(record(book, 0, true), cover);
    EXPECT_NEAR(resting[0].bounds.center().x(), 101, 1e-6);

    // The reader's skin: halfway in at 0.6 s, at 195.
    const QColor skin = PetInk::hex("#f1c4a5");
    auto readerHead = [&](double t, bool motion) {
        double right = 0;
        for (const auto &shape : withColor(record(book, t, motion), skin))
            right = std::max(right, shape.bounds.center().x());
        return right;
    };
    // The head of the reader standing still at 160, and halfway in at 0.6 s: 35 further right.
    double headAtRest = 0;
    // Several shapes share the skin colour; the width 0.9 * 24 = 21.6 picks out the head among
    // them.
    for (const auto &shape : withColor(record(book, 0, false), skin))
        if (std::abs(shape.bounds.width() - 0.9 * 24) < 1e-6)
            headAtRest = std::max(headAtRest, shape.bounds.center().x());
    EXPECT_NEAR(headAtRest, 160, 1e-6);
    // The difference cancels any fixed offset of the rightmost skin shape: 195 - 160 = 35.
    EXPECT_NEAR(readerHead(0.6, true) - readerHead(0, false), 35, 1e-6);

    const QColor star = PetInk::hex("#ffd84a");
    // The stars come in one after another: none at 1.79 s, two at 2.05 s, and all four in the
    // still picture.
    EXPECT_TRUE(withColor(record(book, 1.79, true), star).isEmpty());
    EXPECT_EQ(withColor(record(book, 2.05, true), star).size(), 2);
    EXPECT_EQ(withColor(record(book, 0, false), star).size(), 4);
}

TEST(SceneArt, TitlesAreSqueezedToTheirRoom)
{
    for (const double maximum : {38.0, 150.0, 110.0}) {
        PetRecorder recorder;
        // Forty wide letters overfill every room tried, so the left edge must land at 81, 25 and
        // 45 for rooms of 38, 150 and 110.
        const QString text(40, QLatin1Char('W'));
        SceneArt::title(PetPen(recorder), text, {QString(), 7, QFont::Black}, Qt::white, 17, maximum);
        ASSERT_EQ(recorder.shapes.size(), 1);
        // The baseline's left end sits half the room left of the centre.
        EXPECT_NEAR(recorder.shapes[0].bounds.left(), 100 - maximum / 2, 1e-6);
    }
    // A title narrower than its room keeps its natural width and is centred on x = 100.
    PetRecorder narrow;
    SceneArt::title(PetPen(narrow), QStringLiteral("A"), {QString(), 7, QFont::Black}, Qt::white, 17, 38);
    EXPECT_NEAR(narrow.shapes[0].bounds.left(), 100 - PetPen::textWidth(QStringLiteral("A"), {QString(), 7, QFont::Black}) / 2,
                1e-6);
}

TEST(SceneArt, OtherTiersDrawTheLifetimeAchievement)
{
    // Tiers without a scene of their own, below and above the known range, must fall back to the
    // same picture as 6.
    for (qint64 tier : {0LL, 6LL, 7LL, -3LL}) {
        bool found = false;
        for (const auto &shape : record(cast(QStringLiteral("career"), tier), 1, true))
            found |= shape.text == QStringLiteral("LIFETIME ACHIEVEMENT");
        EXPECT_TRUE(found) << tier;
    }
    // Extreme book counts must still give a picture, in each tier and at three moments of the
    // animation.
    for (qint64 books : {-4LL, 0LL, std::numeric_limits<qint64>::max()}) {
        for (qint64 tier : {3LL, 4LL, 5LL, 6LL}) {
            for (double t : {0.0, 0.7, 2.3}) {
                SceneArt::Cast c = cast(QStringLiteral("career"), tier, books);
                const QImage image = renderScene(c, t, true);
                int painted = 0;
                // Every third pixel each way gives 140 * 84 = 11760 samples, so 500 painted ones
                // are a little over 4 percent of the picture.
                for (int y = 0; y < image.height(); y += 3)
                    for (int x = 0; x < image.width(); x += 3)
                        painted += qAlpha(image.pixel(x, y)) > 0;
                EXPECT_GT(painted, 500) << tier << " " << t;
            }
        }
    }
}

// Expects nothing: it saves five scenes in two looks, ten pictures with names such as
// scene_book_light.png, for a person to look at.
TEST(SceneArt, Screenshots)
{
    BundledFonts::registerAll();
    // QImage::save does not create folders, so the target must exist first.
    QDir().mkpath(QStringLiteral(INKVALE_SCREENSHOT_DIR));
    const std::pair<QString, SceneArt::Cast> scenes[] = {
        {QStringLiteral("book"), cast(QStringLiteral("book"), 0, 2)},
        {QStringLiteral("deal"), cast(QStringLiteral("career"), 3, 3)},
        {QStringLiteral("signing"), cast(QStringLiteral("career"), 4, 5)},
        {QStringLiteral("bestseller"), cast(QStringLiteral("career"), 5, 8)},
        {QStringLiteral("lifetime"), cast(QStringLiteral("career"), 6, 20)},
    };
    for (const auto &[name, c] : scenes) {
        for (const auto &[look, paper] : {std::pair{"light", Theme::light().paper}, std::pair{"dark", Theme::darkBase().paper}})
            renderScene(c, 0, false, paper)
                .save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/scene_") + name + QLatin1Char('_') + QLatin1String(look)
                      + QStringLiteral(".png"));
    }
}

} // namespace
} // namespace ink

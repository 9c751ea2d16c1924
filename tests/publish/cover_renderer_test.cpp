/*
 * Draws covers and checks sampled pixels, text boxes, wrapped lines and encoded pictures. Most
 * tests adjust a design, often one from plain(), pass it to CoverRenderer::image and read the
 * returned image or the TextBoxes it fills. Others call autoCover, which needs only a Project, or
 * intake, which turns picture bytes into a JPEG data URL. Sizes in a design are meant for a cover
 * 1600 wide and shrink with it, so many expected numbers are a 1600 by 2400 value times the width
 * over 1600.
 */
#include "model/project.h"
#include "publish/cover_design.h"
#include "publish/cover_random.h"
#include "publish/cover_renderer.h"
#include "publish/cover_templates.h"

#include "picture_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QImageWriter>
#include <QPainter>
#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;

namespace {

// A design that draws only its background: no decorations, the title off the cover.
CoverDesign plain(const QString &bgType, const QString &c1, const QString &c2 = QStringLiteral("#000000"))
{
    // Tagline and author need no switch here: the default tagline is empty, and without a novel
    // there is no author to draw.
    CoverDesign d = CoverDesign::defaults();
    d.bgType = bgType;
    d.c1 = c1;
    d.c2 = c2;
    d.frame = d.band = d.grain = false;
    // The height is a share of the cover's own, so -1 lies a full cover above the top edge.
    d.title.y = -1;
    return d;
}

// Alpha is not compared. The label names the sampled spot when a check fails.
void expectNear(QColor actual, QColor expected, int tolerance, const char *where)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << where;
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << where;
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << where;
}

QByteArray bytesOf(const QImage &image)
{
    // The bytes are copied, so a temporary image may be passed. They include alpha and any row
    // padding, which makes equality stricter than a comparison of visible colours.
    return QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

// The share of pixels whose every channel lies within `tolerance` levels.
double shareAlike(const QImage &a, const QImage &b, int tolerance)
{
    // Images of different sizes share nothing, so a null reference scores 0 against a drawn cover.
    if (a.size() != b.size())
        return 0;
    // Both are brought to one byte order, so that index 4 * col + k means the same channel in
    // each.
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888), y = b.convertToFormat(QImage::Format_RGBA8888);
    qint64 alike = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row), *q = y.constScanLine(row);
        for (int col = 0; col < x.width(); ++col) {
            bool near = true;
            for (int k = 0; k < 4; ++k)
                near = near && std::abs(p[4 * col + k] - q[4 * col + k]) <= tolerance;
            alike += near;
        }
    }
    return double(alike) / (double(x.width()) * x.height());
}

// The first and last rows of each band of rows holding a pixel brighter than 200.
QList<std::pair<int, int>> brightBands(const QImage &image, int from, int to)
{
    QList<std::pair<int, int>> bands;
    // The range is half open: row `to` is not examined. Blue is not tested, so a yellowish tone
    // counts as bright too.
    for (int y = from; y < to; ++y) {
        bool bright = false;
        for (int x = 0; x < image.width() && !bright; ++x)
            bright = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) > 200;
        // A gap of even one dark row starts a new band: bright rows 10, 11 and 14 give {10, 11}
        // and {14, 14}.
        if (bright && (bands.isEmpty() || bands.back().second != y - 1))
            bands.append({y, y});
        else if (bright)
            bands.back().second = y;
    }
    return bands;
}

} // namespace

TEST(CoverRenderer, DecorationsComeFromFixedSeeds)
{
    // The same seed must keep giving the same numbers, or every decoration would move. The first
    // two draws return below as the first heart's position.
    CoverRandom seven(7);
    EXPECT_NEAR(seven.next(), 0.238781, 1e-6);
    EXPECT_NEAR(seven.next(), 0.913493, 1e-6);
    EXPECT_NEAR(seven.next(), 0.612492, 1e-6);

    // The count follows the area and is cut down to a whole number: 180 by 270 is 48600 of 3840000
    // square pixels, and 9000 times that share is 113.9, so 113 dots.
    const struct { double W, H; qsizetype dots; } sizes[] = {{180, 270, 113}, {800, 1200, 2250}, {1600, 2400, 9000}};
    const CoverRenderer::Grain full = CoverRenderer::grain(1600, 2400);
    for (const auto &size : sizes) {
        const CoverRenderer::Grain g = CoverRenderer::grain(size.W, size.H);
        EXPECT_EQ(g.light.size() + g.dark.size(), size.dots) << size.W;
        // The first dot is dark, and a smaller cover draws the first dots of a larger one.
        EXPECT_NEAR(g.dark.front().x() / size.W, 0.276308, 1e-6);
        EXPECT_NEAR(g.dark.front().y() / size.H, 0.351325, 1e-6);
        EXPECT_NEAR(g.dark.front().width(), 2 * size.W / 1600, 1e-9);
        // The last dark dot of the smaller cover must sit at the same relative place as the dark
        // dot with that index on the full one, which shows that the sequence is cut short and not
        // reshuffled.
        EXPECT_NEAR(g.dark.back().x() / size.W, full.dark[g.dark.size() - 1].x() / 1600, 1e-9);
    }

    // The first heart: white at 0.22 over black, its point at the bottom.
    CoverDesign hearts = plain("solid", "#000000");
    hearts.ornament = "hearts";
    const QImage image = CoverRenderer::image(800, 1200, hearts, nullptr);
    // At half scale the heart is centred near (191, 1096) and z is about 28.4 pixels.
    const double s = 0.5, x = 0.238781 * 800, y = 0.913493 * 1200, z = 56.75 * s;
    // White at 0.22 over black gives 0.22 * 255, about 56. The next sample lies just below the
    // point, where the background must still be untouched.
    EXPECT_NEAR(qRed(image.pixel(int(x), int(y + 0.6 * z))), 56, 3);
    EXPECT_EQ(qRed(image.pixel(int(x), int(y + z + 3))), 0);
}

TEST(CoverRenderer, TextBoxesCentreOnTheirHeight)
{
    // A line takes 1.12 times the font size: 112 units at size 100, centred on 1200, spans 1144 to
    // 1256. The long text wraps to two lines, 224 units high, and spreads evenly both ways. Blank
    // text still gets a box, with no height.
    const struct { const char *text; int W, H; double top, bottom; } cases[] = {
        {"Fog", 1600, 2400, 1144, 1256},
        {"The Lighthouse Keeper's Younger Daughter", 1600, 2400, 1088, 1312},
        {"Fog", 800, 1200, 572, 628},
        {"The Lighthouse Keeper's Younger Daughter", 800, 1200, 544, 656},
        {"   ", 1600, 2400, 1200, 1200},
    };
    for (const auto &c : cases) {
        CoverDesign d = plain("solid", "#222222");
        d.sub = CoverDesign::TextStyle{"Special Elite", 100, "#ffffff", std::nullopt, std::nullopt, 0.5, {}};
        d.subText = c.text;
        CoverRenderer::TextBoxes boxes;
        CoverRenderer::image(c.W, c.H, d, nullptr, &boxes);
        ASSERT_TRUE(boxes.contains("sub")) << c.text;
        EXPECT_NEAR(boxes["sub"].top, c.top, 1e-6) << c.text << " at " << c.W;
        EXPECT_NEAR(boxes["sub"].bottom, c.bottom, 1e-6) << c.text << " at " << c.W;
        EXPECT_FALSE(boxes.contains("author")) << "no author without a novel";
    }
}

TEST(CoverRenderer, TextFallsBackToTheNovel)
{
    Project novel;
    novel.title = "Harbour";
    novel.author = "Ann Reed";
    CoverDesign d = CoverDesign::defaults();
    CoverRenderer::TextBoxes boxes;
    CoverRenderer::image(180, 270, d, &novel, &boxes);
    EXPECT_EQ(boxes.keys(), QStringList({"author", "title"}));
    novel.author.clear();
    // The same map is passed again, so this also checks that the author's box from the earlier
    // drawing does not linger.
    CoverRenderer::image(180, 270, d, &novel, &boxes);
    EXPECT_EQ(boxes.keys(), QStringList({"title"}));
}

TEST(CoverRenderer, FontsKeepFractionalSizesAndFallBackToGelasio)
{
    // 16.875 is a size of 150 on a cover 180 wide: 150 * 180 / 1600. Rounding it to a whole point
    // would change the text's width and could move line breaks.
    const QFont small = CoverRenderer::font("Special Elite", 16.875);
    EXPECT_EQ(small.pointSizeF(), 16.875);
    EXPECT_EQ(QFontInfo(small).family(), "Special Elite");
    EXPECT_FALSE(small.bold());
    EXPECT_TRUE(CoverRenderer::font("Lora", 20).bold());
    // The same family loses its bold weight once another family is given as the third argument.
    EXPECT_FALSE(CoverRenderer::font("Lora", 20, QString("Oswald")).bold());
    const QFont missing = CoverRenderer::font("No Such Family", 20);
    EXPECT_EQ(QFontInfo(missing).family(), "Gelasio");
    EXPECT_FALSE(missing.bold());
    // A size that is not a number becomes 1 point instead of reaching the font.
    EXPECT_EQ(CoverRenderer::font("Lora", std::nan("")).pointSizeF(), 1);

    // Unhinted, a text breaks at the same words at every size.
    const QString text = "The quiet winter of the lighthouse keeper and her brother";
    // Size, letter spacing and available width have to shrink together: at 0.1125 they are 16.875,
    // 0.675 and 150.75. Scaling only some of them would break the lines elsewhere.
    const QStringList large = CoverRenderer::wrap(text, CoverRenderer::font("Lora", 150), 6, 1340);
    EXPECT_GT(large.size(), 1);
    for (const double scale : {0.5, 0.1125})
        EXPECT_EQ(CoverRenderer::wrap(text, CoverRenderer::font("Lora", 150 * scale), 6 * scale, 1340 * scale), large);
    // A line feed in the text counts as a space between words and does not force a new line.
    EXPECT_EQ(CoverRenderer::wrap("one\ntwo", CoverRenderer::font("Lora", 10), 0, 1000), QStringList({"one two"}));
    // A word wider than the space stays whole on its own line, so wrapping cannot loop forever on
    // it or drop it.
    EXPECT_EQ(CoverRenderer::wrap("Unbreakablewordthatgoesonandon", CoverRenderer::font("Lora", 100), 0, 50).size(), 1);
}

TEST(CoverRenderer, BackgroundsLandWhereTheyShould)
{
    // The gradient runs along a line as long as the diagonal, so the edges
    // sit a little inside its ends.
    const QColor c1(0x11, 0x88, 0x22), c2(0xdd, 0x33, 0x44);
    // At t = 0 this is c2 and at t = 1 it is c1.
    const auto mix = [&](double t) {
        return QColor::fromRgbF(float(c2.redF() + (c1.redF() - c2.redF()) * t),
                                float(c2.greenF() + (c1.greenF() - c2.greenF()) * t),
                                float(c2.blueF() + (c1.blueF() - c2.blueF()) * t));
    };
    // Half the diagonal, about 162.25. The centre of the top row lies 134.5 above the middle, so t
    // is 27.75 / 324.5, about 0.09, and at the bottom it is about 0.91.
    const double r = std::hypot(180.0, 270.0) / 2;
    for (const double angle : {180.0, 0.0}) {
        CoverDesign d = plain("gradient", c1.name(), c2.name());
        d.angle = angle;
        const QImage image = CoverRenderer::image(180, 270, d, nullptr);
        expectNear(image.pixel(90, 0), mix((r - 135 + 0.5) / (2 * r)), 3, "top");
        expectNear(image.pixel(90, 269), mix((r + 134.5) / (2 * r)), 3, "bottom");
    }
    CoverDesign sideways = plain("gradient", c1.name(), c2.name());
    sideways.angle = 0;
    const QImage zero = CoverRenderer::image(180, 270, sideways, nullptr);
    sideways.angle = 180;
    // An angle of 0 draws exactly what 180 draws, with c1 at the bottom in both.
    EXPECT_EQ(bytesOf(zero), bytesOf(CoverRenderer::image(180, 270, sideways, nullptr)));
    sideways.angle = 90;
    const QImage ninety = CoverRenderer::image(180, 270, sideways, nullptr);
    // Across the width the edges lie further inside the line: t is about 0.22 at the left and 0.78
    // at the right.
    expectNear(ninety.pixel(0, 135), mix((r - 90 + 0.5) / (2 * r)), 3, "left");
    expectNear(ninety.pixel(179, 135), mix((r + 89.5) / (2 * r)), 3, "right");

    const QString wide = pictureURL(Qt::red, {300, 100});
    // Without a usable picture the plain c1 shows, and the dimming of 0.5 does not darken it. With
    // one, dimming lays black over it: 0.5 turns red 255 into 128, and 7 is held to full black.
    const struct { const char *name; std::optional<QString> img; double dim; QColor at; } pictures[] = {
        {"no picture", std::nullopt, 0.5, c1},
        {"not a picture", QString("data:image/jpeg;base64,AAAA"), 0.5, c1},
        {"undimmed", wide, 0, QColor(Qt::red)},
        {"half dimmed", wide, 0.5, QColor(128, 0, 0)},
        {"dimmed beyond the range", wide, 7, QColor(Qt::black)},
    };
    for (const auto &p : pictures) {
        CoverDesign d = plain("image", c1.name());
        d.img = p.img;
        d.imgDim = p.dim;
        // The picture is three times as wide as high and the cover is upright, so finding its
        // colour this close to the corner shows that it fills the cover and leaves no empty
        // strips.
        expectNear(CoverRenderer::image(180, 270, d, nullptr).pixel(5, 5), p.at, 2, p.name);
    }
}

TEST(CoverRenderer, AbsurdNumbersDrawWithinBounds)
{
    // Each value here is finite but huge, infinite or not a number; drawing must neither fail nor
    // take time in proportion to them.
    CoverDesign d = CoverDesign::defaults();
    d.title.size = 1e12;
    d.title.spacing = std::numeric_limits<double>::infinity();
    d.sub.y = std::nan("");
    d.subText = "tag";
    d.bandY = -1e300;
    QElapsedTimer timer;
    timer.start();
    CoverRenderer::TextBoxes boxes;
    const QImage image = CoverRenderer::image(180, 270, d, nullptr, &boxes);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_FALSE(image.isNull());
    // The non-finite height counts as the tagline's default of one half.
    EXPECT_NEAR((boxes["sub"].top + boxes["sub"].bottom) / 2, 135, 1e-9);
    EXPECT_TRUE(std::isfinite(boxes["title"].bottom));
}

TEST(CoverRenderer, TemplatesMatchTheirReferences)
{
    const QDir shots(INKVALE_SCREENSHOT_DIR);
    Project novel;
    novel.title = "The Salt Orchard";
    novel.author = "Mara Vell";
    for (const CoverTemplates::Template &t : CoverTemplates::all()) {
        CoverDesign d = t.design;
        // The tagline is empty in a plain template, so it is set here to bring the sub style into
        // the comparison.
        d.subText = "A Novel";
        const QImage small = CoverRenderer::image(180, 270, d, &novel);
        // Drawing has to be repeatable to the byte; otherwise the comparison with a stored
        // reference would vary from run to run.
        EXPECT_EQ(bytesOf(small), bytesOf(CoverRenderer::image(180, 270, d, &novel))) << "drawn twice alike";
        small.save(shots.filePath("cover-template-" + t.key + "-180.png"));
        // The larger cover is only saved for looking at; the comparison below uses the small one.
        CoverRenderer::image(800, 1200, d, &novel).save(shots.filePath("cover-template-" + t.key + ".png"));
        const QImage reference(QString(INKVALE_TEST_DATA_DIR) + "/cover-" + t.key + ".png");
        EXPECT_FALSE(reference.isNull()) << t.key.toStdString();
        // Slight differences in edge smoothing are allowed: of 48600 pixels, up to 243 may be off
        // by more than 8 levels in some channel.
        EXPECT_GE(shareAlike(small, reference, 8), 0.995) << t.key.toStdString();
    }
}

TEST(CoverRenderer, GeneratedCover)
{
    Project novel;
    novel.title.clear();
    novel.author = "Ann Reed";
    const QImage empty = CoverRenderer::autoCover(novel, 1600, 2400);
    ASSERT_EQ(empty.size(), QSize(1600, 2400));
    // Opposite corners catch both ends of the background's colours; the middle column at row 1690
    // catches the band.
    expectNear(empty.pixel(1, 1), QColor::fromRgbF(0.319f, 0.121f, 0.121f), 2, "first colour");
    expectNear(empty.pixel(1598, 2398), QColor::fromRgbF(0.15f, 0.1167f, 0.05f), 2, "second colour");
    expectNear(empty.pixel(800, 1690), QColor::fromRgbF(0.32f, 0.88f, 0.88f), 2, "band");

    // Capitals sit on their baselines: one line at 0.36 H, two at 87 units above and 88 below.
    novel.title = "Untitled";
    // Rows 600 to 1100 surround the title's baseline at 0.36 * 2400 = 864 and stay clear of the
    // band further down.
    const QList<std::pair<int, int>> one = brightBands(empty, 600, 1100);
    ASSERT_EQ(one.size(), 1);
    EXPECT_NEAR(one[0].second, 864, 2);
    novel.title = "The Lighthouse Keeper";
    const QList<std::pair<int, int>> two = brightBands(CoverRenderer::autoCover(novel, 1600, 2400), 600, 1100);
    ASSERT_EQ(two.size(), 2);
    // Round letters dip a few pixels under their baseline.
    EXPECT_NEAR(two[0].second, 864 - 87, 4);
    EXPECT_NEAR(two[1].second, 864 + 88, 4);
    // The gap is held tighter than the baselines themselves, because a dip shared by both lines
    // cancels out: 952 - 777 = 175.
    EXPECT_NEAR(two[1].second - two[0].second, 175, 2);
    EXPECT_EQ(CoverRenderer::autoCover(novel, 252, 378).size(), QSize(252, 378));
}

TEST(CoverRenderer, IntakeFitsPicturesIntoTheCover)
{
    // Pictures shrink to fit 1600 by 2400 with their proportions kept: 4000 by 1000 is scaled by
    // 0.4 to 1600 by 400. A picture that already fits is not enlarged.
    const struct { QSize in, out; const char *format; } cases[] = {
        {{3200, 4800}, {1600, 2400}, "JPEG"},
        {{4000, 1000}, {1600, 400}, "BMP"},
        {{1000, 1000}, {1000, 1000}, "PNG"},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = pictureBytes(QColor(40, 90, 160), c.in, c.format);
        const std::optional<QString> url = CoverRenderer::intake(bytes);
        ASSERT_TRUE(url);
        ASSERT_TRUE(url->startsWith("data:image/jpeg;base64,"));
        // The prefix checked above is 23 characters long; what follows it is the Base64 text.
        const QByteArray jpeg = QByteArray::fromBase64(url->mid(23).toLatin1());
        EXPECT_TRUE(jpeg.startsWith("\xff\xd8"));
        const QImage back = QImage::fromData(jpeg, "JPEG");
        EXPECT_EQ(back.size(), c.out) << c.format;
        // JPEG loses a little colour, hence the tolerance.
        expectNear(back.pixel(back.width() / 2, back.height() / 2), QColor(40, 90, 160), 4, c.format);
    }
    EXPECT_FALSE(CoverRenderer::intake("not a picture at all"));
    EXPECT_FALSE(CoverRenderer::intake({}));
}

TEST(CoverRenderer, PicturesAreDecodedOnlyAsRasterAndWithinTheLongestSide)
{
    const QByteArray wide = pictureBytes(QColor(200, 30, 30), {5000, 2000});
    // The longest side is held to 4096 and the other follows: 2000 * 4096 / 5000 = 1638.4, which
    // gives 1638.
    EXPECT_EQ(CoverRenderer::cgImage(wide).size(), QSize(4096, 1638));
    EXPECT_EQ(CoverRenderer::cgImage(pictureBytes(Qt::white, {300, 200}, "JPEG")).size(), QSize(300, 200));
    // A drawing could pull in anything it names; the cover takes pictures only.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
    // The drawing is refused on each of the three ways in: raw bytes, intake and a data URL.
    EXPECT_TRUE(CoverRenderer::cgImage(svg).isNull());
    EXPECT_FALSE(CoverRenderer::intake(svg));
    EXPECT_TRUE(CoverRenderer::backgroundImage("data:image/svg+xml;base64," + QString::fromLatin1(svg.toBase64())).isNull());
}

TEST(CoverRenderer, ASidewaysPhotoComesInUpright)
{
    // A landscape JPEG whose tag says it was taken turned a quarter to the right.
    QImage stored(60, 20, QImage::Format_RGB32);
    stored.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is saved.
    QPainter(&stored).fillRect(0, 0, 10, 20, Qt::black); // dark at the stored left
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG", 95);
    // The lengths are given explicitly because these literals contain zero bytes, at which a plain
    // C string would end.
    const QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1");
    // A JPEG segment's length has two bytes, high byte first, and counts itself but not the
    // marker: 6 + 26 + 2 = 34.
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff)).append(exif);
    // The segment goes in right after the two-byte start marker, ahead of everything the encoder
    // wrote.
    jpeg.insert(2, segment);

    const std::optional<QString> url = CoverRenderer::intake(jpeg);
    ASSERT_TRUE(url);
    const QImage upright = QImage::fromData(QByteArray::fromBase64(url->mid(23).toLatin1()), "JPEG");
    ASSERT_EQ(upright.size(), QSize(20, 60));
    // The ten black columns at the left become the ten top rows, so row 3 is dark, while row 56
    // comes from the white right end.
    EXPECT_LT(qGray(upright.pixel(10, 3)), 60) << "the stored left is now the top";
    EXPECT_GT(qGray(upright.pixel(10, 56)), 200);
}

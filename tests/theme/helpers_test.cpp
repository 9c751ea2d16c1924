/*
 * Checks three sets of helpers: pictures turned into JPEG data and read back from data URLs, fonts
 * looked up by family with a fallback, and the decision whether a link's text may be opened. The
 * font tests count on their families being registered before they start. One of them takes a
 * family out of the process-wide font database and has to put it back for the others. The link
 * tests look only at the URL that is returned.
 */
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "theme/font_family.h"
#include "theme/image_data.h"
#include "theme/open_url.h"

using namespace ink;

TEST(ImageData, JpegRoundTripsThroughADataURL)
{
    // Wider than high, so a swap of the two sides would show in the size checked below.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    const auto jpeg = jpegData(image, 0.86);
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_TRUE(jpeg->startsWith("\xff\xd8")); // a JPEG stream

    // Line breaks and spaces inside the Base64 text are skipped.
    QString base64 = QString::fromLatin1(jpeg->toBase64());
    // The step is 60 characters plus the one just inserted, so breaks go in at 60, 121, 182 and so
    // on. Even positions get a space and odd ones a newline, which makes the two alternate. The
    // size is read again on each pass because the text grows.
    for (qsizetype i = 60; i < base64.size(); i += 61)
        base64.insert(i, i % 2 ? u'\n' : u' ');
    const auto decoded = imageFromDataURL(QStringLiteral("data:image/jpeg;base64,") + base64);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->size(), QSize(40, 30));
    // JPEG loses detail, so the red of the middle pixel is only held to within 8 of the 200
    // painted.
    EXPECT_NEAR(QColor(decoded->pixel(20, 15)).red(), 200, 8);

    // The media type is not examined.
    EXPECT_TRUE(imageFromDataURL(QStringLiteral("data:text/plain,") + base64).has_value());
}

TEST(ImageData, RefusesWhatIsNotAnImageDataURL)
{
    const QString png = QString::fromLatin1(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    // The same payload is accepted under a proper prefix, so the refusals below that reuse it come
    // from the prefix alone: no scheme, a scheme in capitals, no comma. The others have a proper
    // start and no picture behind it, or are empty.
    EXPECT_TRUE(imageFromDataURL(QStringLiteral("data:image/png;base64,") + png).has_value());
    for (const QString &text : {QStringLiteral("image/png;base64,") + png, QStringLiteral("DATA:image/png;base64,") + png,
                                QStringLiteral("data:image/png;base64") + png, QStringLiteral("data:,aGVsbG8gd29ybGQ="),
                                QStringLiteral("data:image/png;base64,@@@"), QString()})
        EXPECT_FALSE(imageFromDataURL(text).has_value()) << text.left(30).toStdString();
    // A null image gives no value at all, not an empty byte array.
    EXPECT_FALSE(jpegData(QImage(), 0.8).has_value());
}

TEST(ImageData, PixelSizeIgnoresTheDevicePixelRatio)
{
    QImage image(1200, 800, QImage::Format_RGB32);
    // At a ratio of 2 the picture counts as 600 by 400 in layout units; the stored pixels are what
    // is wanted.
    image.setDevicePixelRatio(2);
    EXPECT_EQ(pixelSize(image), QSize(1200, 800));
}

TEST(FontFamily, FindsRegisteredFamiliesAndFallsBack)
{
    // QFontInfo tells which font was really matched, while QFont::family() would only repeat the
    // request.
    const QFont elite = fontFamily(QStringLiteral("Special Elite"), 34, false, false);
    EXPECT_EQ(QFontInfo(elite).family(), QStringLiteral("Special Elite"));
    EXPECT_EQ(QFontInfo(elite).pixelSize(), 34);

    const QFont courier = fontFamily(QStringLiteral("Courier Prime"), 12, true, true);
    EXPECT_EQ(QFontInfo(courier).family(), QStringLiteral("Courier Prime"));
    EXPECT_TRUE(QFontInfo(courier).bold());
    EXPECT_TRUE(QFontInfo(courier).italic());

    // Only the family falls back; size, weight and slant still come from the arguments. QFont is
    // read directly here because the request itself is under test.
    const QFont missing = fontFamily(QStringLiteral("No Such Family"), 13, true, true);
    EXPECT_EQ(missing.family(), QGuiApplication::font().family());
    EXPECT_EQ(missing.weight(), QFont::Bold);
    EXPECT_TRUE(missing.italic());
    EXPECT_EQ(missing.pixelSize(), 13);

    // Without the flags the fallback is upright and normal, so the bold italic above came from the
    // arguments and not from the application's font.
    const QFont regular = fontFamily(QStringLiteral("no such family"), 13, false, false);
    EXPECT_EQ(regular.weight(), QFont::Normal);
    EXPECT_FALSE(regular.italic());
}

// The families are listed once, and again when fonts come or go: the first
// look-up here lists them without the family, which then comes back.
TEST(FontFamily, FollowsFontsThatComeAndGo)
{
    const QString family = QStringLiteral("Pacifico");
    ASSERT_TRUE(QFontDatabase::families().contains(family));
    QString file;
    // Application fonts are known by small integers. An id with no font gives an empty family list
    // and is passed over.
    for (int id = 0; id < 500 && file.isEmpty(); ++id) {
        if (QFontDatabase::applicationFontFamilies(id).contains(family)) {
            // The font's file is looked up among the built-in resources by name, so that the same
            // font can be registered again once it has been removed.
            QDirIterator fonts(QStringLiteral(":"), {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
            while (fonts.hasNext() && file.isEmpty()) {
                const QString candidate = fonts.next();
                if (candidate.contains(family))
                    file = candidate;
            }
            ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
        }
    }
    ASSERT_FALSE(file.isEmpty());
    EXPECT_NE(fontFamily(family, 20, false, false).family(), family);
    // A negative id would mean the font was not loaded. The look-up after this fails if the list
    // made without the family is still in use.
    ASSERT_GE(QFontDatabase::addApplicationFont(file), 0);
    EXPECT_EQ(QFontInfo(fontFamily(family, 20, false, false)).family(), family);
}

TEST(OpenURL, OpensOnlyWhatItMay)
{
    struct Case
    {
        const char *text;
        bool fromLibrary;
        bool fromApp;
    };
    const Case cases[] = {
        {"", false, false},
        {"https://example.com/get-a-key", true, true},
        {"http://example.com", true, true},
        {"mailto:writer@example.com", true, true},
        {"file:///etc/passwd", false, true},
        {"javascript:alert(1)", false, true},
        {"https://", false, true},
        {"not a link", false, false},
        {"https://exa mple.com", false, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(urlToOpen(text, LinkSource::Library).has_value(), c.fromLibrary) << c.text;
        EXPECT_EQ(urlToOpen(text, LinkSource::App).has_value(), c.fromApp) << c.text;
    }
}

TEST(OpenURL, MailLinksFromALibraryKeepOnlyAddressSubjectAndBody)
{
    // Names are compared without regard to case, so "Body" stays as written. "%61ttach" is
    // "attach" with its first letter encoded and is dropped like the plain form; with no parameter
    // left, the question mark goes too.
    const struct {
        const char *text;
        const char *opened;
    } cases[] = {
        {"mailto:writer@example.com", "mailto:writer@example.com"},
        {"mailto:writer@example.com?subject=Chapter%20one&body=Hi",
         "mailto:writer@example.com?subject=Chapter%20one&body=Hi"},
        {"mailto:writer@example.com?attach=/home/me/.ssh/id_rsa&subject=Hi",
         "mailto:writer@example.com?subject=Hi"},
        {"mailto:a@example.com?ATTACHMENT=~/library.json&Body=x&cc=b@example.com",
         "mailto:a@example.com?Body=x"},
        {"mailto:a@example.com?%61ttach=/etc/passwd", "mailto:a@example.com"},
    };
    for (const auto &c : cases) {
        const auto url = urlToOpen(QString::fromLatin1(c.text), LinkSource::Library);
        ASSERT_TRUE(url) << c.text;
        // Fully encoded, so "%20" is compared as it stands and not as a space.
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), QString::fromLatin1(c.opened)) << c.text;
    }
}

#include <QColor>
#include <gtest/gtest.h>

#include "theme/color_from_hex.h"

using ink::colorFromHex;

namespace {

struct HexCase
{
    const char16_t *text;
    int r, g, b, a;
};

} // namespace

TEST(ColorFromHex, ReadsTheUsualFormsAndFallsBackLeniently)
{
    const HexCase cases[] = {
        {u"#fff", 255, 255, 255, 255},
        {u"fff", 255, 255, 255, 255},
        {u"  #fff\t", 255, 255, 255, 255},
        {u"\u00a0#fff\u2003", 255, 255, 255, 255}, // space separators are trimmed
        {u"#ad2831", 0xad, 0x28, 0x31, 255},
        {u"AD2831", 0xad, 0x28, 0x31, 255},
        {u"#AbCdEf", 0xab, 0xcd, 0xef, 255},
        {u"#ff000080", 255, 0, 0, 128},
        {u"", 0, 0, 0, 255},
        {u"#", 0, 0, 0, 255},
        {u"zz", 0, 0, 0, 255},
        {u"#xyzxyz", 0, 0, 0, 255},
        {u"12345", 0x01, 0x23, 0x45, 255},
        {u"12zz34", 0, 0, 0x12, 255},
        {u"abz", 0, 0xaa, 0xbb, 255},
        {u"#fff\n", 0, 0x0f, 0xff, 255},           // line breaks are not trimmed: four characters
        {u"\n#fff", 0, 0, 0, 255},                 // so the number sign stays and reads nothing
        {u"0xff00", 0, 255, 0, 255},               // a 0x prefix is read as the scanner does
        {u"0x00ff00", 0, 0, 0xff, 0},              // ...and counts towards the eight digits of opacity
        {u"ffffffffffffffffffff", 255, 255, 255, 255}, // too long for 64 bits saturates
        {u"#12345678", 0x12, 0x34, 0x56, 0x78},
        {u"e\u0301ab", 0, 0, 0x0e, 255},           // three user-perceived characters double; reading stops at the accent
    };
    for (const HexCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QColor color = colorFromHex(text);
        EXPECT_EQ(color, QColor(c.r, c.g, c.b, c.a)) << text.toStdString() << " gave " << color.name(QColor::HexArgb).toStdString();
    }
}

TEST(ColorFromHex, WithOpacityKeepsTheColour)
{
    const QColor soft = ink::withOpacity(colorFromHex(QStringLiteral("#ad2831")), 0.1);
    EXPECT_EQ(soft.red(), 0xad);
    EXPECT_NEAR(soft.alphaF(), 0.1, 1e-4);
}

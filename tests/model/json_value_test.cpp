/*
 * Exercises the JSON tree on its own: equality and hashing, the reader's limits and refusals, and
 * the compact and the sorted, indented output. Numbers are held as doubles, so many cases fix what
 * happens where a double loses digits, overflows or has no JSON form. Several tests write a value,
 * parse the result and compare, which ties reader and writer together.
 */
#include "model/json_value.h"

#include "model/record_json.h"

#include <QHash>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace ink;
using namespace ink::test;

namespace {

QByteArray compact(const char *text)
{
    return json(text).toJson();
}

} // namespace

TEST(JSONValue, EqualityIgnoresKeyOrderAndNumberForm)
{
    EXPECT_EQ(json(R"({"a":1,"b":[true,null,"x"]})"), json(R"({"b":[true,null,"x"],"a":1.0})"));
    EXPECT_EQ(json("1e3"), JSONValue(1000));
    EXPECT_EQ(JSONValue(0.0), JSONValue(-0.0));
    // Values that compare equal must hash equal, or a hash lookup could miss them. The two zeros
    // differ in their bits, so hashing the raw bytes would break this.
    EXPECT_EQ(qHash(JSONValue(0.0)), qHash(JSONValue(-0.0)));
    EXPECT_EQ(qHash(json(R"({"a":1,"b":2})")), qHash(json(R"({"b":2.0,"a":1})")));
    EXPECT_NE(json("[1,2]"), json("[2,1]"));
    // Values of different kinds are unequal even where C++ would convert one into the other.
    EXPECT_NE(JSONValue(1), JSONValue(true));
    EXPECT_NE(JSONValue("1"), JSONValue(1));
    EXPECT_NE(JSONValue(), JSONValue(false));
}

TEST(JSONValue, WritesNumbersInIntegerOrShortestForm)
{
    // Integer form is used below 9e15 in magnitude. Doubles are exactly 1 apart in this range, so
    // the neighbour below is 8999999999999999, the last value written with plain digits; 9e15
    // itself already gets an exponent.
    const double largestBelow9e15 = std::nextafter(9e15, 0.0);
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1234, "-1234"},
        {1700000000000.0, "1700000000000"},
        {largestBelow9e15, "8999999999999999"},
        {-largestBelow9e15, "-8999999999999999"},
        {9e15, "9e+15"},
        {12345678901234567890.0, "1.2345678901234567e+19"},
        {1e300, "1e+300"},
        {9007199254740993.0, "9.007199254740992e+15"}, // 2^53 + 1 arrives as 2^53
        {2.5, "2.5"},
        {0.1, "0.1"},
        {1e-5, "1e-05"},
        {DBL_MAX, "1.7976931348623157e+308"},
    };
    for (const auto &c : cases) {
        const QByteArray text = JSONValue(c.value).toJson();
        EXPECT_EQ(text, QByteArray(c.text)) << c.value;
        // The text must read back to the same double. For -0.0, written as "0", this holds because
        // the comparison ignores the sign of zero.
        EXPECT_EQ(*JSONValue::parse(text)->number(), c.value) << c.text;
    }
}

TEST(JSONValue, TwentyDigitIntegerIsWrittenInFloatingPointForm)
{
    EXPECT_EQ(compact("[12345678901234567890]"), "[1.2345678901234567e+19]");
    EXPECT_EQ(compact("[9007199254740993]"), "[9.007199254740992e+15]");
}

TEST(JSONValue, NonFiniteNumbersAreLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // In an object the key goes with its value. In an array the element vanishes and later ones
    // move up, so three elements become two.
    JSONValue::Object o{{"a", 1}, {"b", nan}, {"c", JSONValue::Array{1, inf, 2}}};
    EXPECT_EQ(JSONValue(o).toJson(), R"({"a":1,"c":[1,2]})");
    // With nothing left to write at the top, the result is empty text, which is not valid JSON.
    EXPECT_TRUE(JSONValue(nan).toJson().isEmpty());
    // Looks into the tree: the object itself is fine, but values inside it are not finite.
    EXPECT_FALSE(JSONValue(o).isWritable());
}

TEST(JSONValue, ReadsEveryNumberForm)
{
    // Too large a number becomes the largest finite double with its sign, and too small a one
    // becomes zero, also with its sign. A zero mantissa stays zero whatever the exponent, as in
    // 0.0000e99999.
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"0", 0},
        {"-0", -0.0},
        {"12", 12},
        {"-3.5", -3.5},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"25e-1", 2.5},
        {"0.000001", 1e-6},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1e400", DBL_MAX},
        {"-1e400", -DBL_MAX},
        {"123456789e999999999999999999", DBL_MAX},
        {"1e-400", 0},
        {"0.0000e99999", 0},
        {"-1e-400", -0.0},
        {"4.9e-324", 4.9e-324},
    };
    for (const auto &c : cases) {
        const std::optional<JSONValue> v = JSONValue::parse(QByteArray(c.text));
        ASSERT_TRUE(v && v->isNumber()) << c.text;
        EXPECT_EQ(*v->number(), c.value) << c.text;
        // Needed because == treats 0.0 and -0.0 as the same.
        EXPECT_EQ(std::signbit(*v->number()), std::signbit(c.value)) << c.text;
    }
}

TEST(JSONValue, RejectsMalformedInputCleanly)
{
    // The last entry gives its length because a plain literal would end at the NUL byte; the five
    // bytes are quote, a, NUL, b, quote.
    const QByteArray cases[] = {
        "",
        " ",
        "{",
        "[1,]",
        "[1 2]",
        "{\"a\"}",
        "{\"a\":1,}",
        "{a:1}",
        "01",
        "1.",
        ".5",
        "+1",
        "1e",
        "-",
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "\"abc",
        "\"a\\x\"",
        "\"\\u12\"",
        "\"tab\there\"",
        "[1] 2",
        "\"\xC3\"",             // truncated sequence
        "\"\xC0\xAF\"",         // overlong
        "\"\xED\xA0\x80\"",     // encoded surrogate
        "\"\xF4\x90\x80\x80\"", // beyond U+10FFFF
        "\"\xFF\"",
        QByteArray("\"a\0b\"", 5),
    };
    for (const QByteArray &text : cases) {
        QString error;
        EXPECT_FALSE(JSONValue::parse(text, &error).has_value()) << text.constData();
        // A refusal must come with a message, for empty input too.
        EXPECT_FALSE(error.isEmpty()) << text.constData();
    }
}

TEST(JSONValue, DeepNestingFailsTheParseWithoutCrashing)
{
    const int limit = JSONValue::maxDepth;
    // The limit itself is allowed and one level more is not.
    EXPECT_TRUE(JSONValue::parse(QByteArray(limit, '[') + QByteArray(limit, ']')).has_value());
    EXPECT_FALSE(JSONValue::parse(QByteArray(limit + 1, '[') + QByteArray(limit + 1, ']')).has_value());
    // These texts are never closed, so they would fail in any case. What counts is that the parser
    // gives up at the limit instead of going a million levels deep, which could exhaust the stack
    // of a recursive reader.
    EXPECT_FALSE(JSONValue::parse(QByteArray(1000000, '[')).has_value());
    QByteArray objects;
    for (int i = 0; i < 100000; ++i)
        objects += "{\"a\":";
    EXPECT_FALSE(JSONValue::parse(objects).has_value());
}

TEST(JSONValue, StringsRoundTrip)
{
    const struct
    {
        const char *json;
        QString text;
        const char *written;
    } cases[] = {
        {R"("plain")", "plain", R"("plain")"},
        {R"("a\"b\\c\/d")", "a\"b\\c/d", R"("a\"b\\c/d")"},
        {R"("\n\r\t\b\f")", "\n\r\t\b\f", R"("\n\r\t\u0008\u000c")"},
        {R"("\u00e9\u2014")", QString::fromUtf8("é—"), "\"é—\""},
        {"\"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80\"", QString::fromUtf8("café — 😀"), "\"café — 😀\""},
        {R"("\ud83d\ude00")", QString::fromUtf8("😀"), "\"😀\""},
        {R"("\ud800x")", QString(QChar(0xD800)) + "x", R"("\ud800x")"},
        {R"("\u0000")", QString(QChar(0)), R"("\u0000")"},
    };
    for (const auto &c : cases) {
        const JSONValue v = json(c.json);
        ASSERT_TRUE(v.isString()) << c.json;
        EXPECT_EQ(*v.string(), c.text) << c.json;
        EXPECT_EQ(v.toJson(), QByteArray(c.written)) << c.json;
    }
    // Long runs cross the sixteen-byte scanning steps in both directions.
    QString longText;
    // Each round adds 34 to 36 UTF-16 units, so the quotes, the accent and the control characters
    // keep landing at other offsets within a step of sixteen.
    for (int i = 0; i < 200; ++i)
        longText += QString::fromUtf8("The harbor lay still \"quoted\" é\n\t") + QString::number(i);
    const QByteArray written = JSONValue(longText).toJson();
    EXPECT_EQ(*JSONValue::parse(written)->string(), longText);
}

TEST(JSONValue, SkipsALeadingByteOrderMark)
{
    EXPECT_EQ(json("\xEF\xBB\xBF{\"a\":1}"), json("{\"a\":1}"));
}

TEST(JSONValue, RepeatedKeyKeepsTheLast)
{
    EXPECT_EQ(json(R"({"a":1,"a":2})"), json(R"({"a":2})"));
}

TEST(JSONValue, SortedIndentedFormMatchesTheBackupLayout)
{
    const JSONValue tree = json(R"({"version":1,"projects":[{"target":80000,"example":true}]})");
    // One space of indent per level, and keys sorted at each level. Empty containers stay on one
    // line.
    EXPECT_EQ(tree.toJson(JSONValue::Format::SortedIndented),
              "{\n"
              " \"projects\": [\n"
              "  {\n"
              "   \"example\": true,\n"
              "   \"target\": 80000\n"
              "  }\n"
              " ],\n"
              " \"version\": 1\n"
              "}");
    EXPECT_EQ(json(R"({"a":{},"b":[],"c":"x/y\nz"})").toJson(JSONValue::Format::SortedIndented),
              "{\n \"a\": {},\n \"b\": [],\n \"c\": \"x/y\\nz\"\n}");
    EXPECT_EQ(json("[]").toJson(JSONValue::Format::SortedIndented), "[]");
}

TEST(JSONValue, SortedFormOrdersKeysByScalarsAfterComposition)
{
    // The keys separate three possible orders. By UTF-16 units the emoji (D83D) would come before
    // U+FF21, and without composition "e" plus accent would sort as U+0065, before U+00E8 instead
    // of after it.
    JSONValue::Object o;
    o.insert(QString::fromUtf8("\xF0\x9F\x98\x80"), 1); // U+1F600, UTF-16 D83D DE00
    o.insert(QString(QChar(0xFF21)), 2);               // U+FF21, sorts before U+1F600
    o.insert(QString::fromUtf8("e\xCC\x81"), 3);       // e + combining acute = U+00E9
    o.insert(QString::fromUtf8("\xC3\xA8"), 4);        // U+00E8
    o.insert("Z", 5);
    o.insert("a", 6);
    const QByteArray text = JSONValue(o).toJson(JSONValue::Format::SortedIndented);
    const QList<QByteArray> lines = text.split('\n');
    // Six members and the two braces.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[1].startsWith(" \"Z\""));
    EXPECT_TRUE(lines[2].startsWith(" \"a\""));
    EXPECT_TRUE(lines[3].startsWith(" \"\xC3\xA8\""));
    // Composition serves only the comparison; the key is written with its original two characters.
    EXPECT_TRUE(lines[4].startsWith(" \"e\xCC\x81\""));
    EXPECT_TRUE(lines[5].startsWith(" \"\xEF\xBC\xA1\""));
    EXPECT_TRUE(lines[6].startsWith(" \"\xF0\x9F\x98\x80\""));
}

TEST(JSONValue, CompactRoundTripKeepsTheTree)
{
    const char *text = R"({"projects":[{"id":"a","n":-12.75,"list":[1,[2,[3,{}]]],"t":null,"f":false}],"x":"é"})";
    const JSONValue tree = json(text);
    const std::optional<JSONValue> again = JSONValue::parse(tree.toJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, tree);
    const std::optional<JSONValue> pretty = JSONValue::parse(tree.toJson(JSONValue::Format::SortedIndented));
    ASSERT_TRUE(pretty);
    EXPECT_EQ(*pretty, tree);
}

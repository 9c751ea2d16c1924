/*
 * Tests how records are read from loosely typed JSON and written back. ObjectReader has forgiving
 * reads that take a default and strict optional ones that return nothing on a mismatch;
 * ObjectWriter starts from the extras and lays the record's own fields over them. The small Note
 * record joins the two, so the tests can follow a value from text through a record and back to
 * text.
 */
#include "model/object_reader.h"
#include "model/object_writer.h"

#include <cmath>
#include "model/record_json.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ink;
using namespace ink::test;

namespace {

// The member "v" holding the given JSON text.
JSONValue holder(const char *member)
{
    // The text is pasted in as it stands, so it must be one complete JSON value, with its quotes
    // if it is a string.
    return json(QByteArray("{\"v\":") + member + "}");
}

// A minimal record with the two functions the generic reads and writes rely on: fromJSON, which
// may refuse, and toJSON.
struct Note
{
    QString name;
    qint64 count = 0;
    double scale = 1;
    // Members that fromJSON does not know, kept so that toJSON can give them back.
    JSONValue::Object extra;

    static std::optional<Note> fromJSON(const JSONValue &value)
    {
        // Must name the same keys as the reads below. A key left out here would be read into its
        // field and also kept as an extra.
        static const KnownKeys known{"name", "count", "scale"};
        ObjectReader r(value);
        // Refusing anything but an object is what lets list, optRecord and recordMap drop an unfit
        // element.
        if (!r.isObject())
            return std::nullopt;
        Note n;
        // The default for a missing name differs from the empty name of a plain Note{}, so a note
        // read from {} is not the same as a fresh one.
        n.name = r.str("name", "none");
        n.count = r.integer("count", 0);
        n.scale = r.dbl("scale", 1);
        n.extra = r.extras(known);
        return n;
    }

    JSONValue toJSON() const
    {
        // The extras go in first and the fields follow; on a shared key the field wins.
        ObjectWriter w(extra);
        w.put("name", name);
        w.put("count", count);
        w.put("scale", scale);
        return w.take();
    }
};

} // namespace

TEST(LenientCoding, IntReadsNumbersAndNumericTexts)
{
    // Fractions are cut towards zero, and a text may use an exponent, a sign or hex digits, but no
    // spaces and no decimal comma. The lowest qint64 is accepted, whereas 9223372036854775808 is
    // one above the highest and gives the default.
    const struct
    {
        const char *member;
        qint64 expected;
    } cases[] = {
        {R"("12")", 12},
        {R"("1e3")", 1000},
        {R"("0x1A")", 26},
        {R"("-7")", -7},
        {R"("+7")", 7},
        {R"("2.9")", 2},
        {"12.9", 12},
        {"-12.9", -12},
        {"1e3", 1000},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        // Default (-1) for everything it cannot use.
        {R"(" 12")", -1},
        {R"("12 ")", -1},
        {R"("")", -1},
        {R"("12abc")", -1},
        {R"("1,5")", -1},
        {R"("inf")", -1},
        {R"("nan")", -1},
        {R"("1e999")", -1},
        {R"("1e-999")", -1},
        {"true", -1},
        {"null", -1},
        {"[1]", -1},
        {"{}", -1},
        {"1e19", -1},
        {"-1e19", -1},
        {"9223372036854775808", -1},
        {"1e400", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ObjectReader(holder(c.member)).integer("v", -1), c.expected) << c.member;
    EXPECT_EQ(ObjectReader(json("{}")).integer("v", -1), -1);
}

TEST(LenientCoding, StrReadsTextsAndNumbers)
{
    // A whole number becomes integer text, so 7.0 gives "7" and 1e3 gives "1000", but one outside
    // the qint64 range, such as 1e19, gives the default. Empty text is a valid value and does not
    // trigger the default.
    const struct
    {
        const char *member;
        QString expected;
    } cases[] = {
        {R"("hello")", "hello"},
        {R"("")", ""},
        {"7", "7"},
        {"7.0", "7"},
        {"1e3", "1000"},
        {"-0.0", "0"},
        {"2.5", "2.5"},
        {"-0.125", "-0.125"},
        {"0.0001", "0.0001"},
        {"0.00001", "1e-05"},
        {"0.000015", "1.5e-05"},
        {"true", "default"},
        {"[]", "default"},
        {"{}", "default"},
        {"null", "default"},
        {"1e19", "default"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ObjectReader(holder(c.member)).str("v", "default"), c.expected) << c.member;
}

TEST(LenientCoding, DblAndBoolReads)
{
    EXPECT_EQ(ObjectReader(holder(R"("0.5")")).dbl("v", 9), 0.5);
    EXPECT_EQ(ObjectReader(holder("-2.25")).dbl("v", 9), -2.25);
    // As texts, "nan" and "-Infinity" do become doubles, so a caller of dbl can receive a value
    // that is not finite. The integer read refuses such texts.
    EXPECT_TRUE(std::isnan(ObjectReader(holder(R"("nan")")).dbl("v", 9)));
    EXPECT_TRUE(std::isinf(ObjectReader(holder(R"("-Infinity")")).dbl("v", 9)));
    EXPECT_EQ(ObjectReader(holder(R"("x")")).dbl("v", 9), 9);
    EXPECT_EQ(ObjectReader(holder("false")).dbl("v", 9), 9);

    // Any number other than zero counts as true, including 0.5 and -1. Texts are not interpreted:
    // "false" gives true here because that is the default.
    const struct
    {
        const char *member;
        bool expected; // with the default true
    } cases[] = {
        {"true", true}, {"false", false}, {"0", false}, {"-0.0", false}, {"3", true},
        {"-1", true},   {"0.5", true},    {R"("true")", true}, {R"("false")", true}, {"null", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ObjectReader(holder(c.member)).boolean("v", true), c.expected) << c.member;
    // With the other default the text "true" gives false, which shows that the text is ignored.
    EXPECT_FALSE(ObjectReader(holder(R"("true")")).boolean("v", false));
}

TEST(LenientCoding, NanFieldIsLeftOutOfTheWrittenRecord)
{
    // The value is NaN in memory only. The writer leaves the member out, so the next read falls
    // back to the default scale of 1.
    const std::optional<Note> note = Note::fromJSON(json(R"({"name":"a","scale":"nan"})"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(std::isnan(note->scale));
    const JSONValue written = note->toJSON();
    EXPECT_FALSE(written.member("scale"));
    EXPECT_TRUE(written.member("name"));
    EXPECT_EQ(Note::fromJSON(written)->scale, 1);
}

TEST(LenientCoding, ListKeepsOnlyReadableElements)
{
    const JSONValue v = holder(R"([{"name":"first"}, 5, "text", null, {"name":"second"}])");
    const QList<Note> notes = ObjectReader(v).list<Note>("v");
    // The number, the text and the null are skipped without leaving gaps, so the second note moves
    // to position 1.
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].name, "first");
    EXPECT_EQ(notes[1].name, "second");
    // The last of these is a string that merely contains brackets; it is not parsed again.
    for (const char *notAList : {R"({"name":"x"})", "null", "3", R"("[]")"})
        EXPECT_TRUE(ObjectReader(holder(notAList)).list<Note>("v").isEmpty()) << notAList;
    EXPECT_TRUE(ObjectReader(json("{}")).list<Note>("v").isEmpty());
}

TEST(LenientCoding, UnknownKeysSurviveAReadAndAWrite)
{
    const JSONValue source = json(R"({"name":"n","one":1.0,"deep":{"a":[1,{"b":[true,null]}]},"count":"4"})");
    const std::optional<Note> note = Note::fromJSON(source);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->count, 4);
    // The two are "one" and "deep". "count" was a text, but its key is known, so it is converted
    // and comes back as the number 4.
    EXPECT_EQ(note->extra.size(), 2); // nothing of a known key enters the extras
    const JSONValue written = note->toJSON();
    EXPECT_EQ(written.member("one")->toJson(), "1");
    EXPECT_EQ(*written.member("deep"), *source.member("deep"));
    EXPECT_EQ(*written.member("count"), JSONValue(4));
}

TEST(LenientCoding, ExtraNumbersFollowTheNumberRule)
{
    // Extras are kept as parsed values and not as their source text, so large integers lose digits
    // just as they do elsewhere.
    const Note note = *Note::fromJSON(json(R"({"big":12345678901234567890,"near":9007199254740993})"));
    const QByteArray text = note.toJSON().toJson();
    EXPECT_TRUE(text.contains(R"("big":1.2345678901234567e+19)")) << text.constData();
    EXPECT_TRUE(text.contains(R"("near":9.007199254740992e+15)")) << text.constData();
}

TEST(LenientCoding, OwnFieldWinsOverAnExtraOfTheSameKey)
{
    Note note;
    note.name = "mine";
    note.extra.insert("name", "theirs");
    note.extra.insert("other", 2);
    const JSONValue written = note.toJSON();
    EXPECT_EQ(*written.member("name"), JSONValue("mine"));
    EXPECT_EQ(*written.member("other"), JSONValue(2));
}

TEST(LenientCoding, NonObjectFailsTheRecord)
{
    for (const char *text : {"[]", "1", "\"x\"", "null", "true"})
        EXPECT_FALSE(Note::fromJSON(json(text)).has_value()) << text;
}

TEST(LenientCoding, StrictOptionalReads)
{
    // The strict reads convert nothing: a number is no text, 42 is no boolean, and 2.5 and 1e19
    // are no integers. A null counts as absent, while an empty text is present.
    const ObjectReader r(json(
        R"({"s":"x","e":"","b":true,"i":42,"f":2.5,"big":1e19,"n":null,"o":{"name":"z"},"a":[1]})"));
    EXPECT_EQ(r.optString("s"), QString("x"));
    EXPECT_EQ(r.optString("e"), QString(""));
    EXPECT_EQ(r.optString("i"), std::nullopt);
    EXPECT_EQ(r.optString("n"), std::nullopt);
    EXPECT_EQ(r.optString("missing"), std::nullopt);
    EXPECT_EQ(r.optBool("b"), true);
    EXPECT_EQ(r.optBool("i"), std::nullopt);
    EXPECT_EQ(r.optBool("s"), std::nullopt);
    EXPECT_EQ(r.optInteger("i"), 42);
    EXPECT_EQ(r.optInteger("f"), std::nullopt);
    EXPECT_EQ(r.optInteger("big"), std::nullopt);
    EXPECT_EQ(r.optInteger("s"), std::nullopt);
    EXPECT_EQ(r.optDouble("f"), 2.5);
    EXPECT_EQ(r.optValue("n"), std::nullopt);
    EXPECT_EQ(r.optValue("a"), json("[1]"));
    EXPECT_EQ(r.optRecord<Note>("o")->name, "z");
    EXPECT_FALSE(r.optRecord<Note>("a").has_value());
    EXPECT_FALSE(r.optRecord<Note>("n").has_value());
    Note fallback;
    fallback.name = "fallback";
    // The fallback steps in when the member is missing or is no object. It is not merged into a
    // record that could be read.
    EXPECT_EQ(r.record<Note>("o", fallback).name, "z");
    EXPECT_EQ(r.record<Note>("a", fallback).name, "fallback");
    EXPECT_EQ(r.record<Note>("missing", fallback).name, "fallback");
}

TEST(LenientCoding, TypedMapDropsOnlyTheEntriesThatDoNotFit)
{
    const ObjectReader r(json(R"({
        "log": {"2025-03-01": 12.7, "2025-03-02": "12", "2025-03-03": -3.9, "2025-03-04": 1e19, "2025-03-05": null},
        "flags": {"a": true, "b": 1, "c": false},
        "names": {"a": "x", "b": 2},
        "points": {"p": {"name": "ok"}, "q": 3},
        "notMap": [1, 2]
    })"));
    // Map entries are stricter than the single integer read: the text "12" is dropped, though
    // integer would accept it. Fractions are still cut, 12.7 to 12 and -3.9 to -3.
    const QMap<QString, qint64> log = r.intMap("log");
    EXPECT_EQ(log, (QMap<QString, qint64>{{"2025-03-01", 12}, {"2025-03-03", -3}}));
    EXPECT_EQ(r.boolMap("flags"), (QMap<QString, bool>{{"a", true}, {"c", false}}));
    EXPECT_EQ(r.stringMap("names"), (QMap<QString, QString>{{"a", "x"}}));
    const QMap<QString, Note> points = r.recordMap<Note>("points");
    // Compares only the keys, as Note has no equality operator.
    EXPECT_EQ(points.keys(), QStringList{"p"});
    EXPECT_TRUE(r.intMap("notMap").isEmpty());
    EXPECT_TRUE(r.intMap("missing").isEmpty());
}

TEST(LenientCoding, WriterPutsEveryKindOfField)
{
    ObjectWriter w;
    w.put("text", QString("t"));
    // A char pointer converts to bool more readily than to QString, so this guards against a
    // literal being written as true.
    w.put("literal", "l");
    w.put("flag", false);
    w.put("count", qint64(1700000000000));
    w.put("small", 3);
    w.put("ratio", 0.5);
    // No member appears for this one in the expected tree, the same rule that drops a NaN field.
    w.put("notFinite", std::numeric_limits<double>::infinity());
    w.put("list", QList<Note>{Note{}});
    w.put("log", QMap<QString, qint64>{{"d", 5}});
    w.put("empty", QList<Note>{});
    // An unset value can leave its key out or, with putOrNull below, write null. An empty list is
    // neither: it is written as [].
    w.putIfSet("unset", std::optional<QString>());
    w.putIfSet("set", std::optional<bool>(true));
    w.putOrNull("nul", std::optional<QString>());
    w.put("record", Note{});
    const JSONValue v = w.take();
    EXPECT_EQ(v, json(R"({"text":"t","literal":"l","flag":false,"count":1700000000000,"small":3,
        "ratio":0.5,"list":[{"name":"","count":0,"scale":1}],"log":{"d":5},"empty":[],"set":true,
        "nul":null,"record":{"name":"","count":0,"scale":1}})"));
}

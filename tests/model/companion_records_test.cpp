/*
 * Feeds small JSON texts to the companion records, compares the fields that come out, and often
 * looks at the tree toJSON gives back. The rule behind most cases is that a damaged part falls
 * away alone: the record around it and the healthy entries beside it stay. Optional parts need the
 * right JSON type, and what is missing is either left out or written as null, depending on the
 * member. Unknown keys travel in each record's extra map and must survive a full round.
 */
#include "model/settings.h"
#include "record_json.h"

using namespace ink;
using namespace ink::test;

namespace {

// Names only two fields, so a person read from it takes the defaults for skin, hair, eyes, style
// and outfit.
const char *const somePerson = R"({"sex":"boy","name":"Tom"})";

// Joins the pieces as plain text, so before must end where a value may begin and after must close
// whatever before opened. The default closes a single object: {"me": becomes
// {"me":{"sex":"boy","name":"Tom"}}.
QByteArray withPerson(const char *before, const char *after = "}")
{
    return QByteArray(before) + somePerson + after;
}

}  // namespace

TEST(CompanionRecords, EmptyPetIsTheFreshCompanion)
{
    const Pet p = read<Pet>("{}");
    EXPECT_EQ(p, Pet());
    // The literals pin the defaults themselves; the comparison with Pet() would still hold if a
    // default changed on both sides.
    EXPECT_EQ(p.kind, "monster");
    EXPECT_EQ(p.name, "Inky");
    EXPECT_EQ(p.hue, 265);
    // Empty maps are written, while human, author and cat are absent altogether, so writing one of
    // them unconditionally breaks this comparison.
    EXPECT_EQ(Pet().toJSON(), json(R"({"kind":"monster","name":"Inky","hue":265,"hat":"",)"
                                   R"("stage":0,"xpBy":{},"stageBy":{}})"));
    EXPECT_EQ(read<Stats>("{}"), Stats());
    EXPECT_EQ(read<CatState>("{}").eyes, "#69b84a");
    EXPECT_EQ(read<Person>("{}"), Person());
}

TEST(CompanionRecords, CompanionsWithoutTheirPersonReadAsEmpty)
{
    // A human exists only if "me" is an object and an author only if "look" is one. An empty
    // object is enough, since a person has a default for each field, but other members such as
    // "start" cannot save the companion.
    const struct {
        const char *text;
        bool human;
        bool author;
    } cases[] = {
        {R"({"human":{}})", false, false},
        {R"({"human":{"me":null}})", false, false},
        {R"({"human":{"me":"Tom"}})", false, false},
        {R"({"human":{"me":{}}})", true, false},
        {R"({"author":{"start":5}})", false, false},
        {R"({"author":{"look":[]}})", false, false},
        {R"({"author":{"look":{}}})", false, true},
        {R"({"human":5,"author":"x","cat":[]})", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Pet p = read<Pet>(c.text);
        EXPECT_EQ(p.human.has_value(), c.human);
        EXPECT_EQ(p.author.has_value(), c.author);
        EXPECT_FALSE(p.cat.has_value());
        const JSONValue out = p.toJSON();
        // A null pointer from written means the key is absent, which is not the same as a key
        // holding JSON null.
        EXPECT_EQ(written(out, "human") != nullptr, c.human);
        EXPECT_EQ(written(out, "author") != nullptr, c.author);
        EXPECT_EQ(written(out, "cat"), nullptr);
    }
}

TEST(CompanionRecords, FamilyDropsOnlyTheRecordWithoutAPerson)
{
    // The pieces join to a "me" and a family of four elements: first and third with a person,
    // second without one, and the bare number 7. The last two kinds are dropped and the order of
    // the others is kept.
    const HumanState h = read<HumanState>(
        withPerson(R"({"me":)", R"(,"family":[)") +
        withPerson(R"({"child":"first","me":)", "},") + R"({"child":"second"},)" +
        withPerson(R"({"child":"third","me":)", "}") + R"(,7]})");
    ASSERT_EQ(h.family.size(), 2);
    EXPECT_EQ(h.family[0].child, "first");
    EXPECT_EQ(h.family[1].child, "third");
    EXPECT_EQ(h.me.name, "Tom");
    // The text has no "gen", so this is the default.
    EXPECT_EQ(h.gen, 1);
}

TEST(CompanionRecords, MissingPartnerIsWrittenAsNullAndMissingGlassesIsLeftOut)
{
    FamilyRecord f;
    HumanState h;
    // A missing partner keeps its key with the value null, whereas partnerSex and glasses lose the
    // key. Code that reads the output has to tell the two apart.
    EXPECT_EQ(*written(f.toJSON(), "partner"), JSONValue());
    EXPECT_EQ(*written(h.toJSON(), "partner"), JSONValue());
    EXPECT_EQ(written(h.toJSON(), "partnerSex"), nullptr);
    EXPECT_EQ(written(Person().toJSON(), "glasses"), nullptr);
    EXPECT_EQ(Person().toJSON(),
              json(R"({"sex":"girl","name":"","skin":"#f1c4a5","hair":"#3b2a20",)"
                   R"("eyes":"#3a2a1e","style":"long","outfit":200})"));
}

TEST(CompanionRecords, OptionalScalarsAreStrict)
{
    // Only a real JSON boolean counts: neither 1 nor the text "true" is converted.
    const struct {
        const char *text;
        std::optional<bool> glasses;
    } glasses[] = {
        {R"({"glasses":1})", std::nullopt},
        {R"({"glasses":true})", true},
        {R"({"glasses":false})", false},
        {R"({"glasses":"true"})", std::nullopt},
        {R"({"glasses":null})", std::nullopt},
    };
    for (const auto &c : glasses) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read<Person>(c.text).glasses, c.glasses);
    }

    // The number must be whole and fit a qint64. 1200.0 passes because its value is whole, 12.5 is
    // refused rather than cut, and 1e19 lies above the limit of about 9.22e18.
    const struct {
        const char *member;
        std::optional<qint64> readers;
    } readers[] = {
        {"1200", 1200},
        {"1200.0", 1200},
        {"\"1200\"", std::nullopt},
        {"12.5", std::nullopt},
        {"1e19", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto &c : readers) {
        SCOPED_TRACE(c.member);
        // The empty look is needed for the author to be accepted at all.
        const AuthorState a = read<AuthorState>(QByteArray(R"({"look":{},"readers":)") + c.member + "}");
        EXPECT_EQ(a.readers, c.readers);
        EXPECT_EQ(written(a.toJSON(), "readers") != nullptr, c.readers.has_value());
    }

    EXPECT_FALSE(read<HumanState>(R"({"me":{},"partnerSex":1})").partnerSex.has_value());
}

TEST(CompanionRecords, CatEventIsReadStrictly)
{
    // An event needs a text id and a whole-number "until"; if either fails, the whole event is
    // gone. An additional member such as "by" does no harm, but it is not written back either.
    const struct {
        const char *member;
        std::optional<CatEvent> event;
    } cases[] = {
        {R"({"id":"roll","until":7000})", CatEvent{"roll", 7000}},
        {R"({"id":"roll","until":7000.0,"by":"me"})", CatEvent{"roll", 7000}},
        {R"({"id":"roll"})", std::nullopt},
        {R"({"id":"roll","until":"soon"})", std::nullopt},
        {R"({"id":"roll","until":"7000"})", std::nullopt},
        {R"({"id":"roll","until":7000.5})", std::nullopt},
        {R"({"id":"roll","until":1e19})", std::nullopt},
        {R"({"id":5,"until":7000})", std::nullopt},
        {R"({"until":7000})", std::nullopt},
        {R"("roll")", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        const CatState cat = read<CatState>(QByteArray(R"({"event":)") + c.member + "}");
        EXPECT_EQ(cat.event, c.event);
        const JSONValue out = cat.toJSON();
        const JSONValue expected = c.event ? json(R"({"id":"roll","until":7000})") : JSONValue();
        EXPECT_EQ(*written(out, "event"), expected);
        // "event" is a known key, so even a refused value must not slip into the extras and return
        // from there.
        EXPECT_TRUE(cat.extra.isEmpty());
    }
}

TEST(CompanionRecords, IntegerMapsDropOnlyTheirDamagedEntries)
{
    using Map = QMap<QString, qint64>;
    // Fractions are cut towards zero here, 7000.9 to 7000 and -2.9 to -2, unlike the strict event
    // time. Texts, booleans, nulls, objects and numbers out of range lose only their own entry; a
    // member that is no object gives an empty map.
    const struct {
        const char *member;
        Map expected;
    } cases[] = {
        {R"({"first":7000.0})", {{"first", 7000}}},
        {R"({"first":7000.9,"neg":-2.9})", {{"first", 7000}, {"neg", -2}}},
        {R"({"first":1,"second":"x"})", {{"first", 1}}},
        {R"({"first":1,"second":1e19,"third":true,"fourth":null,"fifth":{}})", {{"first", 1}}},
        {R"({"first":"1"})", {}},
        {"[1]", {}},
        {"null", {}},
        {"{}", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        const QByteArray m(c.member);
        const Stats s = read<Stats>("{\"unlocked\":" + m + ",\"goalDone\":" + m + "}");
        EXPECT_EQ(s.unlocked, c.expected);
        EXPECT_EQ(s.goalDone, c.expected);
        const Pet p = read<Pet>("{\"xpBy\":" + m + ",\"stageBy\":" + m + "}");
        EXPECT_EQ(p.xpBy, c.expected);
        EXPECT_EQ(p.stageBy, c.expected);
        EXPECT_EQ(read<CatState>("{\"seen\":" + m + "}").seen, c.expected);
    }
}

TEST(CompanionRecords, StatsDropsTheTransientNewFlagButKeepsOtherUnknownKeys)
{
    // "_old" shows that "_new" is dropped by its full name and not for its underscore. The xp
    // given as text is still read as 12.
    const Stats s = read<Stats>(R"({"_new":["first"],"_old":{"a":1},"xp":"12"})");
    EXPECT_EQ(s.xp, 12);
    EXPECT_FALSE(s.extra.contains("_new"));
    const JSONValue out = s.toJSON();
    EXPECT_EQ(written(out, "_new"), nullptr);
    EXPECT_EQ(*written(out, "_old"), json(R"({"a":1})"));
}

TEST(CompanionRecords, BeardIsCarriedAndNeverBeatsAnOwnField)
{
    const Person p = read<Person>(R"({"beard":true,"sex":"boy"})");
    EXPECT_EQ(p.extra.value("beard"), JSONValue(true));
    EXPECT_EQ(*written(p.toJSON(), "beard"), JSONValue(true));

    // When an extra has the key of a real field, the field's value is the one written.
    Person q = p;
    q.extra.insert("sex", JSONValue("girl"));
    EXPECT_EQ(*written(q.toJSON(), "sex"), JSONValue("boy"));
}

TEST(CompanionRecords, PersonsDifferingOnlyInAnExtraAreNotEqual)
{
    Person a;
    Person b;
    EXPECT_EQ(a, b);
    b.extra.insert("beard", JSONValue(false));
    EXPECT_NE(a, b);
    // The number 0 and the boolean false are different JSON values, so the two persons still
    // differ.
    a.extra.insert("beard", JSONValue(0));
    EXPECT_NE(a, b);
    a.extra.insert("beard", JSONValue(false));
    EXPECT_EQ(a, b);

    FamilyRecord f;
    FamilyRecord g;
    // The difference must also show through the record that holds the person.
    g.me = b;
    EXPECT_NE(f, g);
}

TEST(CompanionRecords, EveryRecordKeepsItsUnknownKeysThroughARoundTrip)
{
    const QByteArray person = R"({"sex":"boy","name":"Tom","skin":"#000000","hair":"#111111",)"
                              R"("eyes":"#222222","style":"bun","outfit":10,"glasses":false,"x":1})";
    // Spells out the fields that are written even at their defaults, because toJSON would add the
    // missing ones and the trees would then differ. Each kind of record in it carries an unknown
    // "x" of its own.
    const JSONValue pet = json(
        R"({"x":[1,2],"kind":"human","name":"Inky","hue":3,"hat":"","stage":0,"xpBy":{"human":9},)"
        R"("stageBy":{},"human":{"x":{"y":null},"me":)" + person + R"(,"partner":)" + person +
        R"(,"gen":3,"start":2,"family":[{"x":"f","gen":1,"me":)" + person +
        R"(,"partner":null,"child":"Sam","born":99}],"stage":4,"partnerSex":"boy"},)"
        R"("author":{"x":2.5,"look":)" + person + R"(,"start":0,"books":2,"level":1}})");
    const Pet p = read<Pet>(pet.toJson());
    EXPECT_EQ(p.toJSON(), pet);
    ASSERT_TRUE(p.human.has_value());
    EXPECT_EQ(p.human->family[0].extra.value("x"), JSONValue("f"));
    EXPECT_EQ(p.human->partner->extra.value("x"), JSONValue(1));
}

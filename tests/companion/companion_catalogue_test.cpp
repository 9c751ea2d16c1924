// The catalogue: new people, the companions' first states and the couple's rules.
#include "companion/companion.h"
#include "platform/random_source.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// Lets a test decide every random draw, and gives the random source back after each test so that
// no script leaks into the next.
class CompanionCatalogue : public ::testing::Test
{
protected:
    void TearDown() override { RandomSource::setForTesting({}); }
    // Draws come out in the order listed, and once the list is empty each further draw is 0.0. A
    // script may therefore stop after the last draw a test cares about.
    void script(QList<double> draws)
    {
        // The lambda is mutable because it uses up its own copy of the list.
        RandomSource::setForTesting([draws]() mutable { return draws.isEmpty() ? 0.0 : draws.takeFirst(); });
    }
};

TEST_F(CompanionCatalogue, NewPeopleDrawFromTheirSexsLists)
{
    // sex, name, skin, hair, eyes, style, outfit
    script({0.0, 0.99, 0.0, 0.99, 0.5, 0.99, 0.5});
    // A draw of 0.0 picks the first row of a table and 0.99 the last, so "Pearl" and "buns" close
    // the girls' lists. The outfit is a hue: 0.5 of 360 is 180.
    const Person girl = Companion::newPerson();
    EXPECT_EQ(girl.sex, "girl");
    EXPECT_EQ(girl.name, "Pearl");
    EXPECT_EQ(girl.skin, "#f9d9c6");
    EXPECT_EQ(girl.hair, "#b5452a");
    EXPECT_EQ(girl.eyes, "#2f6db5");
    EXPECT_EQ(girl.style, "buns");
    EXPECT_EQ(girl.outfit, 180);
    EXPECT_FALSE(girl.glasses);

    // "nb": the 48 names start with the neutral ones and end with the boys';
    // the 8 styles are the girls' then the boys'.
    script({0.0, 0.0, 0.0, 0.0, 0.99});
    // A given sex takes no draw, so this script begins at the name. The fifth draw picks the
    // style: 0.99 * 8 = 7.92, which is row 7, the last of the boys'.
    const Person first = Companion::newPerson(QStringLiteral("nb"));
    EXPECT_EQ(first.name, "Sage");
    EXPECT_EQ(first.style, "side");
    script({0.99, 0.0, 0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(Companion::newPerson(QStringLiteral("other")).name, "Max");

    // Given colours are kept as they are, even outside the tables.
    script({0.5});
    // Only the name and style are still open among the checked fields. They are tested for
    // belonging to the boys' lists, not for exact values.
    const Person given = Companion::newPerson(QStringLiteral("boy"), QStringLiteral("#010203"),
                                              QStringLiteral("nonsense"), QStringLiteral("#abcdef"));
    EXPECT_EQ(given.skin, "#010203");
    EXPECT_EQ(given.hair, "nonsense");
    EXPECT_EQ(given.eyes, "#abcdef");
    EXPECT_TRUE(Companion::boyNames().contains(given.name));
    EXPECT_TRUE(Companion::boyHair().contains(given.style));
}

TEST_F(CompanionCatalogue, StatesStartAtTheKindsCurrentWords)
{
    // Each kind counts its own words, and its state starts at that count, so words written earlier
    // don't age a new companion.
    Pet pet;
    pet.xpBy = {{"human", 120}, {"author", 340}, {"cat", 560}};
    EXPECT_TRUE(Companion::ensureHuman(pet));
    EXPECT_TRUE(Companion::ensureAuthor(pet));
    EXPECT_TRUE(Companion::ensureCat(pet));
    EXPECT_EQ(pet.human->start, 120);
    EXPECT_EQ(pet.human->gen, 1);
    EXPECT_EQ(pet.author->start, 340);
    EXPECT_FALSE(pet.author->readers);
    EXPECT_EQ(pet.cat->start, 560);
    EXPECT_EQ(pet.cat->coat, "orange");
    EXPECT_EQ(pet.cat->eyes, "#69b84a");

    // A second call must report that nothing was made and leave the pet untouched, or a
    // companion's start would move and its progress would be lost.
    const Pet before = pet;
    EXPECT_FALSE(Companion::ensureHuman(pet));
    EXPECT_FALSE(Companion::ensureAuthor(pet));
    EXPECT_FALSE(Companion::ensureCat(pet));
    EXPECT_EQ(pet, before);
}

TEST_F(CompanionCatalogue, MixingColours)
{
    struct Case {
        const char *a, *b, *mixed;
    };
    // Each channel is averaged and a half rounds up: (0 + 255) / 2 = 127.5 gives 128, or 80 in
    // hex. The hash and letter case don't matter, and digits after the sixth are ignored. Text
    // that is too short counts as black, and an unreadable channel as 0, so "zz" with "02" gives
    // "01".
    for (const Case &c : {Case{"#000000", "#ffffff", "#808080"}, Case{"abc", "#ffffff", "#808080"},
                          Case{"#f1c4a5", "#7b4a2b", "#b68768"}, Case{"F1C4A5ff", "#7B4A2B", "#b68768"},
                          Case{"#zz0000", "#020000", "#010000"}, Case{"", "", "#000000"}}) {
        EXPECT_EQ(Companion::mixHex(c.a, c.b), c.mixed) << c.a << " " << c.b;
    }
}

TEST_F(CompanionCatalogue, LooksForTheDrawings)
{
    struct Case {
        const char *sex, *style;
        std::optional<bool> glasses;
        const char *authorStyle;
        bool authorGlasses;
    };
    // Glasses left unset come out as worn, while an explicit false is kept. Styles map to the
    // author's own set: "side" becomes "short" and "buns" becomes "bun". An empty style depends on
    // the sex, and "mohawk" falls back to "long".
    for (const Case &c : {Case{"boy", "side", std::nullopt, "short", true}, Case{"girl", "buns", false, "bun", false},
                          Case{"girl", "", std::nullopt, "long", true}, Case{"nb", "", true, "short", true},
                          Case{"boy", "mohawk", std::nullopt, "long", true}, Case{"boy", "bald", true, "bald", true}}) {
        AuthorState author;
        author.look.sex = c.sex;
        author.look.style = c.style;
        author.look.glasses = c.glasses;
        const Person look = Companion::authorLook(author);
        EXPECT_EQ(look.style, c.authorStyle) << c.style;
        EXPECT_EQ(look.glasses, c.authorGlasses) << c.style;
    }

    Person person;
    person.style = QStringLiteral("bun");
    // A bun takes the "buns" style, so the second value is what tells it from real buns.
    EXPECT_EQ(Companion::frontLook(person).first.style, "buns");
    EXPECT_TRUE(Companion::frontLook(person).second);
    person.style = QStringLiteral("buns");
    EXPECT_FALSE(Companion::frontLook(person).second);
    person.style = QStringLiteral("ponytail");
    EXPECT_TRUE(Companion::frontLook(person).second);

    // An unknown coat id falls back to orange instead of returning an empty row.
    EXPECT_EQ(Companion::coat(QStringLiteral("zebra")).id, "orange");
    EXPECT_EQ(Companion::coat(QStringLiteral("siamese")).pattern, "points");
}

TEST_F(CompanionCatalogue, Couples)
{
    struct Case {
        const char *me, *partner; // "" for no partner
        bool same;
        int carrier;
    };
    // The carrier is 1 for me, 2 for the partner and 0 for neither. It goes to the girl of a girl
    // and boy pair. A pair with "nb" counts as the same, and having no partner is not a same pair.
    for (const Case &c : {Case{"girl", "girl", true, 0}, Case{"nb", "boy", true, 0}, Case{"boy", "boy", true, 0},
                          Case{"girl", "boy", false, 1}, Case{"boy", "girl", false, 2}, Case{"girl", "", false, 0}}) {
        HumanState state;
        state.me.sex = c.me;
        if (*c.partner) {
            state.partner = Person{};
            state.partner->sex = c.partner;
        }
        EXPECT_EQ(Companion::hSame(state), c.same) << c.me << "+" << c.partner;
        EXPECT_EQ(Companion::hCarrier(state), c.carrier) << c.me << "+" << c.partner;
    }

    struct Opposite {
        const char *sex, *name, *opposite;
    };
    // Girl and boy ignore the name. For the others the sum of the name's characters decides, odd
    // for a boy: "Ab" is 65 + 98 = 163, "Ac" is 164, and an empty name is 0. The emoji must count
    // as one code point, since its two UTF-16 halves add up to an odd 112189.
    for (const Opposite &o : {Opposite{"girl", "Ab", "boy"}, Opposite{"boy", "Ab", "girl"}, Opposite{"other", "Ab", "boy"},
                              Opposite{"nb", "Ac", "girl"}, Opposite{"nb", "", "girl"},
                              Opposite{"nb", "\xF0\x9F\x98\x80", "girl"}}) { // U+1F600 sums 128512
        EXPECT_EQ(Companion::oppositeSex(o.sex, QString::fromUtf8(o.name)), o.opposite) << o.sex << o.name;
    }

    HumanState state;
    state.me.sex = QStringLiteral("girl");
    // An actual partner's sex wins, then the one chosen in advance, and only then the opposite of
    // the person's own.
    EXPECT_EQ(Companion::partnerSex(state), "boy");
    state.partnerSex = QStringLiteral("nb");
    EXPECT_EQ(Companion::partnerSex(state), "nb");
    state.partner = Person{};
    state.partner->sex = QStringLiteral("other");
    EXPECT_EQ(Companion::partnerSex(state), "other");
}

TEST_F(CompanionCatalogue, TablesHoldTheirRows)
{
    EXPECT_EQ(Companion::catCoats().size(), 8);
    // The scripted draws above depend on this total: 0.99 * 48 = 47.52 picks row 47, the last
    // name.
    EXPECT_EQ(Companion::neutralNames().size() + Companion::girlNames().size() + Companion::boyNames().size(), 48);
    EXPECT_EQ(Companion::aHairs().size(), 11);
    EXPECT_EQ(Companion::aHairs().last(), "#c2185b");
    EXPECT_EQ(Companion::quotes().size(), 18);
    EXPECT_EQ(Companion::placeholderPerson().hair, "#6b4423");
    EXPECT_EQ(Companion::hNamesHeart().at(7), "In love");
    EXPECT_EQ(Companion::hNamesHeart().at(8), "Dreaming of a baby");
}

} // namespace
} // namespace ink

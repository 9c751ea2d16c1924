/*
 * Holds the tables that looks and people are chosen from, and the functions that draw from them or
 * interpret a stored look. newPerson picks a row from these lists for each trait it isn't given,
 * and ensureHuman and ensureAuthor build a first state on top of it, while ensureCat uses fixed
 * values. The remaining functions are pure lookups and conversions on stored values, with a
 * fallback for ids they don't know. Each table is a local static built on its first call, so lists
 * made from other lists don't depend on start-up order, and the returned references stay valid
 * while the program runs.
 */
#include "companion/companion.h"

#include "model/text_helpers.h"
#include "platform/random_source.h"

#include <algorithm>

namespace ink {

namespace {

using L = QLatin1String;

const QString &pick(const QStringList &list)
{
    // The list must not be empty, since there is no index to draw then. The result refers into the
    // list, so the list has to outlive it.
    return list.at(RandomSource::below(list.size()));
}

// One "rrggbb" channel pair; a pair that is not two hexadecimal digits reads 0.
int channel(QStringView pair)
{
    // For example "8f" gives 8 * 16 + 15 = 143.
    const int high = hexDigit(pair[0]);
    const int low = hexDigit(pair[1]);
    return high < 0 || low < 0 ? 0 : high * 16 + low;
}

std::array<int, 3> channels(const QString &hex)
{
    QStringView text(hex);
    if (text.startsWith(u'#'))
        text = text.mid(1);
    // Six digits are needed because channel reads two characters of each pair unchecked. Digits
    // after the sixth are ignored.
    if (text.size() < 6)
        return {0, 0, 0};
    return {channel(text.mid(0, 2)), channel(text.mid(2, 2)), channel(text.mid(4, 2))};
}

} // namespace

// The orange row has to stay first, as coat falls back to the first row.
const QList<Companion::Coat> &Companion::catCoats()
{
    static const QList<Coat> rows{
        {"orange", "Orange tabby", "#e8964a", "#b9621f", "#f8d2a8", "tabby"},
        {"black", "Black", "#2c2c31", "#121214", "#46464e", "solid"},
        {"white", "White", "#f5f2ea", "#d6cfc1", "#ffffff", "solid"},
        {"gray", "Gray tabby", "#8f959d", "#5a6068", "#c3c7cd", "tabby"},
        {"tuxedo", "Tuxedo", "#2a2a2f", "#121214", "#f5f2ea", "tuxedo"},
        {"calico", "Calico", "#f5efe4", "#2c2c31", "#e8964a", "calico"},
        {"siamese", "Siamese", "#efe3cd", "#5a3f2e", "#fbf5ea", "points"},
        {"brown", "Brown tabby", "#8a6645", "#4f3622", "#c9a77f", "tabby"},
    };
    return rows;
}

const QList<Companion::Choice> &Companion::catEyes()
{
    static const QList<Choice> rows{
        {"#69b84a", "Green"}, {"#e0b02a", "Gold"}, {"#3f8fd9", "Blue"}, {"#c97b2a", "Copper"}};
    return rows;
}

const QList<Companion::Choice> &Companion::kinds()
{
    static const QList<Choice> rows{
        {"monster", "Monster"}, {"plant", "Plant"}, {"human", "Human"}, {"author", "Author"}, {"cat", "Cat"}};
    return rows;
}

const QList<Companion::Choice> &Companion::genders()
{
    static const QList<Choice> rows{{"girl", "Female"}, {"boy", "Male"}, {"nb", "Non-binary"}, {"other", "Other"}};
    return rows;
}

const QStringList &Companion::girlNames()
{
    static const QStringList names{"Rose", "Mia",   "Clara", "Isla",  "June",  "Hazel", "Lucy", "Nora", "Ivy",
                                   "Ada",  "Stella", "Maeve", "Olive", "Daisy", "Wren",  "Eliza", "Ruby", "Pearl"};
    return names;
}

const QStringList &Companion::boyNames()
{
    static const QStringList names{"Leo",  "Theo", "Jack",  "Finn",  "Arlo",  "Owen", "Henry", "Milo", "Felix",
                                   "Hugo", "Ezra", "Silas", "Jude", "Oscar", "Rhys", "Gus",   "Eli",  "Max"};
    return names;
}

const QStringList &Companion::neutralNames()
{
    static const QStringList names{"Sage", "Rowan", "River", "Quinn", "Ash",    "Robin",
                                   "Sky",  "Jules", "Ari",   "Remy",  "Indigo", "Marlow"};
    return names;
}

const QStringList &Companion::girlHair()
{
    static const QStringList styles{"long", "bob", "ponytail", "buns"};
    return styles;
}

const QStringList &Companion::boyHair()
{
    static const QStringList styles{"short", "spiky", "curly", "side"};
    return styles;
}

// These rows cover the ids in both girlHair and boyHair, so a style drawn by newPerson has a label
// here.
const QList<Companion::Choice> &Companion::hStyles()
{
    static const QList<Choice> rows{{"long", "Long"},   {"bob", "Bob"},     {"ponytail", "Ponytail"},
                                    {"buns", "Buns"},   {"short", "Short"}, {"spiky", "Spiky"},
                                    {"curly", "Curly"}, {"side", "Side part"}};
    return rows;
}

// Unlike hStyles this set has "bun" rather than "buns" and lacks "spiky" and "side"; authorLook
// translates those. An id removed here needs a replacement there.
const QList<Companion::Choice> &Companion::aStyles()
{
    static const QList<Choice> rows{{"short", "Short"},       {"long", "Long"},   {"bob", "Bob"}, {"bun", "Bun"},
                                    {"ponytail", "Ponytail"}, {"curly", "Curly"}, {"bald", "Bald"}};
    return rows;
}

const QStringList &Companion::skins()
{
    static const QStringList colours{"#f9d9c6", "#f1c4a5", "#e2ab83", "#c98a60", "#a0663f", "#7b4a2b", "#5b3622"};
    return colours;
}

const QStringList &Companion::hairs()
{
    static const QStringList colours{"#1f1a17", "#3b2a20", "#6b4423", "#a0662f", "#d4a656", "#ead28f", "#b5452a"};
    return colours;
}

const QStringList &Companion::aHairs()
{
    // The shared colours come first, so they keep the same positions as in hairs.
    static const QStringList colours = hairs() + QStringList{"#9b9b9b", "#ebe6da", "#2f5fae", "#c2185b"};
    return colours;
}

const QStringList &Companion::eyeColors()
{
    static const QStringList colours{"#3a2a1e", "#5b3a1f", "#2f6db5", "#3e8a5a", "#6d7f92"};
    return colours;
}

const Person &Companion::placeholderPerson()
{
    // Fixed values instead of newPerson, so the placeholder looks the same each time. Its name is
    // empty.
    static const Person person = [] {
        Person p;
        p.sex = QStringLiteral("girl");
        p.name.clear();
        p.skin = QStringLiteral("#f1c4a5");
        p.hair = QStringLiteral("#6b4423");
        p.eyes = QStringLiteral("#3a2a1e");
        p.style = QStringLiteral("long");
        p.outfit = 200;
        return p;
    }();
    return person;
}

Person Companion::newPerson(const std::optional<QString> &sex, const std::optional<QString> &skin,
                            const std::optional<QString> &hair, const std::optional<QString> &eyes)
{
    Person person;
    // A random draw gives only girl or boy; another sex has to be passed in. Such a person takes
    // name and hair style from the combined lists, for names 12 + 18 + 18 = 48 entries.
    person.sex = sex ? *sex : (RandomSource::below(2) == 0 ? QStringLiteral("girl") : QStringLiteral("boy"));
    const bool girl = person.sex == L("girl");
    const bool boy = person.sex == L("boy");
    static const QStringList anyName = neutralNames() + girlNames() + boyNames();
    person.name = pick(girl ? girlNames() : boy ? boyNames() : anyName);
    person.skin = skin ? *skin : pick(skins());
    person.hair = hair ? *hair : pick(hairs());
    person.eyes = eyes ? *eyes : pick(eyeColors());
    static const QStringList anyStyle = girlHair() + boyHair();
    person.style = pick(girl ? girlHair() : boy ? boyHair() : anyStyle);
    person.outfit = RandomSource::below(360);
    // Left unset rather than false, so that authorLook can tell an open choice from a refusal.
    person.glasses.reset();
    return person;
}

bool Companion::ensureHuman(Pet &pet)
{
    if (pet.human)
        return false;
    HumanState human;
    human.me = newPerson();
    human.gen = 1;
    // Later progress counts from here. Without an entry for the kind the start is 0.
    human.start = pet.xpBy.value(QStringLiteral("human"));
    pet.human = human;
    return true;
}

bool Companion::ensureAuthor(Pet &pet)
{
    if (pet.author)
        return false;
    AuthorState author;
    author.look = newPerson();
    author.start = pet.xpBy.value(QStringLiteral("author"));
    pet.author = author;
    return true;
}

bool Companion::ensureCat(Pet &pet)
{
    if (pet.cat)
        return false;
    // Nothing is random here: coat and eyes are the first rows of catCoats and catEyes.
    CatState cat;
    cat.name.clear();
    cat.coat = QStringLiteral("orange");
    cat.eyes = QStringLiteral("#69b84a");
    cat.start = pet.xpBy.value(QStringLiteral("cat"));
    pet.cat = cat;
    return true;
}

QString Companion::mixHex(const QString &a, const QString &b)
{
    const auto x = channels(a);
    const auto y = channels(b);
    QString out = QStringLiteral("#");
    for (int i = 0; i < 3; ++i)
        out += QStringLiteral("%1").arg((x[i] + y[i] + 1) / 2, 2, 16, QLatin1Char('0'));
    return out;
}

Person Companion::authorLook(const AuthorState &author)
{
    Person look = author.look;
    // Both defaults are in aStyles, so the translation below leaves them alone.
    if (look.style.isEmpty())
        look.style = look.sex == L("girl") ? QStringLiteral("long") : QStringLiteral("short");
    const bool authorStyle = std::any_of(aStyles().cbegin(), aStyles().cend(),
                                         [&](const Choice &row) { return row.id == look.style; });
    // Human styles missing from the author's set go to a near one: "buns" to "bun", "spiky" and
    // "side" to "short". An unknown id ends up as "long".
    if (!authorStyle) {
        if (look.style == L("buns"))
            look.style = QStringLiteral("bun");
        else if (look.style == L("spiky") || look.style == L("side"))
            look.style = QStringLiteral("short");
        else
            look.style = QStringLiteral("long");
    }
    // Only an unset value is filled in; an explicit false stays.
    if (!look.glasses)
        look.glasses = true;
    return look;
}

std::pair<Person, bool> Companion::frontLook(const Person &person)
{
    // The flag is read from the style as passed in, before "bun" is renamed: "bun" gives "buns"
    // with long hair, while "buns" itself gives false.
    static const QStringList longStyles{"long", "bob", "ponytail", "bun"};
    Person look = person;
    const bool longHair = longStyles.contains(person.style);
    if (look.style == L("bun"))
        look.style = QStringLiteral("buns");
    return {look, longHair};
}

const Companion::Coat &Companion::coat(const QString &id)
{
    for (const Coat &row : catCoats()) {
        if (row.id == id)
            return row;
    }
    return catCoats().first();
}

bool Companion::hSame(const HumanState &state)
{
    if (!state.partner)
        return false;
    const QString &me = state.me.sex;
    const QString &partner = state.partner->sex;
    // Girl and boy are matched in either order; with any other sex on one side the answer is true.
    // Without a partner it is false, so false alone doesn't mean a girl and a boy.
    return !((me == L("girl") && partner == L("boy")) || (me == L("boy") && partner == L("girl")));
}

int Companion::hCarrier(const HumanState &state)
{
    if (!state.partner)
        return 0;
    // The result is 1 or 2 only for a girl and a boy, the same pairs for which hSame is false.
    // Keep the two conditions in step.
    if (state.me.sex == L("girl") && state.partner->sex == L("boy"))
        return 1;
    if (state.me.sex == L("boy") && state.partner->sex == L("girl"))
        return 2;
    return 0;
}

// An actual partner wins over the stored partnerSex, and only when both are absent is the answer
// derived from the human's own sex and name.
QString Companion::partnerSex(const HumanState &state)
{
    if (state.partner)
        return state.partner->sex;
    if (state.partnerSex)
        return *state.partnerSex;
    return oppositeSex(state.me.sex, state.me.name);
}

QString Companion::oppositeSex(const QString &sex, const QString &name)
{
    if (sex == L("girl"))
        return QStringLiteral("boy");
    if (sex == L("boy"))
        return QStringLiteral("girl");
    // For other sexes the name decides, so the same name gives the same answer on every call.
    // "Sky" sums to 83 + 107 + 121 = 311, which is odd and gives boy; "Ari" sums to 284 and gives
    // girl, as does an empty name. Renaming can change the answer.
    quint64 sum = 0;
    for (char32_t scalar : name.toUcs4())
        sum += scalar;
    return sum % 2 == 1 ? QStringLiteral("boy") : QStringLiteral("girl");
}

} // namespace ink

/*
 * Checks the geometry, parts and lettering of the drawn typewriters as plain values, without
 * painting anything. A model's body kind selects its measurements, and together with the model's
 * texts it decides which pieces are present and where the badge goes. The keyboard layout turns a
 * width, a key size and a cap kind into placed caps, which then tell whether they are down. The
 * key press is a function of times passed in, so its motion is tested without a clock.
 */
#include <gtest/gtest.h>

#include "typewriter/kr_body_pieces.h"
#include "typewriter/kr_body_spec.h"
#include "typewriter/kr_key_press.h"
#include "typewriter/kr_keyboard_layout.h"
#include "typewriter/kr_lettering.h"
#include "typewriter/kr_model.h"

namespace ink::test {
namespace {

// Builds an expected set from flags in the column order of the table below. The keyboard is on, as
// in the usual call; badgeOnCasing is not set here and keeps its default.
KRBodyPieces pieces(bool pinstripes, bool chrome, bool windows, bool spools, bool bell, bool basket, bool hood,
                    bool display, bool decal, bool badgeOnHood)
{
    KRBodyPieces p;
    p.pinstripes = pinstripes;
    p.chrome = chrome;
    p.windows = windows;
    p.spools = spools;
    p.bell = bell;
    p.basket = basket;
    p.hood = hood;
    p.display = display;
    p.decal = decal;
    p.badgeOnHood = badgeOnHood;
    p.keyboard = true;
    return p;
}

TEST(KRBody, EveryCatalogueModelHasItsPieces)
{
    const struct {
        const char *id;
        KRBodyPieces expected;
    } table[] = {
        //                          pin    chrome windows spools bell  basket hood   display decal  badge
        {"underwood5", pieces(true, false, false, true, true, true, false, false, true, false)},
        {"corona4", pieces(false, false, false, true, true, true, false, false, true, false)},
        {"royalqdl", pieces(false, true, false, true, true, true, true, false, false, true)},
        {"smithsilent", pieces(false, false, false, true, true, true, true, false, true, false)},
        {"hermesbaby", pieces(false, false, false, true, true, false, true, false, false, true)},
        {"royalkmm", pieces(true, false, true, true, true, true, false, false, true, false)},
        {"olympiasm3", pieces(false, false, false, true, true, false, true, false, false, true)},
        {"hermes3000", pieces(false, false, false, true, true, false, true, false, false, true)},
        {"lettera22", pieces(false, false, false, true, true, false, true, false, false, true)},
        {"galaxie", pieces(false, true, false, true, true, false, true, false, false, true)},
        {"valentine", pieces(false, false, false, true, true, false, true, false, false, true)},
        {"selectric", pieces(false, false, false, false, false, false, true, false, false, true)},
        {"wheelwriter", pieces(false, false, false, false, false, false, true, true, false, true)},
    };
    // A model added to the catalogue fails here until it gets a row of its own.
    ASSERT_EQ(KRModel::all().size(), std::size(table));
    for (const auto &row : table) {
        const KRModel &model = KRModel::get(QString::fromLatin1(row.id));
        // Makes sure the lookup found this very model before its pieces are compared.
        ASSERT_EQ(model.id, QString::fromLatin1(row.id));
        EXPECT_EQ(KRBodyPieces::of(model, true, false), row.expected) << row.id;

        // Narrow: no spools and no basket, the rest stays.
        KRBodyPieces narrow = row.expected;
        narrow.spools = false;
        narrow.basket = false;
        EXPECT_EQ(KRBodyPieces::of(model, true, true), narrow) << row.id;

        // The second argument of of() switches the keyboard alone; every other piece must stay as
        // it was.
        KRBodyPieces keyless = row.expected;
        keyless.keyboard = false;
        EXPECT_EQ(KRBodyPieces::of(model, false, false), keyless) << row.id;
    }
}

TEST(KRBody, BadgesStandOnTheHoodOrTheCasingNeverBoth)
{
    // A copy, so the changes below leave the catalogue as it is.
    KRModel model = KRModel::get(QStringLiteral("underwood5"));
    model.decal = QStringLiteral("Underwood");
    model.badge = QStringLiteral("UNDERWOOD");
    KRBodyPieces p = KRBodyPieces::of(model, true, false);
    EXPECT_TRUE(p.decal);
    EXPECT_TRUE(p.badgeOnCasing);
    EXPECT_FALSE(p.badgeOnHood);

    // Only the body kind changes, yet the badge moves from the casing to the hood.
    model.body = QStringLiteral("hood");
    p = KRBodyPieces::of(model, true, false);
    EXPECT_TRUE(p.badgeOnHood);
    EXPECT_FALSE(p.badgeOnCasing);

    model.badge = QString();  // present but empty: no badge at all
    p = KRBodyPieces::of(model, true, false);
    EXPECT_FALSE(p.badgeOnHood || p.badgeOnCasing);

    EXPECT_EQ(krRibbonInk(QStringLiteral("red")), QStringLiteral("#a51f2a"));
    EXPECT_EQ(krRibbonInk(QStringLiteral("blue")), QStringLiteral("#1d3a8c"));
    EXPECT_EQ(krRibbonInk(QStringLiteral("black")), QStringLiteral("#1c1c22"));
    // A colour without an ink of its own gets the black one.
    EXPECT_EQ(krRibbonInk(QStringLiteral("green")), QStringLiteral("#1c1c22"));
}

TEST(BodySpec, WidthsAndPlacesFollowTheKind)
{
    // The room offered is 1200, but the body stops at 980, its greatest width.
    EXPECT_EQ(BodySpec(QStringLiteral("upright")).bodyWidth(1200), 980);
    EXPECT_NEAR(980 * 0.04, 39.2, 1e-9);
    EXPECT_EQ(BodySpec(QStringLiteral("compact")).bodyWidth(600), 580);
    EXPECT_EQ(BodySpec(QStringLiteral("compact")).keyScale, 0.86);
    const BodySpec electric(KRModel::get(QStringLiteral("selectric")).body);
    EXPECT_EQ(electric.bodyWidth(1000), 984);
    ASSERT_TRUE(electric.hood);
    // The factor is a share of the body's width, not of the room: 924.96 / 984 = 0.94.
    EXPECT_NEAR(electric.hood->widthFactor * 984, 924.96, 1e-9);
    EXPECT_EQ(electric.hood->y, -58);
    EXPECT_EQ(electric.hood->height, 96);
    // Too little room gives a width of 0, not a negative one.
    EXPECT_EQ(BodySpec(QStringLiteral("upright")).bodyWidth(12), 0);

    const BodySpec upright(QStringLiteral("upright"));
    EXPECT_EQ(upright.basketY, -78);
    EXPECT_EQ(upright.basketWidth, 380);
    EXPECT_EQ(upright.basketHeight, 190);
    EXPECT_TRUE(upright.pinstripes);
    EXPECT_EQ(upright.tilt, 10);
    EXPECT_FALSE(upright.hood);

    const BodySpec hood(QStringLiteral("hood"));
    EXPECT_EQ(hood.padTop + 16, 50);
    // The hood starts above the body's top edge, so its y is negative, and height plus y is how
    // far it reaches down. For the electric kind above that is also 96 - 58 = 38.
    EXPECT_EQ(hood.hood->height + hood.hood->y, 38);

    // Unknown kinds, the empty one and other cases among them, take the last row.
    for (const char *kind : {"", "Upright", "typewriter"}) {
        // Kinds are matched by exact case: "Upright" loses the pinstripes that "upright" has.
        const BodySpec other{QString::fromLatin1(kind)};
        EXPECT_EQ(other.top, 30) << kind;
        EXPECT_EQ(other.bottom, 52) << kind;
        EXPECT_FALSE(other.hood) << kind;
        EXPECT_EQ(other.maxWidth, 980) << kind;
        EXPECT_FALSE(other.pinstripes) << kind;
    }
    EXPECT_EQ(BodySpec(QStringLiteral("flat")).padBottom, 16);
    EXPECT_EQ(BodySpec(QStringLiteral("flat")).tilt, 26);
    EXPECT_EQ(BodySpec(QStringLiteral("electronic")).hood->widthFactor, 0.96);
}

TEST(KRKeyboardLayout, GapsHeightsAndRows)
{
    // The gap does not grow in step with the key: a key four times as large, 48 against 12, has a
    // gap only two and a half times as wide.
    EXPECT_EQ(KRKeyboardLayout::gapFor(12, false), 4);
    EXPECT_EQ(KRKeyboardLayout::gapFor(48, false), 10);
    EXPECT_NEAR(KRKeyboardLayout::gapFor(20, true), 7, 1e-9);
    EXPECT_NEAR(KRKeyboardLayout::of(800, 30, QStringLiteral("round"), false).height, 193, 1e-9);
    EXPECT_EQ(KRKeyboardLayout::of(1000, 30, QStringLiteral("round"), false).spaceWidth, 440);
    // 312 is 0.52 of 600. The same share of 1000 would be 520, so the 440 above shows that the
    // space bar does not keep that share in a wide keyboard.
    EXPECT_EQ(KRKeyboardLayout::of(600, 30, QStringLiteral("round"), false).spaceWidth, 312);

    const double W = 1000, s = 30;
    const KRKeyboardLayout layout = KRKeyboardLayout::of(W, s, QStringLiteral("glass"), false);
    // Four rows of characters, then the row with the space bar between two shift keys. The
    // assertion stops the test before the caps are looked up.
    ASSERT_EQ(layout.caps.size(), 11 + 10 + 10 + 10 + 3);
    const double g = layout.gap;
    // Finds a cap by its key. A missing key is reported as a failure and yields an empty cap, so
    // the remaining checks still run.
    const auto cap = [&](const QString &key) {
        for (const KRCap &c : layout.caps)
            if (c.key == key)
                return c;
        ADD_FAILURE() << key.toStdString();
        return KRCap{};
    };
    // The middle of a row, from the outer edges of its end caps. The rects hold real numbers, so
    // right() is the true edge, without the one pixel less of an integer rect.
    const auto rowCentre = [&](const QString &first, const QString &last) {
        return (cap(first).rect.left() + cap(last).rect.right()) / 2;
    };
    // Eleven caps have ten gaps between them; there is none at the ends.
    EXPECT_NEAR(cap("-").rect.right() - cap("1").rect.left(), 11 * s + 10 * g, 1e-9);
    EXPECT_NEAR(rowCentre("1", "-"), W / 2, 1e-9);
    EXPECT_NEAR(rowCentre("Q", "P"), W / 2, 1e-9);
    // The lower letter rows are shifted right by a share of the width, here 20 and then 40, while
    // the two rows above are centred.
    EXPECT_NEAR(rowCentre("A", ";"), W / 2 + 0.02 * W, 1e-9);
    EXPECT_NEAR(rowCentre("Z", "/"), W / 2 + 0.04 * W, 1e-9);
    // Each shift key is 1.9 key sizes wide, which makes 3.8 for both: 114 + 440 and two gaps.
    EXPECT_NEAR(cap("Shift2").rect.right() - cap("Shift").rect.left(), 3.8 * s + 440 + 2 * g, 1e-9);
    EXPECT_NEAR(rowCentre("Shift", "Shift2"), W / 2, 1e-9);
    EXPECT_NEAR(cap("Q").rect.top() - cap("1").rect.bottom(), g, 1e-9);
    // The last row stands 4 further off than the others.
    EXPECT_NEAR(cap("Shift").rect.top() - cap("Z").rect.bottom(), g + 4, 1e-9);
    EXPECT_EQ(cap(" ").label, QString());
    EXPECT_EQ(cap("Shift").label, QStringLiteral("shift"));
    EXPECT_EQ(cap(" ").rect.height(), 0.55 * s);

    const KRKeyboardLayout flat = KRKeyboardLayout::of(W, s, QStringLiteral("flat"), false);
    EXPECT_EQ(flat.caps.first().rect.size(), QSizeF(s, 0.82 * s));
    // The last cap is the right shift key. It keeps the full height of 30, while a flat character
    // cap is only 0.82 * 30 = 24.6 high.
    EXPECT_EQ(flat.caps[flat.caps.size() - 1].rect.size(), QSizeF(1.9 * s, s));
}

TEST(KRKeyboardLayout, WhichCapsGoDown)
{
    const KRKeyboardLayout layout = KRKeyboardLayout::of(800, 24, QStringLiteral("round"), false);
    // Lists the keys that are down in the order of the layout, not of the set, which has no fixed
    // order.
    const auto pressed = [&](const QSet<QString> &down, bool shift) {
        QStringList keys;
        for (const KRCap &cap : layout.caps)
            if (cap.isDown(down, shift))
                keys.append(cap.key);
        return keys;
    };
    EXPECT_EQ(pressed({}, true), QStringList({"Shift", "Shift2"}));
    // Shift caps follow the flag alone, so "Shift" in the set does nothing while the flag is
    // false. "Enter" has no cap and is passed over.
    EXPECT_EQ(pressed({"Q", "Shift", "Enter", "q"}, false), QStringList({"Q"}));
    EXPECT_EQ(pressed({" ", ";"}, true), QStringList({";", "Shift", " ", "Shift2"}));
    EXPECT_EQ(pressed({"Enter"}, false), QStringList());

    const KRCapStyle glass = KRCapStyle::of(QStringLiteral("glass"));
    EXPECT_EQ(glass.rim, 3);
    // The depth is a share of the key size: 0.24 * 20 = 4.8, and with true only 0.06 * 20 = 1.2.
    EXPECT_NEAR(glass.depth(false, 20), 4.8, 1e-9);
    EXPECT_NEAR(glass.depth(true, 20), 1.2, 1e-9);
    EXPECT_EQ(KRCapStyle::of(QStringLiteral("square")).depth(true, 20), 2);
    EXPECT_EQ(KRCapStyle::of(QStringLiteral("electric")).depth(true, 20), 1);
    EXPECT_TRUE(KRCapStyle::of(QStringLiteral("electric")).lip);
    // An unknown kind still gets a usable style, without a rim and with a depth of 0.2 * 20 = 4.
    const KRCapStyle other = KRCapStyle::of(QStringLiteral("wooden"));
    EXPECT_EQ(other.rim, 0);
    EXPECT_NEAR(other.depth(false, 20), 4, 1e-9);
    EXPECT_FALSE(other.radial);
}

TEST(KRLettering, BadgesAndDecals)
{
    // These are the nine catalogue models whose badge stands on the hood in the table of pieces
    // above.
    const struct {
        const char *id, *text;
        double size;
        bool heavy;
        double tracking;
        KRBadgeStyle::Ink ink;
        KRBadgeStyle::Plate plate;
        bool leading;
    } badges[] = {
        {"royalqdl", "ROYAL", 12, false, 3.6, KRBadgeStyle::Ink::PlateInk, KRBadgeStyle::Plate::Colors, false},
        {"hermesbaby", "HERMES BABY", 11, false, 1.32, KRBadgeStyle::Ink::Label, KRBadgeStyle::Plate::None, false},
        {"olympiasm3", "OLYMPIA", 12, false, 2.64, KRBadgeStyle::Ink::Hood, KRBadgeStyle::Plate::Hood, false},
        {"hermes3000", "HERMES 3000", 12, false, 2.64, KRBadgeStyle::Ink::Hood, KRBadgeStyle::Plate::Hood, false},
        {"lettera22", "olivetti", 11, true, 0.48, KRBadgeStyle::Ink::Label, KRBadgeStyle::Plate::None, false},
        {"galaxie", "GALAXIE", 12, false, 3.6, KRBadgeStyle::Ink::PlateInk, KRBadgeStyle::Plate::Colors, false},
        {"valentine", "olivetti valentine", 12, true, 0.48, KRBadgeStyle::Ink::White, KRBadgeStyle::Plate::None,
         false},
        {"selectric", "IBM", 12, false, 2.16, KRBadgeStyle::Ink::PlateInk, KRBadgeStyle::Plate::Colors, true},
        {"wheelwriter", "IBM WHEELWRITER", 12, false, 2.16, KRBadgeStyle::Ink::PlateInk, KRBadgeStyle::Plate::Colors,
         true},
    };
    for (const auto &b : badges) {
        const KRBadgeStyle style = KRBadgeStyle::of(KRModel::get(QString::fromLatin1(b.id)));
        EXPECT_EQ(style.text, QString::fromLatin1(b.text)) << b.id;
        EXPECT_EQ(style.size, b.size) << b.id;
        EXPECT_EQ(style.heavy, b.heavy) << b.id;
        // Most tracking values are a share of the letter size, such as 0.3 * 12 = 3.6, hence the
        // tolerance. The two heavy badges have 0.48 at both size 11 and size 12, so theirs does
        // not follow the size.
        EXPECT_NEAR(style.tracking, b.tracking, 1e-9) << b.id;
        EXPECT_EQ(style.ink, b.ink) << b.id;
        EXPECT_EQ(style.plate, b.plate) << b.id;
        EXPECT_EQ(style.leading, b.leading) << b.id;
    }
    EXPECT_EQ(KRDecalStyle::of(QStringLiteral("upright")).family, QStringLiteral("Pacifico"));
    EXPECT_EQ(KRDecalStyle::of(QStringLiteral("upright")).size, 22);
    const KRDecalStyle cinzel = KRDecalStyle::of(QStringLiteral("portable"));
    EXPECT_EQ(cinzel.family, QStringLiteral("Cinzel"));
    EXPECT_TRUE(cinzel.bold);
    EXPECT_EQ(cinzel.tracking, 4.2);
    // A kind without a decal face of its own has an empty family and size 14.
    EXPECT_EQ(KRDecalStyle::of(QStringLiteral("hood")).family, QString());
    EXPECT_EQ(KRDecalStyle::of(QStringLiteral("hood")).size, 14);
}

TEST(KRKeyPress, DownEvenlyThenSpringsBackPastRest)
{
    KRKeyPress press;
    EXPECT_EQ(press.value(0), 0);
    press.set(true, 1.0);
    // The way down takes 0.025 at an even speed, so 0.0125 after the press the key is halfway.
    EXPECT_NEAR(press.value(1.0125), 0.5, 1e-9);
    EXPECT_NEAR(press.value(1.025), 1, 1e-9);
    EXPECT_FALSE(press.moving(1.03));
    press.set(true, 1.05);  // pressed again while down: no second travel
    // A restarted travel would read 0 at this moment.
    EXPECT_EQ(press.value(1.05), 1);

    press.set(false, 1.1);
    EXPECT_TRUE(press.moving(1.2));
    double least = 1;
    // Samples the first half second after the release in small steps to find the lowest point of
    // the swing.
    for (double t = 1.1; t < 1.6; t += 0.005)
        least = std::min(least, press.value(t));
    EXPECT_LT(least, -0.05);  // it overshoots its rest
    EXPECT_NEAR(press.value(1.8), 0, 0.01);
    // Long after the release the value is exactly 0 rather than merely close to it, and the key no
    // longer counts as moving.
    EXPECT_EQ(press.value(3), 0);
    EXPECT_FALSE(press.moving(3));

    // Pressed mid-way back, it goes down from where it stands.
    press.set(true, 4);
    // The release comes halfway through the way down, so the return begins at 0.5 and does not
    // jump to 1 first.
    press.set(false, 4.0125);
    EXPECT_NEAR(press.value(4.0125), 0.5, 1e-9);
}

}  // namespace
}  // namespace ink::test

/*
 * Checks the celebration sheet and the two drawings it relies on, the confetti burst and the
 * author scene, then the sheet as a whole. A small factory builds a celebration for a kind, and
 * the sheet tests hand it to a CelebrationSheet together with a sample store. They then look up
 * child widgets by type or object name to see which picture was chosen and where it landed.
 * Reduced motion and the theme look are shared across the process, so a test that changes one sets
 * it back before it ends. Several cases also save screenshots.
 */
#include "companion/author_scene_view.h"
#include "companion/celebration_sheet.h"
#include "companion/companion_view.h"
#include "companion/pet_canvas.h"
#include "companion/pet_confetti.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/layout_check.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

#include <QApplication>
#include <QDir>
#include <QWheelEvent>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace ink {
namespace {

// Fills the texts for whatever kind is given, and adds the tier or the book count only for the
// kinds that carry one. The eyebrow, detail and stage are left at their defaults, so a test that
// needs them sets them on the returned copy.
Celebration record(const QString &kind)
{
    Celebration c;
    c.kind = kind;
    c.title = QStringLiteral("A celebration");
    c.message = QStringLiteral("Something grew.");
    c.button = QStringLiteral("Lovely");
    c.confetti = 60;
    if (kind == QLatin1String("career"))
        c.tier = 4;
    if (kind == QLatin1String("book"))
        c.books = 3;
    return c;
}

TEST(PetConfetti, FadesOutAndStops)
{
    // The first three points lie on a straight line over 2400 ms: half the time gone leaves half
    // the opacity. A time far past the end must stay at 0 and not go negative.
    EXPECT_DOUBLE_EQ(PetConfetti::fadeAt(0), 1);
    EXPECT_DOUBLE_EQ(PetConfetti::fadeAt(1200), 0.5);
    EXPECT_DOUBLE_EQ(PetConfetti::fadeAt(2400), 0);
    EXPECT_DOUBLE_EQ(PetConfetti::fadeAt(99999), 0);

    PetConfetti burst(40);
    burst.resize(300, 300);
    burst.show();
    EXPECT_EQ(burst.parts().size(), 40);
    EXPECT_TRUE(burst.isRunning());
    EXPECT_TRUE(burst.testAttribute(Qt::WA_TransparentForMouseEvents));
    // The pieces are random, so only their ranges are checked. Both are half open: 120 and 11
    // themselves must not occur.
    for (const PetConfetti::Part &part : burst.parts()) {
        EXPECT_GE(part.x0, -120);
        EXPECT_LT(part.x0, 120);
        EXPECT_GE(part.r, 4);
        EXPECT_LT(part.r, 11);
    }

    // With no pieces there is nothing to animate, so showing the widget must not start it running.
    PetConfetti none(0);
    none.show();
    EXPECT_TRUE(none.parts().isEmpty());
    EXPECT_FALSE(none.isRunning());

    // Set before the burst is built and shown, so that reduced motion leaves it with no pieces at
    // all, not merely with still ones.
    SystemAppearance::shared().setReduceMotionForTesting(true);
    PetConfetti still(40);
    still.show();
    EXPECT_TRUE(still.parts().isEmpty());
    EXPECT_FALSE(still.isRunning());
    // An empty value lifts the override. Left in place, it would keep the confetti still in later
    // tests of the same process.
    SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
}

TEST(AuthorSceneView, FiveByThreeAtMost420Wide)
{
    // Width limits the first scene: 420 wide gives 420 * 3 / 5 = 252 high, centred at (600 - 420)
    // / 2 = 90 and (300 - 252) / 2 = 24. Height limits the second: 120 high gives 200 wide, with
    // 50 left on either side.
    EXPECT_EQ(AuthorSceneView::sceneRect({600, 300}), QRectF(90, 24, 420, 252));
    EXPECT_EQ(AuthorSceneView::sceneRect({300, 120}), QRectF(50, 0, 200, 120));
    AuthorSceneView book(record(QStringLiteral("book")), nullptr);
    // A book scene has a description of its own for screen readers, while a career scene reads out
    // the celebration's title.
    EXPECT_EQ(book.accessibleName(),
              QStringLiteral("A reader picks up the finished book and the author hops for joy"));
    AuthorSceneView career(record(QStringLiteral("career")), nullptr);
    EXPECT_EQ(career.accessibleName(), QStringLiteral("A celebration"));
}

class CelebrationSheetTest : public test::StoreTest
{
};

TEST_F(CelebrationSheetTest, PicturesByKindAndScreenshots)
{
    Store &store = startOnSample();
    Settings settings = store.settings();
    settings.pet.kind = QStringLiteral("cat");
    settings.pet.cat = CatState();
    // With a fresh cat state, 5000 words make a grown cat, stage 3. The checks below rely on that
    // to tell the cat's own stage from the one a celebration names.
    settings.pet.xpBy[QStringLiteral("cat")] = 5000;
    store.setSettings(settings);
    for (const QString kind : {QStringLiteral("stage"), QStringLiteral("cat"), QStringLiteral("human"),
                               QStringLiteral("baby"), QStringLiteral("book"), QStringLiteral("career"),
                               QStringLiteral("ach"), QStringLiteral("goal")}) {
        Celebration c = record(kind);
        if (kind == QLatin1String("stage"))
            c.stage = 1;
        CelebrationSheet sheet(c, &store);
        sheet.resize(480, 560);
        sheet.show();
        // The kinds fall into three groups: author scenes, badges, and the rest, which show the
        // companion. A badge must have neither of the two picture widgets.
        const bool scene = kind == QLatin1String("book") || kind == QLatin1String("career");
        const bool badge = kind == QLatin1String("ach") || kind == QLatin1String("goal");
        EXPECT_EQ(sheet.findChild<AuthorSceneView *>() != nullptr, scene) << kind.toStdString();
        auto *companion = sheet.findChild<CompanionView *>();
        EXPECT_EQ(companion != nullptr, !scene && !badge) << kind.toStdString();
        if (companion) {
            EXPECT_EQ(companion->width(), 180);
            // The picture follows the pet in the settings, so even the "human" and "baby" kinds
            // show the cat here. Only the "stage" kind replaces its stage, with the 1 set above.
            const PetLook look = companion->canvas()->look();
            EXPECT_EQ(look.kind, QStringLiteral("cat"));
            EXPECT_EQ(look.stage, kind == QLatin1String("stage") ? 1 : 3);
            if (kind != QLatin1String("stage"))
                EXPECT_EQ(look.mood, QStringLiteral("happy"));
        }
        for (const QString look : {QStringLiteral("light"), QStringLiteral("dark")}) {
            ThemeContext::shared().setLook(look);
            QTest::qWait(kind == QLatin1String("stage") ? 120 : 10); // a little confetti in one of them
            test::saveScreenshot(&sheet, QStringLiteral("celebration_") + kind + "_" + look);
        }
    }
    ThemeContext::shared().setLook(QStringLiteral("light"));
}

QString geometryText(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3,%4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A card taller than the sheet scrolls inside it: a title on two lines keeps
// to its own row under the picture, and the wheel brings the button up.
TEST_F(CelebrationSheetTest, ATallCardScrollsInAShortSheet)
{
    Store &store = startOnSample();
    for (const QString kind : {QStringLiteral("cat"), QStringLiteral("book")}) {
        SCOPED_TRACE(kind.toStdString());
        Celebration c = record(kind);
        c.eyebrow = QStringLiteral("New trick");
        c.title = QStringLiteral("Your companion learned to sit very still beside the page");
        c.message = QStringLiteral("It watched every word you wrote today, purred at the long ones, "
                                   "and fell asleep on the keyboard twice before the chapter ended.");
        c.detail = QStringLiteral("Keep writing to see what it learns next: a trick comes every few thousand "
                                  "words, and the last ones take a whole novel.");
        CelebrationSheet sheet(c, &store);
        // Shorter than the card these long texts make, so the content has to scroll.
        sheet.resize(480, 420);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        auto *title = sheet.findChild<WrappedText *>(QStringLiteral("celebrationTitle"));
        ASSERT_TRUE(title);
        // Without a title of two lines or more the overlap check below would prove nothing, so the
        // test stops here if the font lets it fit on one.
        ASSERT_GE(title->heightForWidth(title->width()), 2 * QFontMetrics(title->font()).height()) << "the title wraps";
        QWidget *picture = title->parentWidget()->layout()->itemAt(1)->widget(); // under the label
        const QRect titleRect(title->mapTo(&sheet, QPoint()), title->size());
        const QRect pictureRect(picture->mapTo(&sheet, QPoint()), picture->size());
        EXPECT_FALSE(titleRect.intersects(pictureRect))
            << "title " << geometryText(titleRect).toStdString() << ", picture " << geometryText(pictureRect).toStdString();
        EXPECT_GE(title->height(), title->heightForWidth(title->width()));
        test::saveScreenshot(&sheet, QStringLiteral("celebration_tall_") + kind);

        auto *button = sheet.findChild<QWidget *>(QStringLiteral("celebrationButton"));
        ASSERT_TRUE(button);
        // Measured afresh on each call, because scrolling moves the button within the sheet.
        const auto buttonRect = [&] { return QRect(button->mapTo(&sheet, QPoint()), button->size()); };
        ASSERT_FALSE(sheet.rect().contains(buttonRect())) << "the card is taller than the sheet";
        // Climbs three parents from the title to reach the scroll area's viewport. Another
        // container around the card would break this walk.
        QWidget *viewport = title->parentWidget()->parentWidget()->parentWidget();
        // Stops as soon as the whole button is in view. The limit of ten turns makes a sheet that
        // doesn't scroll fail the check below instead of looping forever.
        for (int turn = 0; turn < 10 && !sheet.rect().contains(buttonRect()); ++turn) {
            const QPoint at = viewport->rect().center();
            // One notch of an ordinary wheel: Qt counts in eighths of a degree, so 120 is 15
            // degrees, and a negative value scrolls down.
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        EXPECT_TRUE(sheet.rect().contains(buttonRect())) << geometryText(buttonRect()).toStdString();
    }
}

// The sheet opens at its ideal width, 480, and never under 420 either way.
TEST_F(CelebrationSheetTest, OpensAtItsIdealWidth)
{
    Store &store = startOnSample();
    CelebrationSheet sheet(record(QStringLiteral("cat")), &store);
    EXPECT_EQ(sheet.sizeHint().width(), 480);
    EXPECT_GE(sheet.sizeHint().height(), 420);
    EXPECT_EQ(sheet.minimumSize(), QSize(420, 420));
}

} // namespace
} // namespace ink

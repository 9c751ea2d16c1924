/*
 * Checks the counter card, its odometer and the confetti in two ways: texts, percentages and
 * places are compared as plain values, while rolling wheels and kept drawings are watched on
 * widgets that are really shown. Two cards count as looking the same when their grabbed images are
 * equal pixel for pixel. The theme, reduced motion, the random source and the WriteController are
 * shared beyond a single test, so tests that change them set them back at the end.
 */
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/random_source.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"
#include "write/w_confetti.h"
#include "write/w_counter_card.h"
#include "write/w_dock_button.h"
#include "write/w_odometer.h"
#include "editor/write_controller.h"

namespace ink::test {
namespace {

TEST(WCounterCardText, ProgressPercentAndWordsToGo)
{
    struct Case {
        WMetric metric;
        qint64 percent;
        QString goal;
    };
    // 1493 of 1500 is 99.5 percent and rounds to 100 while 7 words remain, so whether the goal is
    // reached goes by the words and not by the percentage. 2000 of 1500 is held at 100. With a
    // goal of 0 the text says reached even at 0 words, though the percentage is then 0.
    const Case cases[] = {
        {{1493, 1500, {}, {}}, 100, QStringLiteral("7 to go")},
        {{750, 1500, {}, {}}, 50, QStringLiteral("750 to go")},
        {{0, 0, {}, {}}, 0, QStringLiteral("Goal reached!")},
        {{1, 0, {}, {}}, 100, QStringLiteral("Goal reached!")},
        {{2000, 1500, {}, {}}, 100, QStringLiteral("Goal reached!")},
        {{0, 12345, {}, {}}, 0, QStringLiteral("12,345 to go")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WCounterCard::percent(c.metric), c.percent) << c.metric.v << "/" << c.metric.goal;
        EXPECT_EQ(WCounterCard::goalText(c.metric), c.goal) << c.metric.v << "/" << c.metric.goal;
    }
    EXPECT_FALSE(WCounterCard::reached({1493, 1500, {}, {}}));
    EXPECT_EQ(WCounterCard::styleOf(QStringLiteral("bar")), QStringLiteral("odometer"));
    EXPECT_EQ(WCounterCard::styleOf(QString()), QStringLiteral("odometer"));
    EXPECT_EQ(WCounterCard::styleOf(QStringLiteral("ring")), QStringLiteral("ring"));
    // The pace is written without a thousands comma and only when asked for; a second number of 0
    // is left out.
    EXPECT_EQ(WCounterCard::metaTexts(true, 1234, 0), QStringList{QStringLiteral("1234 wpm")});
    EXPECT_EQ(WCounterCard::metaTexts(false, 1234, 1), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(WCounterCard::metaTexts(false, 5, 0).isEmpty());
}

TEST(WOdometerText, FiveCharactersBelowTenThousand)
{
    // Values are padded to four digits with a comma, so 7 gives "0,007"; from 10,000 on the text
    // grows longer.
    const std::pair<qint64, const char *> cases[] = {{0, "0,000"},      {7, "0,007"},           {42, "0,042"},
                                                     {999, "0,999"},    {1000, "1,000"},        {10000, "10,000"},
                                                     {1234567, "1,234,567"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(WOdometer::text(value), QString::fromLatin1(text)) << value;
}

TEST(WOdometerWheels, OnlyChangedWheelsRoll)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    WOdometer odometer;
    odometer.setValue(1234);
    odometer.show();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(odometer.isRolling(i)) << i; // the first value stands in place
    odometer.setValue(1239);
    // Wheels are counted from the left and the comma takes a place, written as -1, so the last
    // digit of "1,239" is wheel 4.
    EXPECT_EQ(odometer.digits(), (QList<int>{1, -1, 2, 3, 9}));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(odometer.isRolling(i)) << i;
    EXPECT_TRUE(odometer.isRolling(4));
    EXPECT_NEAR(odometer.turnOf(4), 4, 0.01); // it rolls up from 4

    // With reduced motion nothing rolls.
    SystemAppearance::shared().setReduceMotionForTesting(true);
    odometer.setValue(1240);
    EXPECT_FALSE(odometer.isRolling(3));
    EXPECT_FALSE(odometer.isRolling(4));
    SystemAppearance::shared().setReduceMotionForTesting(false);

    // "9,999" and "10,000" are compared place by place from the left, so the comma at 1 meets a
    // digit and the digit at 2 meets the comma. Only places that hold a digit both before and
    // after can roll.
    odometer.setValue(9999);
    odometer.setValue(10000);
    EXPECT_EQ(odometer.digits(), (QList<int>{1, 0, -1, 0, 0, 0}));
    EXPECT_TRUE(odometer.isRolling(0));  // 9 down to 1
    EXPECT_FALSE(odometer.isRolling(1)); // comma turned digit: replaced
    EXPECT_EQ(odometer.turnOf(1), 0);
    EXPECT_FALSE(odometer.isRolling(2)); // digit turned comma
    EXPECT_TRUE(odometer.isRolling(3));
    EXPECT_FALSE(odometer.isRolling(5)); // a new wheel comes in still
    SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
}

// A wheel rolls to its digit over a second and slows to a crawl on the way:
// it is painted again where it moved by a pixel, not at every frame.
TEST(WOdometerWheels, ARollingWheelIsPaintedAgainOnlyWhereItMovedAPixel)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    // A failed ASSERT leaves the test at once; the guard puts the setting back on that way out
    // too.
    const auto restore = qScopeGuard([] { SystemAppearance::shared().setReduceMotionForTesting(std::nullopt); });
    // Small, the wheel moves by less than a pixel at most frames.
    constexpr qreal scale = 0.3;
    WOdometer odometer;
    odometer.setScale(scale);
    odometer.setValue(1234);
    odometer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&odometer));
    // Lets the first paints pass before the filter is installed, so that it records only those of
    // the roll.
    QCoreApplication::processEvents();

    struct Paints : QObject
    {
        WOdometer *odometer = nullptr;
        QList<long> pixels; // where the wheel stood from its digit at each paint
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                // Turns the distance from the digit 5 into device pixels, the finest step a paint
                // can show. With 10 pixels to a digit, a wheel at 4.6 would stand at -4.
                const qreal perDigit = WOdometer::rowHeight * scale * odometer->devicePixelRatioF();
                pixels.append(std::lround((odometer->turnOf(4) - 5) * perDigit));
            }
            return false;
        }
    } paints;
    paints.odometer = &odometer;
    odometer.installEventFilter(&paints);
    odometer.setValue(1235);
    ASSERT_TRUE(odometer.isRolling(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !odometer.isRolling(4); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(odometer.turnOf(4), 5);
    ASSERT_FALSE(paints.pixels.isEmpty());
    EXPECT_EQ(paints.pixels.last(), 0) << "the wheel is drawn at rest at its digit";
    QStringList where;
    int again = 0;
    for (qsizetype i = 0; i < paints.pixels.size(); ++i) {
        where << QString::number(paints.pixels[i]);
        // Adds one for each paint at the same pixel as the one before: -3, -2, -2, 0 gives 1.
        again += i > 0 && paints.pixels[i] == paints.pixels[i - 1];
    }
    EXPECT_EQ(again, 0) << "painted where it stood: " << qPrintable(where.join(QLatin1Char(' ')));
}

TEST(WConfettiPieces, DrawnOnceAndTimedFromTheStart)
{
    // Every draw gives 0.5 while the pieces are made. Resetting the source before they are read
    // does not change them, as they are already drawn. The empty list of colours falls back to
    // red.
    RandomSource::setForTesting([] { return 0.5; });
    WConfetti empty(QDateTime::fromMSecsSinceEpoch(0), {});
    RandomSource::setForTesting({});
    ASSERT_EQ(empty.pieces().size(), WConfetti::count);
    for (const WConfetti::Piece &piece : empty.pieces())
        EXPECT_EQ(piece.color, QColor(Qt::red));
    const WConfetti::Piece &piece = empty.pieces().first();
    EXPECT_DOUBLE_EQ(piece.delay, 0.3);
    EXPECT_DOUBLE_EQ(piece.speed, 0.55);

    // The second number is the delay and the third the speed: 0.1 seconds after the delay, y is
    // 600 * 0.1 * 0.5 - 20 = 10. At the delay itself there is no place yet.
    WConfetti::Piece slow{0.5, 0.2, 0.5, 0, 0, Qt::red, 6, 10};
    const QSizeF page(800, 600);
    EXPECT_FALSE(WConfetti::placeAt(slow, 0.2, page));
    ASSERT_TRUE(WConfetti::placeAt(slow, 0.3, page));
    EXPECT_NEAR(WConfetti::placeAt(slow, 0.3, page)->centre.y(), 600 * 0.1 * 0.5 - 20, 1e-9);
    EXPECT_EQ(WConfetti::placeAt(slow, 1.0, page)->angle, 0); // no spin, no turn
    // The piece is at 600 * 2.13 * 0.5 - 20 = 619 here and would be at 622 in the next check, so
    // it is dropped about 20 below the page.
    EXPECT_TRUE(WConfetti::placeAt(slow, 0.2 + 2.13, page));
    EXPECT_FALSE(WConfetti::placeAt(slow, 0.2 + 2.14, page));
}

TEST(WCounterCardLooks, ScreenshotsOfEverySkinAndStyle)
{
    for (const LookCase &look : bothLooks) {
        // The theme comes first because the skins below are made from ThemeContext::current().
        ThemeContext::shared().setTheme(look.look == std::string("dark") ? Theme::darkBase() : Theme::light());
        std::unique_ptr<QWidget> sheet(backdrop());
        auto *grid = new QHBoxLayout(sheet.get());
        grid->setContentsMargins(30, 30, 30, 30);
        grid->setSpacing(30);
        int i = 0;
        for (const char *skin : {"glass", "solid", "dark", "paper", "neon", "clear"}) {
            auto *column = new QVBoxLayout;
            column->setSpacing(30);
            for (const char *style : {"odometer", "ring", "minimal"}) {
                auto *holder = new QWidget;
                auto *card = new WCounterCard(holder);
                CounterSettings c;
                c.skin = QString::fromLatin1(skin);
                c.style = QString::fromLatin1(style);
                // With three styles to a column, the alternation flips from one skin to the next,
                // so each style appears both below its goal and at it.
                const WMetric metric{i % 2 ? 1500 : 1234, 1500, QStringLiteral("Today"), {}};
                card->set(metric, c, WSkin::of(c.skin, ThemeContext::current()), 23, 4);
                card->move(4, 4);
                holder->setFixedSize(card->sizeHint() + QSize(8, 8));
                column->addWidget(holder);
                ++i;
            }
            column->addStretch(1);
            grid->addLayout(column);
        }
        sheet->show();
        saveScreenshot(sheet.get(), QStringLiteral("counter_skins_%1").arg(QLatin1String(look.name)));
    }
    ThemeContext::shared().setTheme(Theme::light());
}

// While the count springs, the card draws again only its bar or ring, the
// texts that follow the count and the wheels that roll: once they stand still
// it shows what a card drawn whole at that count shows, to the pixel, in each
// style and in skins of other corners, lines and fonts.
TEST(WCounterCardLooks, ASprungCardLooksLikeOneDrawnWhole)
{
    SystemAppearance::shared().setReduceMotionForTesting(false);
    const WMetric before{120, 1500, QStringLiteral("Today"), {}};
    const WMetric after{487, 1500, QStringLiteral("Today"), {}};
    const std::pair<const char *, const char *> looks[] = {
        {"odometer", "glass"}, {"ring", "glass"}, {"minimal", "glass"},
        {"odometer", "clear"}, {"ring", "neon"},  {"minimal", "paper"},
    };
    for (const auto &[style, skinName] : looks) {
        CounterSettings c;
        c.style = QString::fromLatin1(style);
        c.skin = QString::fromLatin1(skinName);
        const WSkin skin = WSkin::of(c.skin, ThemeContext::current());
        // The holder owns the card, so both are returned: the card lives only as long as its
        // holder.
        const auto shown = [&](const WMetric &metric, qint64 wpm) {
            auto holder = std::make_unique<QWidget>();
            auto *card = new WCounterCard(holder.get());
            card->set(metric, c, skin, wpm, 4);
            holder->resize(card->sizeHint());
            holder->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(holder.get()));
            return std::pair{std::move(holder), card};
        };
        auto [sprungHolder, sprung] = shown(before, 23);
        sprung->set(after, c, skin, 31, 4);
        // From "0,120" to "0,487" wheel 2 goes from 1 to 4, which shows that the card is really in
        // motion. The other styles are let through, as this check is about the odometer.
        EXPECT_TRUE(sprung->odometer()->isRolling(2) || QLatin1String(style) != QLatin1String("odometer"));
        // Painted frame by frame as the springs move, as the page beneath
        // the dock repaints it.
        QElapsedTimer watched;
        watched.start();
        QImage last;
        // Grabbing about every 15 milliseconds for three seconds paints the card at many stages of
        // the springs, so a part that was not drawn again on the way would differ at the end.
        while (watched.elapsed() < 3000) {
            last = sprung->grab().toImage();
            QTest::qWait(15);
        }
        last = sprung->grab().toImage();
        auto [wholeHolder, whole] = shown(after, 31);
        EXPECT_TRUE(last == whole->grab().toImage()) << style << " " << skinName;
    }
    SystemAppearance::shared().setReduceMotionForTesting(std::nullopt);
}

// A card kept on screen while the look changes beneath it, with nothing else
// changed, shows what a card drawn afresh in that look shows: its kept
// drawing follows the look's colours, not only the count and the skin.
TEST(WCounterCardLooks, ACardShownAcrossAChangeOfLookDrawsInTheNewOne)
{
    ThemeContext::shared().setTheme(Theme::light());
    CounterSettings c;
    c.style = QStringLiteral("ring");
    // The skin is made once in the light look and used for both cards, so the new look reaches
    // them through the theme alone.
    const WSkin skin = WSkin::of(c.skin, ThemeContext::current());
    const WMetric metric{700, 1500, QStringLiteral("Today"), {}};
    const auto shown = [&] {
        auto holder = std::make_unique<QWidget>();
        auto *card = new WCounterCard(holder.get());
        card->set(metric, c, skin, 23, 4);
        holder->resize(card->sizeHint());
        holder->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(holder.get()));
        return std::pair{std::move(holder), card};
    };
    auto [keptHolder, kept] = shown();
    const QImage before = kept->grab().toImage();
    ThemeContext::shared().setTheme(Theme::darkBase());
    const QImage after = kept->grab().toImage();
    auto [freshHolder, fresh] = shown();
    // Without this, the comparison with the fresh card would also pass if the theme changed
    // nothing in the picture.
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(after == fresh->grab().toImage());
    ThemeContext::shared().setTheme(Theme::light());
    EXPECT_TRUE(kept->grab().toImage() == before);
}

TEST(WCounterCardGear, AsksForTheSheet)
{
    WriteController::shared().setShowCounterSettings(false);
    QWidget holder;
    // Made after its holder, the card is destroyed first and leaves it; otherwise the holder would
    // delete an object on the stack.
    WCounterCard card(&holder);
    card.gear()->click();
    EXPECT_TRUE(WriteController::shared().showCounterSettings());
    WriteController::shared().setShowCounterSettings(false);
    EXPECT_EQ(card.toolTip(), QStringLiteral("Drag to move"));
    EXPECT_GE(card.cardSize().width(), WCounterCard::minWidth);
}

} // namespace
} // namespace ink::test

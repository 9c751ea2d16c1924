/*
 * Checks the text keys that name calendar days, in both directions. The answers depend on the
 * local time zone, so each test first sets one through LocalZone.
 */
#include "model/day_key.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "support/local_zone.h"

using namespace ink;

using test::LocalZone;

TEST(DayKey, KeysFollowTheLocalCalendar)
{
    // POSIX zone texts count west as positive, so XST-5 is five hours ahead of UTC and YST8 eight
    // hours behind.
    LocalZone zone("XST-5");
    const QDateTime midnight(QDate(2025, 3, 8), QTime(0, 0));
    EXPECT_EQ(DayKey::key(midnight.addSecs(-1)), "2025-03-07");
    EXPECT_EQ(DayKey::key(midnight.addSecs(1)), "2025-03-08");
    EXPECT_EQ(DayKey::key(QDate(999, 1, 2)), "0999-01-02");
    EXPECT_EQ(DayKey::key(QDate(12345, 11, 30)), "12345-11-30");

    const QDateTime instant = QDateTime::fromSecsSinceEpoch(1741395600, QTimeZone::utc()); // 2025-03-08 01:00 UTC
    // Must be taken before the second zone is set. 01:00 UTC is 06:00 on the 8th here, but 17:00
    // on the 7th in the west.
    const QString east = DayKey::key(instant);
    LocalZone west("YST8");
    EXPECT_EQ(east, "2025-03-08");
    EXPECT_EQ(DayKey::key(instant), "2025-03-07");
}

TEST(DayKey, DateReadsKeysLeniently)
{
    LocalZone zone("XST-5");
    const QDateTime march7 = QDate(2025, 3, 7).startOfDay();
    // Days and months past the end roll over: 35 February 2025 is 28 + 7, so 7 March, and month 15
    // of 2024 is March 2025.
    const struct
    {
        QString text;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"2025-03-07", march7},
        {"2025-3-7", march7},
        {"2025--03-07", march7},
        {"2025-x-03-07", march7},
        {"-2025-03-07-", march7},
        {"2025-02-35", march7},
        {"2024-15-07", march7},
        {"2025-03", std::nullopt},
        {"2025-03-07-01", std::nullopt},
        {"", std::nullopt},
        {"2025-03-07T10", std::nullopt},
        {"2025-03- 7", std::nullopt},
        {"99999999999999999999-1-1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DayKey::date(c.text), c.expected) << c.text.toStdString();
}

TEST(DayKey, KeyOfDateGivesTheKeyBack)
{
    for (const char *tz : {"XST-5", "YST8", "UTC0", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        LocalZone zone(tz);
        // A leap year, and in the CET zone it includes both clock changes.
        for (QDate d(2024, 1, 1); d < QDate(2025, 1, 1); d = d.addDays(1)) {
            const QString key = DayKey::key(d);
            const std::optional<QDateTime> start = DayKey::date(key);
            ASSERT_TRUE(start) << key.toStdString();
            EXPECT_EQ(DayKey::key(*start), key) << tz;
        }
    }
}

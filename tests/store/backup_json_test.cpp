#include "store/backup_json.h"

#include <gtest/gtest.h>

namespace ink::test {
namespace {

TEST(BackupJSON, EncodesTheLibraryTheSameWayEveryTime)
{
    Library library;
    library.savedAt = 1700000000000;
    Project novel;
    novel.id = QStringLiteral("p1");
    novel.title = QStringLiteral("Line\nbreak/slash");
    novel.log.insert(QStringLiteral("2025-03-02"), 5);
    novel.log.insert(QStringLiteral("2025-03-01"), 7);
    library.projects.append(novel);
    library.extra.insert(QStringLiteral("Zeta"), JSONValue(JSONValue::Object{}));
    library.extra.insert(QStringLiteral("alpha"), JSONValue(2.5));

    const QByteArray bytes = BackupJSON::encode(library);
    EXPECT_TRUE(bytes.startsWith("{\n \"Zeta\": {},\n \"alpha\": 2.5,\n \"projects\": [\n  {\n")) << bytes.left(80).data();
    EXPECT_TRUE(bytes.contains("\n \"savedAt\": 1700000000000,\n"));
    EXPECT_TRUE(bytes.contains("\"Line\\nbreak/slash\""));
    EXPECT_TRUE(bytes.contains("\"2025-03-01\": 7,\n    \"2025-03-02\": 5\n"));
    EXPECT_TRUE(bytes.endsWith("\n}"));

    Library same = library;
    same.projects[0].log.clear();
    same.projects[0].log.insert(QStringLiteral("2025-03-02"), 5);
    same.projects[0].log.insert(QStringLiteral("2025-03-01"), 7);
    EXPECT_EQ(BackupJSON::encode(same), bytes);
    EXPECT_EQ(Library::parse(bytes), library) << "a backup reads back as the library";
}

QStringList titlesOf(const std::optional<QList<Project>> &novels)
{
    QStringList titles;
    for (const Project &p : novels.value_or(QList<Project>()))
        titles << p.title;
    return titles;
}

TEST(BackupJSON, RefusesWhatIsNoBackup)
{
    const Library library;
    for (const QByteArray bytes : {QByteArray("not json"), QByteArray("[]"), QByteArray("{\"title\":\"x\"}"),
                                   QByteArray("{\"projects\":\"text\"}"), QByteArray("5")})
        EXPECT_EQ(BackupJSON::novelsToRestore(bytes, library), std::nullopt) << bytes.data();
}

TEST(BackupJSON, RestoresNovelsGivingTakenIdsNewOnes)
{
    Library library;
    Project a;
    a.id = QStringLiteral("a");
    a.title = QStringLiteral("Alpha");
    Project b;
    b.id = QStringLiteral("b");
    b.title = QStringLiteral("Beta");
    library.projects = {a, b};

    const auto again = BackupJSON::novelsToRestore(BackupJSON::encode(library), library);
    EXPECT_EQ(titlesOf(again), QStringList({"Alpha (restored)", "Beta (restored)"}));
    ASSERT_EQ(again->size(), 2);
    EXPECT_NE(again->at(0).id, "a");
    EXPECT_NE(again->at(0).id, again->at(1).id);

    const QByteArray twice = R"({"projects": [{"id": "c", "title": "Gamma", "chapters": []}, 5,
                                 {"id": "c", "title": "Gamma", "chapters": []}]})";
    const auto two = BackupJSON::novelsToRestore(twice, library);
    EXPECT_EQ(titlesOf(two), QStringList({"Gamma", "Gamma (restored)"}));
    EXPECT_EQ(two->at(0).id, "c");

    const QByteArray one = R"({"id": "a", "title": "Alpha", "chapters": [], "projects": "text"})";
    EXPECT_EQ(titlesOf(BackupJSON::novelsToRestore(one, library)), QStringList{"Alpha (restored)"});

    const auto none = BackupJSON::novelsToRestore(R"({"projects": []})", library);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

} // namespace
} // namespace ink::test

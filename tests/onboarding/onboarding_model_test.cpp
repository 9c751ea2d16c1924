/*
 * Exercises OnboardingModel alone, without a view or a store: what it restores from its single
 * QSettings record and writes back, how it picks a path from a library, how it steps through the
 * pages, and how it works out names and dates. Saving is checked by reading the raw record or by
 * building a second model over the same settings. SetUp has to redirect and empty the settings
 * first, because a model that is no preview reads the record as it is built.
 */
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

#include "model/library.h"
#include "onboarding/onboarding_model.h"

namespace ink {
namespace {

using Page = OnboardingModel::Page;

// Every test keeps its machine settings in a folder of its own.
class OnboardingAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a folder, neither the redirect nor the clear() below runs, and googletest skips
        // the test body after a fatal failure in SetUp. The user's own settings are therefore not
        // emptied by mistake.
        ASSERT_TRUE(dir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings().clear();
    }
    // Takes any QVariant rather than a map, so that a test can also store a record of the wrong
    // type.
    static void store(const QVariant &answers) { QSettings().setValue(OnboardingModel::settingsKey(), answers); }
    static QVariantMap stored() { return QSettings().value(OnboardingModel::settingsKey()).toMap(); }
    // Asks for the key itself, because stored() gives an empty map both for no record and for one
    // that is not a map.
    static bool anyRecord() { return QSettings().contains(OnboardingModel::settingsKey()); }

    QTemporaryDir dir_;
};

// Makes one project for each flag, where nullopt leaves the flag absent, which is not the same as
// false. The companion and the typewriter differ from the model's defaults, "monster" and
// "royalqdl", so that a test can tell whether they were adopted.
Library libraryOf(std::initializer_list<std::optional<bool>> exampleFlags)
{
    Library library;
    for (const std::optional<bool> &flag : exampleFlags) {
        Project project;
        project.example = flag;
        library.projects.append(project);
    }
    library.settings.pet.kind = QStringLiteral("cat");
    library.settings.kr.model = QStringLiteral("olympia");
    library.settings.kr.machine = QStringLiteral("mint");
    return library;
}

TEST_F(OnboardingAnswers, RestoresEachAnswerStrictlyByType)
{
    // QVariant could turn the text "750" and the double 3.0 into whole numbers by itself, so the
    // defaults 500 and 5 expected below show that the stored type is checked first. The unsigned
    // 480 does count as an integer. Each answer is judged on its own, and a bad one does not spoil
    // the others.
    store(QVariantMap{
        {"page", "goals"},
        {"path", "new"},
        {"done", false},
        {"genres", QStringList{"Cozy", "Fantasy"}},
        {"stage", "drafting"},
        {"dailyGoal", "750"}, // text: the default
        {"targetWords", 120000},
        {"daysPerWeek", 3.0}, // a double is no integer
        {"petKind", "plant"},
        {"petNames", QVariantMap{{"plant", "Ivy"}}},
        {"model", "olympia"},
        {"reminderOn", false},
        {"reminderMinutes", qulonglong(480)},
        {"novelTitle", "Moss"},
        {"template", "three"},
        {"firstLine", "It rained."},
        {"novelId", "p9"},
        {"unknown", "ignored"},
    });
    // The path passed in differs from the stored "new" on purpose: the record has to win.
    const OnboardingModel model(false, QStringLiteral("returning"));
    EXPECT_EQ(model.page(), Page::goals);
    EXPECT_EQ(model.path(), "new");
    EXPECT_FALSE(model.done());
    EXPECT_EQ(model.genres(), QStringList({"Cozy", "Fantasy"}));
    EXPECT_EQ(model.stage(), "drafting");
    EXPECT_EQ(model.dailyGoal(), 500);
    EXPECT_EQ(model.targetWords(), 120000);
    EXPECT_EQ(model.daysPerWeek(), 5);
    EXPECT_EQ(model.petName("plant"), "Ivy");
    EXPECT_EQ(model.model(), "olympia");
    EXPECT_EQ(model.reminderOn(), std::optional<bool>(false));
    EXPECT_EQ(model.reminderMinutes(), 480);
    EXPECT_EQ(model.novelTitle(), "Moss");
    EXPECT_EQ(model.templateId(), "three");
    EXPECT_EQ(model.firstLine(), "It rained.");
    EXPECT_EQ(model.novelId(), std::optional<QString>("p9"));
    EXPECT_EQ(model.index(), 4);
    EXPECT_EQ(stored().value("dailyGoal").typeId(), QMetaType::QString) << "restoring writes nothing back";
    EXPECT_TRUE(stored().contains("unknown"));
}

TEST_F(OnboardingAnswers, DamagedRecordsFallBackToTheDefaults)
{
    const struct {
        const char *name;
        QVariant record;
        Page page;
        bool done;
        QString path;
    } cases[] = {
        {"no record", QVariant(), Page::welcome, false, ""},
        {"a page that no longer exists", QVariantMap{{"page", "survey"}, {"path", "new"}}, Page::welcome, false,
         "new"},
        {"done of another type", QVariantMap{{"done", "yes"}, {"path", 3}}, Page::welcome, false, ""},
        {"finished", QVariantMap{{"done", true}, {"path", "new"}, {"page", "ready"}}, Page::ready, true, "new"},
        {"not a dictionary", QVariant(QStringList{"done"}), Page::welcome, false, ""},
        {"genres with a number", QVariantMap{{"genres", QVariantList{"Cozy", 4}}}, Page::welcome, false, ""},
    };
    for (const auto &c : cases) {
        QSettings().clear();
        // An invalid variant means that no record is written at all, not that an empty one is.
        if (c.record.isValid())
            store(c.record);
        const OnboardingModel model(false, QStringLiteral("new"));
        EXPECT_EQ(model.page(), c.page) << c.name;
        EXPECT_EQ(model.done(), c.done) << c.name;
        // The "new" passed to the constructor never shows by itself: without a usable stored path,
        // a model that is no preview has an empty one.
        EXPECT_EQ(model.path(), c.path) << c.name;
        // One item of the wrong type discards the whole list, so even the proper "Cozy" beside the
        // number is gone.
        EXPECT_TRUE(model.genres().isEmpty()) << c.name;
        EXPECT_EQ(model.dailyGoal(), 500) << c.name;
    }
    QSettings().clear();
    const OnboardingModel fresh(false, QStringLiteral("new"));
    EXPECT_FALSE(anyRecord()) << "nothing is written until the first change";
}

TEST_F(OnboardingAnswers, EveryChangeSavesAndOnlyRealChangesAreTold)
{
    OnboardingModel model(false, QString());
    QSignalSpy changes(&model, &OnboardingModel::changed);
    model.setDailyGoal(500);
    EXPECT_EQ(changes.count(), 0) << "the same value tells no one";
    EXPECT_EQ(stored().value("dailyGoal").toLongLong(), 500) << "but still saves";
    EXPECT_EQ(stored().size(), 15) << "the two optional answers are absent while unset";

    // Going from unset to false is a real change: it is told, and it adds a key.
    model.setReminderOn(false);
    model.setNovelId(QStringLiteral("p1"));
    model.setPetNameFor(QStringLiteral("cat"), QStringLiteral("Tom"));
    EXPECT_EQ(changes.count(), 3);
    // The 15 keys from before, plus reminderOn and novelId. petNames was already among the 15, so
    // naming the cat adds none.
    EXPECT_EQ(stored().size(), 17);
    EXPECT_EQ(stored().value("reminderOn").typeId(), QMetaType::Bool);
    EXPECT_EQ(stored().value("petNames").toMap().value("cat").toString(), "Tom");

    model.setNovelId(std::nullopt);
    EXPECT_FALSE(stored().contains("novelId")) << "a field gone back to none leaves no key";
    // The slide shown in the tour is not part of the record, so it is not there for the next model
    // to restore.
    model.setTourSlide(2);
    EXPECT_FALSE(stored().contains("tourSlide"));

    // Quitting on the goals page reopens it.
    model.setPage(Page::goals);
    EXPECT_EQ(OnboardingModel(false, QString()).page(), Page::goals);
}

TEST_F(OnboardingAnswers, APreviewNeitherReadsNorWrites)
{
    // Done, path and page all differ from what the preview starts with, so reading any of them
    // would show.
    store(QVariantMap{{"done", true}, {"path", "returning"}, {"page", "goals"}});
    OnboardingModel preview(true, QStringLiteral("new"));
    EXPECT_FALSE(preview.done());
    EXPECT_EQ(preview.path(), "new");
    EXPECT_EQ(preview.page(), Page::welcome);
    preview.setDailyGoal(1500);
    preview.next();
    // A novel without the example flag would make a real model choose "returning" and save it.
    // Comparing the whole map afterwards also catches an added key.
    preview.decidePath(libraryOf({std::nullopt}));
    EXPECT_EQ(stored(), QVariantMap({{"done", true}, {"path", "returning"}, {"page", "goals"}}));
    EXPECT_TRUE(OnboardingModel(true, QStringLiteral("returning")).done()) << "a path without pages";
}

TEST_F(OnboardingAnswers, OnlyExampleNovelsMakeANewWriter)
{
    const struct {
        const char *name;
        Library library;
        QString path;
        bool done;
        qint64 goal;
    } cases[] = {
        {"no novels", libraryOf({}), "new", false, 500},
        {"the example alone", libraryOf({true}), "new", false, 500},
        {"an own novel, flag absent", libraryOf({true, std::nullopt}), "returning", true, 500},
        {"an own novel, flag false", libraryOf({false}), "returning", true, 500},
    };
    for (const auto &c : cases) {
        QSettings().clear();
        OnboardingModel model(false, QString());
        model.decidePath(c.library);
        EXPECT_EQ(model.path(), c.path) << c.name;
        EXPECT_EQ(model.done(), c.done) << c.name;
        // Only the new path takes the companion kind and typewriter model over from the library. A
        // returning writer is done at once, and the model keeps its defaults.
        EXPECT_EQ(model.petKind(), c.done ? "monster" : "cat") << c.name << ": the companion kind is adopted";
        EXPECT_EQ(model.model(), c.done ? "royalqdl" : "olympia") << c.name << ": the model, not the finish";
        EXPECT_EQ(model.dailyGoal(), c.goal) << c.name << ": 1000 is not adopted";
        EXPECT_EQ(OnboardingModel(false, QString()).path(), c.path) << c.name << ": saved at once";
    }

    QSettings().clear();
    Library ambitious = libraryOf({true});
    // The 1000 in the libraries above left the model's own 500 in place, while 1200 is taken over.
    ambitious.settings.dailyGoal = 1200;
    OnboardingModel model(false, QString());
    model.decidePath(ambitious);
    EXPECT_EQ(model.dailyGoal(), 1200);
    model.decidePath(libraryOf({false}));
    EXPECT_EQ(model.path(), "new") << "a path once chosen stays";

    // The record and the library disagree: no novels would mean "new", but the stored path is
    // kept, and decidePath makes up for the missing finish.
    store(QVariantMap{{"path", "returning"}, {"done", false}});
    OnboardingModel restored(false, QString());
    restored.decidePath(libraryOf({}));
    EXPECT_TRUE(restored.done()) << "a restored returning path finishes";
}

TEST_F(OnboardingAnswers, StepsThroughTheTenPagesAndFinishesOnTheLast)
{
    OnboardingModel model(false, QString());
    QSignalSpy finished(&model, &OnboardingModel::doneChanged);
    model.back();
    EXPECT_EQ(model.page(), Page::welcome) << "no page before the welcome";
    // Nine steps lead from index 0 to index 9, the last page. Only the tenth next(), below,
    // finishes.
    for (int i = 1; i < 10; ++i) {
        model.next();
        EXPECT_EQ(model.index(), i);
    }
    EXPECT_EQ(model.page(), Page::ready);
    model.next();
    EXPECT_EQ(model.page(), Page::ready) << "the page stays";
    EXPECT_TRUE(model.done());
    EXPECT_EQ(finished.count(), 1);
    // Being done does not lock the pages; going back still works from the last one.
    model.back();
    EXPECT_EQ(model.page(), Page::novel);

    // The first model has saved its page and its finish, which the next one would otherwise
    // restore.
    QSettings().clear();
    OnboardingModel returning(false, QString());
    returning.setPath(QStringLiteral("returning"));
    EXPECT_EQ(returning.index(), 0);
    returning.next();
    EXPECT_TRUE(returning.done()) << "a path without pages finishes at once";
}

TEST_F(OnboardingAnswers, NamesFallBackToTheKindsDefault)
{
    OnboardingModel model(true, QStringLiteral("new"));
    // Blanks are trimmed only to see whether a name was typed. Two blanks count as nothing and
    // give the default, " Ivy " comes back with its blanks, and a line break counts as a name.
    model.setPetNames({{"cat", "  "}, {"plant", " Ivy "}, {"monster", "\n"}});
    EXPECT_EQ(model.petName("cat"), "Mittens");
    EXPECT_EQ(model.petName("plant"), " Ivy ") << "as typed";
    EXPECT_EQ(model.petName("monster"), "\n") << "line breaks are not trimmed";
    EXPECT_EQ(model.petName("author"), "Mirelo");
    EXPECT_EQ(model.petName("dragon"), "Inky");
    EXPECT_EQ(model.nameDefault("human"), "Rose") << "without a draft";
}

TEST_F(OnboardingAnswers, DaysToADraftNeverOverflowOrGoNegative)
{
    const qint64 most = std::numeric_limits<qint64>::max();
    // The results fit a rate of goal × days / 7 words per calendar day, raised to at least 1, with
    // the days rounded up. For 500 on 5 days that is about 357.1, and 80000 / 357.1 gives 224. A
    // goal or day count of 0, or a negative goal, gives the rate 1, so the days equal the target;
    // a negative target gives 0.
    const struct {
        qint64 goal, days, target, expected;
    } cases[] = {
        {500, 5, 80000, 224},
        {1000, 7, 90000, 90},
        {0, 5, 80000, 80000},
        {500, 0, 1234, 1234},
        {most, most, 80000, 1},
        {1, 1, most, most},
        {500, 5, -80000, 0},
        {-500, 5, 80000, 80000},
    };
    OnboardingModel model(true, QStringLiteral("new"));
    for (const auto &c : cases) {
        model.setDailyGoal(c.goal);
        model.setDaysPerWeek(c.days);
        model.setTargetWords(c.target);
        EXPECT_EQ(model.daysToDraft(), c.expected) << c.goal << " " << c.days << " " << c.target;
    }
    const QDateTime from(QDate(2026, 12, 14), QTime(9, 30));
    model.setTargetWords(80000);
    model.setDailyGoal(500);
    model.setDaysPerWeek(5);
    // The 224 days are 17 to the end of December, 181 to the end of June and 26 into July. The
    // time of day is kept.
    EXPECT_EQ(model.draftDate(from), QDateTime(QDate(2027, 7, 26), QTime(9, 30)));
    // At the lowest rate of one word a day this asks for the largest possible number of days, and
    // the starting date comes back unchanged.
    model.setTargetWords(most);
    model.setDailyGoal(1);
    EXPECT_EQ(model.draftDate(from), from) << "a day the calendar cannot reach";
}

} // namespace
} // namespace ink

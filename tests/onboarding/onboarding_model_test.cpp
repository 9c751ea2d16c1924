#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/library.h"
#include "onboarding/onboarding_model.h"

namespace ink {
namespace {

class OnboardingAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings().clear();
    }
    static void store(const QVariant &answers) { QSettings().setValue(OnboardingModel::settingsKey(), answers); }
    static QVariant stored() { return QSettings().value(OnboardingModel::settingsKey()); }

    QTemporaryDir dir_;
};

TEST_F(OnboardingAnswers, RestoresDoneOnlyFromATrueBoolean)
{
    const struct {
        const char *name;
        QVariant record;
        bool done;
        QString path;
    } cases[] = {
        {"no record", QVariant(), false, ""},
        {"done", QVariantMap{{"done", true}, {"path", "new"}}, true, "new"},
        {"not done", QVariantMap{{"done", false}, {"path", "returning"}}, false, "returning"},
        {"done of another type", QVariantMap{{"done", "yes"}, {"path", 3}}, false, ""},
        {"not a dictionary", QVariant(QStringList{"done"}), false, ""},
    };
    for (const auto &c : cases) {
        QSettings().clear();
        if (c.record.isValid())
            store(c.record);
        const OnboardingModel model(false, QStringLiteral("new"));
        EXPECT_EQ(model.done(), c.done) << c.name;
        EXPECT_EQ(model.path(), c.path) << c.name;
    }
    QSettings().clear();
    const OnboardingModel fresh(false, QStringLiteral("new"));
    EXPECT_FALSE(stored().isValid()) << "restoring writes nothing";
}

TEST_F(OnboardingAnswers, FinishingSavesAndTellsOnce)
{
    OnboardingModel model(false, QStringLiteral("ignored"));
    EXPECT_EQ(model.path(), "") << "outside a preview the path comes from the saved answers";
    QSignalSpy spy(&model, &OnboardingModel::doneChanged);
    model.next();
    model.setDone(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(stored().toMap().value("done").toBool());
    EXPECT_TRUE(OnboardingModel(false, QString()).done()) << "a later run starts past the onboarding";
}

TEST_F(OnboardingAnswers, APreviewNeitherReadsNorWrites)
{
    store(QVariantMap{{"done", true}, {"path", "returning"}});
    OnboardingModel preview(true, QStringLiteral("new"));
    EXPECT_FALSE(preview.done());
    EXPECT_EQ(preview.path(), "new");
    preview.next();
    EXPECT_EQ(stored().toMap().value("path").toString(), "returning");
}

TEST_F(OnboardingAnswers, ThePathFollowsTheWritersOwnNovels)
{
    Project example;
    example.example = true;
    Project own;
    Library library;
    library.projects = {example};
    OnboardingModel model(false, QString());
    model.decidePath(library);
    EXPECT_EQ(model.path(), "new") << "the example novel is not the writer's";

    library.projects.append(own);
    model.decidePath(library);
    EXPECT_EQ(model.path(), "new") << "a path once chosen stays";

    QSettings().clear();
    OnboardingModel returning(false, QString());
    returning.decidePath(library);
    EXPECT_EQ(returning.path(), "returning");
    EXPECT_EQ(OnboardingModel(false, QString()).path(), "returning") << "saved at once";
}

} // namespace
} // namespace ink

/*
 * Checks how the answers held by an OnboardingModel are written into a Store: the daily goal, the
 * companion, the typewriter and the first novel, each through its own apply call. A test builds a
 * model, sets answers on it, applies them and reads the result back from the store's settings or
 * library. Models built as a preview go through the same calls to show that the store stays as it
 * was. The fixture has to redirect QSettings before a model exists, because a model that is no
 * preview restores and saves its answers there.
 */
#include <QSettings>
#include <gtest/gtest.h>

#include "companion/companion.h"
#include "model/text_helpers.h"
#include "onboarding/onboarding_model.h"
#include "store/store_fixture.h"
#include "typewriter/kr_model.h"

namespace ink::test {
namespace {

// The answers carried into a library of a temporary folder.
class OnboardingApply : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // setPath reaches only QSettings objects made after it, so it has to run before the
        // clear() below and before a test builds its first model.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(QStringLiteral("settings")));
        QSettings().clear();
        // The preparer is shared by all models and this lambda holds a pointer to the fixture, so
        // it must not stay in place once the test is over.
        OnboardingModel::setSoundPreparer([this](const QString &profile) { prepared_.append(profile); });
        start();
    }
    void TearDown() override
    {
        // An empty preparer replaces the one from SetUp, which would otherwise point to a fixture
        // that is gone.
        OnboardingModel::setSoundPreparer({});
        StoreTest::TearDown();
    }
    Store &store() { return *m_store; }
    // Searches the library afresh on each call, because a reference into the project list need not
    // survive a change to the library. An unknown id records a failure and returns a static empty
    // project, so the caller still gets a valid reference.
    const Project &novel(const QString &id)
    {
        for (const Project &p : store().library().projects)
            if (p.id == id)
                return p;
        ADD_FAILURE() << "no novel " << id.toStdString();
        static const Project none;
        return none;
    }
    qsizetype ownNovels() const
    {
        const auto &projects = m_store->library().projects;
        return std::count_if(projects.begin(), projects.end(), [](const Project &p) { return !p.example; });
    }
    // Every repeat ends in a space and the trim takes off the last one: words(2) is "word word".
    static QString words(int count) { return QStringLiteral("word ").repeated(count).trimmed(); }

    QStringList prepared_;
};

TEST_F(OnboardingApply, TheGoalReachesTheLibraryAtLeastFifty)
{
    const struct {
        bool preview;
        // The cases share one store and build on each other: 20 is raised to 50, 750 is stored as
        // it is, and the preview's 20 has to leave that 750 alone. Another order would need other
        // expected values.
        qint64 goal, stored;
    } cases[] = {{false, 20, 50}, {false, 750, 750}, {true, 20, 750}};
    for (const auto &c : cases) {
        OnboardingModel model(c.preview, QStringLiteral("new"));
        model.setDailyGoal(c.goal);
        model.applyGoal(store());
        EXPECT_EQ(store().settings().dailyGoal, c.stored) << c.goal << (c.preview ? " in a preview" : "");
    }
    EXPECT_TRUE(store().isDirty());
}

TEST_F(OnboardingApply, TheCompanionsNameGoesWhereItsKindKeepsIt)
{
    OnboardingModel model(false, QString());
    model.setPetKind(QStringLiteral("cat"));
    model.setPetNameFor(QStringLiteral("cat"), QStringLiteral("Bartholomew Fitzwilliam III"));
    const QString before = store().settings().pet.name;
    model.applyCompanion(store());
    const Pet &pet = store().settings().pet;
    EXPECT_EQ(pet.kind, "cat");
    ASSERT_TRUE(pet.cat);
    // The typed name has 27 characters. The first word, a space, the second word and another space
    // make 11 + 1 + 11 + 1 = 24, so the cut falls right after the second space, and the stored
    // name keeps that space.
    EXPECT_EQ(pet.cat->name, "Bartholomew Fitzwilliam ") << "cut to 24 characters";
    EXPECT_EQ(pet.name, before) << "the companion's own name stays";

    model.setPetKind(QStringLiteral("author"));
    model.applyCompanion(store());
    EXPECT_EQ(store().settings().pet.name, "Mirelo") << "nothing typed: the kind's default";
    EXPECT_TRUE(store().settings().pet.author);

    // Relies on the step above having left "author" in the store; a preview that wrote its answer
    // would turn it into "plant".
    OnboardingModel preview(true, QStringLiteral("new"));
    preview.setPetKind(QStringLiteral("plant"));
    preview.applyCompanion(store());
    EXPECT_EQ(store().settings().pet.kind, "author") << "a preview changes nothing";
}

TEST_F(OnboardingApply, TheDraftsLookAndPartnerChoiceCarryOver)
{
    OnboardingModel model(false, QString());
    model.ensureDraft(store());
    ASSERT_TRUE(model.draft() && model.draft()->human && model.draft()->cat && model.draft()->author);
    // A copy rather than a reference, so that the comparison has a value which the second
    // ensureDraft cannot change.
    const Pet first = *model.draft();
    model.ensureDraft(store());
    EXPECT_EQ(*model.draft(), first) << "the first draft stays";
    EXPECT_TRUE(model.draft()->human->partner) << "the draft human has a partner to show";

    // The page picks who the human falls for and syncs the partner.
    for (const QString sex : {QStringLiteral("boy"), QStringLiteral("girl")}) {
        // The draft is copied out, changed and handed back, after which the partner still has to
        // be brought in line by syncDraftPartner. Skin and hair are checked against the lists
        // Companion offers instead of fixed values.
        Pet draft = *model.draft();
        draft.human->partnerSex = sex;
        model.setDraft(draft);
        model.syncDraftPartner();
        const Person &partner = *model.draft()->human->partner;
        EXPECT_EQ(partner.sex, sex);
        EXPECT_TRUE(Companion::skins().contains(partner.skin)) << partner.skin.toStdString();
        EXPECT_TRUE(Companion::hairs().contains(partner.hair)) << partner.hair.toStdString();
    }

    model.setPetKind(QStringLiteral("human"));
    model.applyCompanion(store());
    const HumanState &human = *store().settings().pet.human;
    EXPECT_EQ(human.me.skin, model.draft()->human->me.skin);
    EXPECT_EQ(human.me.name, model.nameDefault(QStringLiteral("human")));
    // The loop above ended on "girl", so that is the sex the applied human has to carry.
    EXPECT_EQ(human.partnerSex, std::optional<QString>("girl")) << "no partner yet: the chosen sex is kept";
}

TEST_F(OnboardingApply, TheTypewriterIsStoredOutsideAPreviewAndItsSoundsPreparedAlways)
{
    OnboardingModel preview(true, QStringLiteral("new"));
    preview.setModel(QStringLiteral("no such machine"));
    const QString before = store().settings().kr.model;
    preview.applyTypewriter(store());
    EXPECT_EQ(store().settings().kr.model, before);
    // Applying asks for two profiles in a fixed order, the machine's and then the bell. The list
    // is not cleared during the test, so it has to be checked before the second model applies and
    // adds to it.
    ASSERT_EQ(prepared_.size(), 2);
    EXPECT_EQ(prepared_.at(0), KRModel::get(QStringLiteral("royalqdl")).soundProfile()) << "the fallback model";
    EXPECT_EQ(prepared_.at(1), "bell");

    OnboardingModel model(false, QString());
    model.setModel(QStringLiteral("royalqdl"));
    model.applyTypewriter(store());
    EXPECT_EQ(store().settings().kr.model, "royalqdl");
}

// One model takes the novel through making, renaming, a new first line, deletion and making anew.
// The steps depend on each other: the first apply leaves the novel's id in the model, and later
// applies update the novel with that id.
TEST_F(OnboardingApply, TheFirstNovelIsMadeOnceThenUpdated)
{
    OnboardingModel model(false, QString());
    model.setNovelTitle(QStringLiteral("   "));
    model.setTemplateId(QStringLiteral("blank"));
    // The outer blanks go before the line is stored. Four words are left, the number expected both
    // as the scene's count and as the session's starting point.
    model.setFirstLine(QStringLiteral("  It was dark then  "));
    model.setGenres({QStringLiteral("Cozy"), QStringLiteral("Fantasy")});
    model.setTargetWords(60000);
    model.applyNovel(store());

    const Project &made = store().library().projects.first();
    EXPECT_EQ(made.title, "Untitled Novel");
    EXPECT_EQ(made.genre, "Cozy");
    EXPECT_EQ(made.target, 60000);
    const Scene &first = made.chapters.first().scenes.first();
    EXPECT_EQ(first.text, "It was dark then");
    EXPECT_EQ(first.words, 4);
    EXPECT_EQ(first.status, "drafted");
    EXPECT_EQ(model.novelId(), std::optional<QString>(made.id));
    EXPECT_EQ(store().currentProject()->id, made.id);
    EXPECT_EQ(store().view(), AppView::desk);
    EXPECT_EQ(store().sessionStart().value(made.id), 4) << "the first line is not this session's writing";
    // Copied because `made` refers into the project list, which the calls below change.
    const QString id = made.id;

    model.setNovelTitle(QStringLiteral(" The Lamp "));
    model.applyNovel(store());
    EXPECT_EQ(novel(id).title, "The Lamp");
    EXPECT_EQ(ownNovels(), 1) << "renamed, not made again";

    // A first scene of 40 words still takes a new line; one of 41 is the writer's own.
    for (const int count : {41, 40}) {
        const QString sceneId = novel(id).chapters.first().scenes.first().id;
        store().editScene(sceneId, [&](Scene &scene) {
            // Text and count are set together so that they agree, whichever of the two decides if
            // the scene may still be replaced.
            scene.text = words(count);
            scene.words = count;
            // Differs from the "drafted" given when the novel is made, so a status written again
            // by the update would show.
            scene.status = QStringLiteral("revised");
        });
        model.setFirstLine(QStringLiteral("A new beginning"));
        model.applyNovel(store());
        const Scene &scene = novel(id).chapters.first().scenes.first();
        EXPECT_EQ(scene.text, count == 41 ? words(41) : QStringLiteral("A new beginning")) << count;
        EXPECT_EQ(scene.status, "revised") << "an update leaves the status";
    }

    // The model still holds the deleted novel's id. Applying has to find that no novel has it,
    // make another and remember the new id.
    ASSERT_TRUE(store().deleteProject(id));
    model.applyNovel(store());
    EXPECT_NE(model.novelId(), std::optional<QString>(id)) << "a deleted novel is made anew";
    EXPECT_EQ(ownNovels(), 1);
}

TEST_F(OnboardingApply, OnlyHtmlThatStillMatchesIsStampedForTheNewLine)
{
    OnboardingModel model(false, QString());
    model.setFirstLine(QStringLiteral("Old words"));
    model.applyNovel(store());
    const QString id = *model.novelId();
    const QString sceneId = novel(id).chapters.first().scenes.first().id;

    const struct {
        const char *name;
        bool stampMatches;
    } cases[] = {{"matching HTML follows the edit", true}, {"stale HTML is dropped", false}};
    for (const auto &c : cases) {
        store().editScene(sceneId, [&](Scene &scene) {
            scene.html = QStringLiteral("<p><b>Old</b> words</p>");
            // The stamp is the hash of the text the HTML was made for. Equal to the hash of the
            // present text, it means that the HTML still describes the scene; any other value
            // marks it as stale.
            scene.hh = c.stampMatches ? h32(scene.text) : h32(QStringLiteral("something else"));
        });
        // "Old news" shares its first word with "Old words", so the bold "Old" can be carried over
        // when the HTML follows the edit.
        const QString line = c.stampMatches ? QStringLiteral("Old news") : QStringLiteral("Fresh start");
        model.setFirstLine(line);
        model.applyNovel(store());
        const Scene &scene = novel(id).chapters.first().scenes.first();
        EXPECT_EQ(scene.text, line) << c.name;
        EXPECT_EQ(scene.hasHTML(), c.stampMatches) << c.name;
        if (c.stampMatches)
            EXPECT_TRUE(scene.html->contains(QStringLiteral("<b>Old</b>"))) << c.name;
        else
            EXPECT_FALSE(scene.html) << c.name;
        // Brings the text back to "Old words", which the HTML set at the top of the loop spells
        // out.
        model.setFirstLine(QStringLiteral("Old words"));
        model.applyNovel(store());
    }

    OnboardingModel preview(true, QStringLiteral("new"));
    const auto count = store().library().projects.size();
    preview.applyNovel(store());
    EXPECT_EQ(store().library().projects.size(), count) << "a preview makes no novel";
}

} // namespace
} // namespace ink::test

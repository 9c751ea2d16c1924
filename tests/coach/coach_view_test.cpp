#include "coach/coach_view.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include "coach/built_in_coach.h"
#include "coach/coach_answer_box.h"
#include "coach/coach_cards.h"
#include "coach/coach_checkup_panel.h"
#include "coach/coach_guide_panel.h"
#include "coach/coach_session.h"
#include "coach/coach_settings_section.h"
#include "coach/fake_coach_server.h"
#include "coach/markdown_lite.h"
#include "coach/memory_secret_store.h"
#include "platform/system_appearance.h"
#include "store/store_fixture.h"
#include "theme/scr_alert.h"
#include "theme/scr_check.h"
#include "theme/styled_button.h"
#include "theme/view_test_support.h"
#include "theme/wrapped_text.h"

#include "support/qt_print.h"

using namespace ink;
using namespace ink::test;

namespace {

QByteArray data(const QByteArray &json)
{
    return "data: " + json + "\n";
}

class CoachViewTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("settings"));
        QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale")).clear();
        qputenv("INKVALE_COACH_URL", server.url().toString().toUtf8());
        qunsetenv("ANTHROPIC_API_KEY");
        BuiltInCoach::setRemaining(std::nullopt);
    }
    void TearDown() override
    {
        view_.reset();
        qunsetenv("INKVALE_COACH_URL");
        BuiltInCoach::setRemaining(std::nullopt);
        ThemeContext::shared().setTheme(Theme::light());
        StoreTest::TearDown();
    }

    CoachView &show(QSize size = {1180, 900})
    {
        if (!m_store)
            startOnSample(1000, QStringLiteral("coach"));
        view_ = std::make_unique<CoachView>(*m_store, session);
        view_->resize(size);
        view_->show();
        settle();
        return *view_;
    }
    void waitIdle() { EXPECT_TRUE(QTest::qWaitFor([this] { return !session.busy(); }, 8000)); }
    const Project &project(const QString &id = QStringLiteral("p1")) const
    {
        for (const Project &p : m_store->library().projects)
            if (p.id == id)
                return p;
        return m_store->library().projects.first();
    }
    void allow() { CoachSession::setSetting(CoachSession::consentSetting, true); }

    MemorySecretStore keyring;
    FakeCoachServer server;
    CoachSession session;
    std::unique_ptr<CoachView> view_;
};

} // namespace

TEST_F(CoachViewTest, ConsentChipAllowAndNotNow)
{
    CoachView &view = show();
    server.play({{FakeCoachServer::head(200) + data(R"({"t":"Answer"})")}});
    QTest::mouseClick(view.chips()[3], Qt::LeftButton);
    settle();
    ASSERT_TRUE(view.consentDialog());
    EXPECT_FALSE(session.busy());
    // The dialog names the service that will receive the story.
    QStringList said;
    for (const WrappedText *text : view.consentDialog()->findChildren<WrappedText *>())
        said << text->text();
    EXPECT_TRUE(said.join(' ').contains("to the coach service at 127.0.0.1.")) << said.join('|').toStdString();
    EXPECT_FALSE(said.join(' ').contains("Gemini"));
    // "Not now" drops the question and asks again next time.
    view.consentDialog()->reject();
    settle();
    EXPECT_FALSE(session.hasPendingConsent());
    EXPECT_TRUE(view.answerBox()->showsPlaceholder());
    QTest::mouseClick(view.chips()[3], Qt::LeftButton);
    settle();
    ASSERT_TRUE(view.consentDialog());
    QAbstractButton *allow = nullptr;
    for (QAbstractButton *button : view.consentDialog()->findChildren<QAbstractButton *>())
        if (button->text() == "Allow")
            allow = button;
    ASSERT_TRUE(allow);
    allow->click();
    settle();
    EXPECT_TRUE(CoachSession::consentGiven());
    EXPECT_TRUE(session.busy() || session.text() == "Answer");
    waitIdle();
    EXPECT_EQ(session.text(), "Answer");
    EXPECT_EQ(view.answerBox()->answer()->text(), "Answer");
}

TEST_F(CoachViewTest, WithNoServiceThePageSaysSoAndAsksNoConsent)
{
    qunsetenv("INKVALE_COACH_URL");
    CoachView &view = show();
    EXPECT_EQ(view.statusText(), "No coach service set: add one in Settings");
    QTest::mouseClick(view.chips()[3], Qt::LeftButton);
    settle();
    EXPECT_FALSE(view.consentDialog());
    EXPECT_FALSE(session.hasPendingConsent());
    waitIdle();
    EXPECT_FALSE(CoachSession::consentGiven());
    EXPECT_EQ(session.error(), CoachError({"no_service", std::nullopt}).text());
    EXPECT_EQ(server.connections(), 0);
    QTest::mouseClick(view.statusButton(), Qt::LeftButton);
    EXPECT_TRUE(m_store->showSettings());

    // An address set in Settings names the service in the consent row too.
    CoachSettingsSection section(*m_store);
    section.show();
    EXPECT_FALSE(section.showsConsent());
    QLineEdit *address = nullptr;
    for (QLineEdit *edit : section.findChildren<QLineEdit *>())
        if (edit->placeholderText() == "https://")
            address = edit;
    ASSERT_TRUE(address);
    address->setFocus();
    QTest::keyClicks(address, server.url().toString());
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(toast(), "Coach service address saved");
    session.refreshKey();
    EXPECT_EQ(view.statusText(), "");
    CoachSession::setSetting(CoachSession::consentSetting, true);
    section.refresh();
    EXPECT_TRUE(section.showsConsent());
    QStringList said;
    for (const QLabel *label : section.findChildren<QLabel *>())
        said << label->text();
    EXPECT_TRUE(said.contains("You've allowed sending questions to 127.0.0.1")) << said.join('|').toStdString();
}

TEST_F(CoachViewTest, StatusLines)
{
    CoachView &view = show();
    struct Case {
        std::function<void()> set;
        QString text;
    };
    const QList<Case> cases{
        {[] { qunsetenv("INKVALE_COACH_URL"); }, "No coach service set: add one in Settings"},
        {[this] { qputenv("INKVALE_COACH_URL", server.url().toString().toUtf8()); }, ""},
        {[] { BuiltInCoach::setRemaining(1); }, "1 question left today"},
        {[] { BuiltInCoach::setRemaining(0); }, "0 questions left today"},
        {[] { BuiltInCoach::setRemaining(12); }, "12 questions left today"},
        {[] { CoachSession::setSetting(CoachSession::ownKeySetting, true); }, "Add your API key to turn this on"},
        {[this] { keyring.items.insert("anthropic-api-key", "sk-ant-x"); }, "Using your Anthropic key"},
    };
    for (const Case &c : cases) {
        c.set();
        session.refreshKey();
        EXPECT_EQ(view.statusText(), c.text);
    }
    CoachSession::setSetting(CoachSession::ownKeySetting, false);
    keyring.items.clear();
    session.refreshKey();
    // The key button opens the coach settings.
    CoachSession::setSetting(CoachSession::ownKeySetting, true);
    session.refreshKey();
    view.statusButton()->click();
    EXPECT_TRUE(m_store->showSettings());
}

TEST_F(CoachViewTest, AskButtonAndCustomQuestion)
{
    allow();
    CoachView &view = show();
    QLineEdit *field = view.questionField();
    ASSERT_TRUE(field);
    EXPECT_FALSE(view.askButton()->isEnabled());
    QTest::keyClicks(field, " \t ");
    EXPECT_FALSE(view.askButton()->isEnabled());
    field->clear();
    server.play({{FakeCoachServer::head(200, "Transfer-Encoding: chunked\r\n")},
                 {FakeCoachServer::chunk(data(R"({"t":"Part"})"))},
                 {"", 5000}});
    QTest::keyClicks(field, "  Why is Tobias scary?  ");
    EXPECT_TRUE(view.askButton()->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(session.busy());
    EXPECT_EQ(session.ask(), "Why is Tobias scary?");
    EXPECT_EQ(field->text(), "  Why is Tobias scary?  ");
    EXPECT_FALSE(view.askButton()->isEnabled());
    for (StyledButton *chip : view.chips())
        EXPECT_FALSE(chip->isEnabled());
    EXPECT_TRUE(view.answerBox()->showsThinking());
    EXPECT_FALSE(view.guidePanel()->askButton()->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([this] { return session.text() == "Part"; }, 8000));
    EXPECT_FALSE(view.answerBox()->showsThinking());
    // Escape stops: the text stays and no error shows.
    QTest::keyClick(field, Qt::Key_Escape);
    waitIdle();
    EXPECT_EQ(session.text(), "Part");
    EXPECT_EQ(session.error(), "");
    EXPECT_FALSE(view.answerBox()->copyButton()->isHidden());
    EXPECT_FALSE(view.answerBox()->saveButton()->isHidden());
    EXPECT_TRUE(server.body.contains("THE AUTHOR ASKS: Why is Tobias scary?"));
}

TEST_F(CoachViewTest, SaveCopyAndAnswersBelongToTheirNovel)
{
    allow();
    CoachView &view = show();
    const QString answer = QString(4100, 'w');
    server.play({{FakeCoachServer::head(200) + data(R"({"t":")" + answer.toUtf8() + R"("})")}});
    QTest::mouseClick(view.chips()[3], Qt::LeftButton); // "Fix a saggy middle"
    waitIdle();
    // The writer switches to another novel before saving.
    m_store->open(project("p2"), AppView::coach);
    view.answerBox()->saveButton()->click();
    EXPECT_EQ(project("p1").ideas.last().text, "Fix a saggy middle: " + QString(4000, 'w') + " #coach");
    EXPECT_EQ(toast(), "Saved to Ideas");
    EXPECT_TRUE(project("p2").ideas.isEmpty() || !project("p2").ideas.last().text.endsWith("#coach"));
    view.answerBox()->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), answer);
    EXPECT_EQ(toast(), "Copied");
}

TEST_F(CoachViewTest, OutlineToPlan)
{
    struct Case {
        QList<CoachPrompt::OutlineChapter> outline;
        QString count;
        QString toast;
    };
    const QList<Case> cases{
        {{{"One", {{"a", "sa"}, {"b", "sb"}, {"c", "sc"}}}, {"Two", {}}}, "2 chapters, 3 scenes.",
         "Added 2 chapters to your Plan"},
        {{{"Only", {{"s", ""}}}}, "1 chapters, 1 scenes.", "Added 1 chapter to your Plan"},
    };
    CoachView &view = show();
    for (const Case &c : cases) {
        m_store->go(AppView::coach);
        const qsizetype before = project().chapters.size();
        session.setOutline(c.outline);
        settle();
        ASSERT_TRUE(view.answerBox()->addOutlineButton());
        bool counted = false;
        for (QLabel *label : view.answerBox()->findChildren<QLabel *>())
            counted = counted || label->text() == c.count;
        EXPECT_TRUE(counted) << c.count.toStdString();
        view.answerBox()->addOutlineButton()->click();
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(m_store->view(), AppView::plan);
        EXPECT_EQ(project().chapters.size(), before + c.outline.size());
        EXPECT_EQ(project().chapters.last().scenes.size(), c.outline.last().scenes.size());
        EXPECT_FALSE(session.outline());
    }
}

TEST_F(CoachViewTest, CheckupGuidesAndStructures)
{
    Store &store = startOnSample(1000, QStringLiteral("coach"));
    store.edit([](Project &p) {
        p.target = 24;
        p.logline = "A logline";
    });
    CoachView &view = show();
    EXPECT_EQ(view.checkupPanel()->pillText(), "1 of 6");
    EXPECT_EQ(view.checkupPanel()->stageLine(), "You're in: Late Act One (13% of your word goal)");
    // The check-up follows the novel.
    store.edit([](Project &p) { p.synopsis = "All of it"; });
    EXPECT_EQ(view.checkupPanel()->pillText(), "2 of 6");

    EXPECT_EQ(view.guidePanel()->askButton()->text(), "Ask the coach about my beginning");
    store.setUI([](UIState &ui) { ui.guide = QStringLiteral("plotting"); });
    settle();
    EXPECT_EQ(view.guidePanel()->askButton()->text(), "Ask the coach about my outline");
    const qint64 stamped = project().updated;

    view.perform(Checkup::Action::map());
    EXPECT_EQ(store.settings().ui.charTab, "map");
    EXPECT_EQ(store.view(), AppView::chars);
    EXPECT_EQ(project().updated, stamped);

    const qsizetype before = project().chapters.size();
    view.addStructure(CoachData::structures()[4]);
    EXPECT_EQ(toast(), "Added the Romance arc beats to your Plan");
    EXPECT_EQ(project().chapters.size(), before + 3);
    EXPECT_EQ(store.view(), AppView::plan);
}

TEST_F(CoachViewTest, GeneratorCards)
{
    CoachView &view = show();
    const QList<CoachGeneratorCard *> cards = view.generatorCards();
    ASSERT_EQ(cards.size(), 7);
    const QString others = cards[1]->text();
    cards[0]->anotherButton()->click();
    EXPECT_EQ(CoachView::genVals().value("premise"), cards[0]->text());
    EXPECT_EQ(cards[1]->text(), others);
    cards[0]->saveButton()->click();
    EXPECT_EQ(project().ideas.last().text, cards[0]->text() + " #premise");
    EXPECT_EQ(toast(), "Saved to Ideas");
    // A new page shows the same ideas.
    view_.reset();
    CoachView &again = show();
    EXPECT_EQ(again.generatorCards()[0]->text(), CoachView::genVals().value("premise"));
}

TEST_F(CoachViewTest, Screenshots)
{
    allow();
    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setTheme(look.name == QString("dark") ? Theme::darkBase() : Theme::light());
        FakeCoachServer fresh;
        qputenv("INKVALE_COACH_URL", fresh.url().toString().toUtf8());
        fresh.play({{FakeCoachServer::head(200)
                     + data(R"({"t":"## Three ways in\n- Start **late**, in the *middle* of a task.\n- Open on a )"
                            R"(`strange` detail.\n1) Let Tobias speak first.\nA closing thought with a [link](https://example.org)."})")}});
        CoachView &view = show({1180, 1500});
        QTest::mouseClick(view.chips()[2], Qt::LeftButton);
        waitIdle();
        session.setOutline(QList<CoachPrompt::OutlineChapter>{{"Arrival", {{"The dock", "Ada lands at dawn."}}},
                                                               {"Storm", {{"Shelter", "They wait it out."}}}});
        // The window's background, as the main window paints it under its pages.
        QWidget *frame = backdrop();
        view_->setParent(frame);
        view_->move(0, 0);
        frame->resize(view_->size());
        frame->show();
        settle();
        saveScreenshot(frame, QStringLiteral("coach_page_") + look.name);
        view_.reset();
        delete frame;
    }
}

TEST_F(CoachViewTest, SettingsSection)
{
    startOnSample(1000, QStringLiteral("coach"));
    qputenv("ANTHROPIC_API_KEY", "sk-ant-env");
    CoachSettingsSection section(*m_store);
    section.resize(640, 420);
    section.show();
    EXPECT_FALSE(section.showsKeyPanel());
    EXPECT_FALSE(section.showsConsent());
    CoachSession::setSetting(CoachSession::consentSetting, true);
    section.refresh();
    EXPECT_TRUE(section.showsConsent());
    section.ownKeySwitch()->click();
    EXPECT_TRUE(CoachSession::ownKeyChosen());
    EXPECT_TRUE(section.showsKeyPanel());
    EXPECT_FALSE(section.showsConsent());
    EXPECT_EQ(section.status(), "Using the ANTHROPIC_API_KEY from your environment.");

    struct Case {
        QString typed;
        std::function<void()> keyringState;
        QString toast;
        QString status;
        QString field;
    };
    const QList<Case> cases{
        {"SK-ANT-x", [] {}, "That doesn't look like an Anthropic API key. It starts with sk-ant-",
         "Using the ANTHROPIC_API_KEY from your environment.", "SK-ANT-x"},
        {"  sk-ant-good\n", [] {}, "API key saved", "A key is saved. Roded Azora uses Claude.", ""},
        {"sk-ant-more", [this] { keyring.refuse = true; }, "Couldn't save the key in the keyring.",
         "A key is saved. Roded Azora uses Claude.", "sk-ant-more"},
        {"sk-ant-more", [this] { keyring.refuse = false, keyring.missing = true; },
         "Couldn't save the key: no keyring is running on this computer.",
         "Using the ANTHROPIC_API_KEY from your environment.", "sk-ant-more"},
    };
    for (const Case &c : cases) {
        c.keyringState();
        section.keyField()->setText(c.typed);
        QTest::keyClick(section.keyField(), Qt::Key_Return);
        EXPECT_EQ(toast(), c.toast) << c.typed.toStdString();
        EXPECT_EQ(section.status(), c.status) << c.typed.toStdString();
        EXPECT_EQ(section.keyField()->text(), c.field);
    }
    keyring.missing = false;
    EXPECT_EQ(keyring.items.value("anthropic-api-key"), "sk-ant-good");
    section.removeKey();
    EXPECT_EQ(toast(), "API key removed");
    keyring.refuse = true;
    section.removeKey();
    EXPECT_EQ(toast(), "Couldn't remove the key from the keyring.");
    keyring.refuse = false;

    section.addressField()->setText("http://example.com");
    section.saveServiceAddress();
    EXPECT_EQ(toast(), "The coach service address must start with https://");
    section.addressField()->setText("https://coach.example.org");
    section.saveServiceAddress();
    EXPECT_EQ(QSettings("Inkvale", "Inkvale").value("coach.serviceURL").toString(), "https://coach.example.org");
    qunsetenv("ANTHROPIC_API_KEY");

    for (const LookCase &look : bothLooks) {
        ThemeContext::shared().setTheme(look.name == QString("dark") ? Theme::darkBase() : Theme::light());
        QWidget *frame = backdrop();
        auto *inner = new CoachSettingsSection(*m_store, frame);
        inner->move(20, 20);
        inner->resize(600, inner->sizeHint().height());
        frame->resize(640, inner->height() + 40);
        frame->show();
        settle();
        saveScreenshot(frame, QStringLiteral("coach_settings_") + look.name);
        delete frame;
    }
}

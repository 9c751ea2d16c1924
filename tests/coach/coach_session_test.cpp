#include "coach/coach_fixture.h"
#include "coach/coach_key.h"
#include "coach/coach_session.h"

#include <QDirIterator>
#include <QSignalSpy>

#include "support/qt_print.h"

using namespace ink;
using namespace ink::test;

namespace {

QByteArray data(const QByteArray &json)
{
    return "data: " + json + "\n";
}

Project novel(const QString &title)
{
    Project project;
    project.title = title;
    return project;
}

class CoachSessionTest : public CoachTest
{
protected:
    void allow() { CoachSession::setSetting(CoachSession::consentSetting, true); }
    void waitIdle() { EXPECT_TRUE(QTest::qWaitFor([this] { return !session.busy(); }, 8000)); }
    CoachSession session;
};

} // namespace

TEST_F(CoachSessionTest, AnswerStreamsIntoTextAndRemainingIsCopied)
{
    allow();
    server.play({{FakeCoachServer::head(200)},
                 {data(R"({"t":"Try "})"), 5},
                 {data(R"({"t":"this."})") + data(R"({"done":1,"remaining":4})"), 5}});
    QSignalSpy texts(&session, &CoachSession::textChanged);
    session.run("middle", std::nullopt, novel("Salt"), std::nullopt);
    EXPECT_TRUE(session.busy());
    EXPECT_EQ(session.ask(), "Fix a saggy middle");
    // A second question while one runs is lost.
    session.run("ending", std::nullopt, novel("Other"), std::nullopt);
    EXPECT_EQ(session.ask(), "Fix a saggy middle");
    waitIdle();
    EXPECT_EQ(session.text(), "Try this.");
    EXPECT_EQ(session.error(), "");
    EXPECT_EQ(session.remaining(), 4);
    EXPECT_EQ(texts.count(), 2);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(CoachSessionTest, ConsentParksTheQuestionAndBothAnswersAct)
{
    Project asked = novel("As asked");
    session.run("custom", QString("first"), asked, std::nullopt);
    session.run("custom", QString("second"), asked, std::nullopt);
    EXPECT_TRUE(session.hasPendingConsent());
    EXPECT_FALSE(session.busy());
    EXPECT_EQ(session.ask(), std::nullopt);

    session.answerConsent(false);
    EXPECT_FALSE(session.hasPendingConsent());
    EXPECT_FALSE(CoachSession::consentGiven());
    EXPECT_EQ(server.connections(), 0);

    session.run("custom", QString("second"), asked, std::nullopt);
    asked.title = "Edited later";
    server.play({{FakeCoachServer::head(200) + data(R"({"t":"ok"})")}});
    session.answerConsent(true);
    EXPECT_TRUE(CoachSession::consentGiven());
    EXPECT_TRUE(session.busy());
    EXPECT_EQ(session.ask(), "second");
    waitIdle();
    EXPECT_TRUE(server.body.contains("TITLE: As asked"));
    EXPECT_TRUE(server.body.contains("THE AUTHOR ASKS: second"));

    // Consent with nothing parked only stores it; later questions go at once.
    session.answerConsent(true);
    EXPECT_FALSE(session.busy());
}

TEST_F(CoachSessionTest, OwnKeyNeedsNoConsentAndFailsWithoutAKey)
{
    CoachSession::setSetting(CoachSession::ownKeySetting, true);
    session.refreshKey();
    EXPECT_FALSE(session.hasKey());
    EXPECT_TRUE(session.usingOwnKey());
    session.run("custom", std::nullopt, novel("N"), std::nullopt);
    EXPECT_EQ(session.ask(), "");
    waitIdle();
    EXPECT_EQ(session.error(), QString::fromUtf8("Add your Anthropic API key in Settings › Roded Azora AI, or switch "
                                                 "back to the built-in coach there."));
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(session.remaining(), std::nullopt);
}

TEST_F(CoachSessionTest, OutlineShowsProgressThenChapters)
{
    allow();
    const QByteArray outline = R"({"chapters":[{"title":"One","scenes":[{"title":"S","synopsis":"x"}]}]})";
    QByteArray json = outline;
    json.replace("\"", "\\\"");
    server.play({{FakeCoachServer::head(200)},
                 {data(R"({"t":")" + QByteArray(20, ' ') + R"("})"), 5},
                 {data(R"({"t":")" + json + R"("})"), 5}});
    QStringList shown;
    QObject::connect(&session, &CoachSession::textChanged, &session, [&] { shown << session.text(); });
    session.run("outline", std::nullopt, novel("N"), std::nullopt);
    waitIdle();
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], QString::fromUtf8("Drafting your outline… 1%"));
    EXPECT_EQ(session.text(), "");
    ASSERT_TRUE(session.outline());
    EXPECT_EQ(session.outline()->value(0).title, "One");
    EXPECT_EQ(session.error(), "");
}

TEST_F(CoachSessionTest, UnreadableOutlineKeepsTheProgressLine)
{
    allow();
    server.play({{FakeCoachServer::head(200) + data(R"({"t":"Sorry, no JSON today."})")}});
    session.run("outline", std::nullopt, novel("N"), std::nullopt);
    waitIdle();
    EXPECT_EQ(session.text(), QString::fromUtf8("Drafting your outline… 1%"));
    EXPECT_FALSE(session.outline());
    EXPECT_EQ(session.error(), "Something went wrong: the outline came back in an unexpected shape. Try again.");
}

TEST_F(CoachSessionTest, ProgressNumbers)
{
    const QList<std::pair<qsizetype, int>> cases{{0, 0}, {19, 0}, {20, 1}, {60, 2}, {4000, 100}, {6000, 150}};
    for (const auto &[units, percent] : cases)
        EXPECT_EQ(CoachSession::outlineProgress(units), QString::fromUtf8("Drafting your outline… %1%").arg(percent));
}

TEST_F(CoachSessionTest, StopKeepsTheTextAndShowsNoError)
{
    allow();
    server.play({{FakeCoachServer::head(200, "Transfer-Encoding: chunked\r\n")},
                 {FakeCoachServer::chunk(data(R"({"t":"half"})"))},
                 {"", 5000}});
    session.run("next", std::nullopt, novel("N"), std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([this] { return session.text() == "half"; }, 8000));
    session.stop();
    waitIdle();
    EXPECT_EQ(session.text(), "half");
    EXPECT_EQ(session.error(), "");

    // The next question clears what the last one left.
    server.play({});
    FakeCoachServer next;
    qputenv("INKVALE_COACH_URL", next.url().toString().toUtf8());
    next.play({{FakeCoachServer::head(500)}});
    session.run("next", std::nullopt, novel("N"), std::nullopt);
    EXPECT_EQ(session.text(), "");
    waitIdle();
    EXPECT_EQ(session.error(), "Something went wrong: the coach server answered 500");
}

TEST_F(CoachTest, KeyStore)
{
    EXPECT_EQ(CoachKey::current(), std::nullopt);
    qputenv("ANTHROPIC_API_KEY", "");
    EXPECT_EQ(CoachKey::current(), std::nullopt);
    qputenv("ANTHROPIC_API_KEY", "sk-ant-env");
    EXPECT_EQ(CoachKey::current(), "sk-ant-env");
    keyring.items.insert("anthropic-api-key", "");
    EXPECT_EQ(CoachKey::saved(), std::nullopt);
    EXPECT_EQ(CoachKey::current(), "sk-ant-env");

    EXPECT_EQ(CoachKey::save("sk-ant-first"), CoachKey::Outcome::done);
    EXPECT_EQ(CoachKey::save("sk-ant-second"), CoachKey::Outcome::done);
    EXPECT_EQ(CoachKey::saved(), "sk-ant-second");
    EXPECT_EQ(CoachKey::current(), "sk-ant-second");

    keyring.items.insert("anthropic-api-key", QByteArray("sk-\xff"));
    EXPECT_EQ(CoachKey::saved(), QString::fromUtf8("sk-\xef\xbf\xbd"));

    EXPECT_EQ(CoachKey::remove(), CoachKey::Outcome::done);
    EXPECT_EQ(CoachKey::remove(), CoachKey::Outcome::done); // nothing stored counts as removed
    EXPECT_EQ(CoachKey::saved(), std::nullopt);
    qunsetenv("ANTHROPIC_API_KEY");
    EXPECT_EQ(CoachKey::current(), std::nullopt);

    keyring.items.insert("anthropic-api-key", "sk-ant-old");
    keyring.refuse = true;
    EXPECT_EQ(CoachKey::save("sk-ant-new"), CoachKey::Outcome::failed);
    EXPECT_EQ(CoachKey::remove(), CoachKey::Outcome::failed);
    keyring.refuse = false;
    keyring.missing = true;
    EXPECT_EQ(CoachKey::save("sk-ant-new"), CoachKey::Outcome::noKeyring);
    EXPECT_EQ(CoachKey::saved(), std::nullopt);
}

TEST_F(CoachTest, ASavedKeyLiesInNoFileUnderHome)
{
    CoachSession::setSetting(CoachSession::ownKeySetting, true);
    ASSERT_EQ(CoachKey::save("sk-ant-secret-123"), CoachKey::Outcome::done);
    CoachSession session;
    session.refreshKey();
    EXPECT_TRUE(session.hasKey());
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("sk-ant-secret-123")) << file.fileName().toStdString();
        ++seen;
    }
    EXPECT_GT(seen, 0); // the user defaults were written there
}

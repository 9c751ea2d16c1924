#include "coach/coach_session.h"

#include "coach/built_in_coach.h"
#include "coach/claude_api.h"
#include "coach/coach_endpoint.h"
#include "coach/coach_key.h"
#include "coach/coach_request.h"

#include <QSettings>

namespace ink {

namespace {

QSettings userDefaults()
{
    return QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale"));
}

} // namespace

CoachSession &CoachSession::shared()
{
    static CoachSession *session = new CoachSession;
    return *session;
}

CoachSession::CoachSession(QObject *parent) : QObject(parent)
{
    m_hasKey = !ownKeyChosen() || CoachKey::current().has_value();
    m_usingOwnKey = ownKeyChosen();
}

CoachSession::~CoachSession()
{
    stop();
}

bool CoachSession::ownKeyChosen()
{
    return userDefaults().value(ownKeySetting, false).toBool();
}

bool CoachSession::consentGiven()
{
    return userDefaults().value(consentSetting, false).toBool();
}

void CoachSession::setSetting(const QString &key, bool on)
{
    userDefaults().setValue(key, on);
}

bool CoachSession::serviceSet()
{
    return CoachEndpoint::service().url.has_value();
}

QString CoachSession::serviceName()
{
    const std::optional<QUrl> url = CoachEndpoint::service().url;
    return url ? url->host() : QString();
}

QString CoachSession::outlineProgress(qsizetype units)
{
    // Halves round away from zero.
    return QStringLiteral("Drafting your outline… %1%").arg((units + 20) / 40);
}

void CoachSession::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void CoachSession::run(const QString &ask, const std::optional<QString> &custom, const Project &project,
                       const std::optional<QString> &sceneID)
{
    if (m_busy)
        return;
    // With no service set the question fails at once, offline: nothing is
    // sent, so there is nothing to agree to.
    if (!ownKeyChosen() && !consentGiven() && serviceSet()) {
        m_pending = Parked{ask, custom, project, sceneID};
        emit stateChanged();
        return;
    }
    const QString label = ask == QLatin1String("custom") ? custom.value_or(QString()) : CoachPrompt::labelOf(ask);
    setText(QString());
    m_busy = true;
    m_error.clear();
    m_outline.reset();
    m_ask = label;
    m_projectId = project.id;
    emit stateChanged();

    const QString prompt = CoachPrompt::prompt(ask, custom, project, sceneID);
    const bool outline = ask == QLatin1String("outline");
    const QPointer<CoachSession> self(this);
    CoachRequest::OnText onText = [self, outline](const QString &answer) {
        if (self)
            self->setText(outline ? outlineProgress(answer.size()) : answer);
    };
    CoachRequest::OnFinish onFinish = [self, ask](const QString &answer, const std::optional<CoachError> &failure) {
        if (self)
            self->finish(ask, answer, failure);
    };
    m_task = ownKeyChosen() ? ClaudeAPI::ask(prompt, std::move(onText), std::move(onFinish))
                            : BuiltInCoach::ask(prompt, std::move(onText), std::move(onFinish));
}

void CoachSession::finish(const QString &askId, const QString &answer, const std::optional<CoachError> &failure)
{
    std::optional<CoachError> problem = failure;
    if (!problem && askId == QLatin1String("outline")) {
        m_outline = CoachPrompt::parseOutline(answer);
        if (m_outline)
            setText(QString());
        else
            problem = CoachError{QStringLiteral("x"),
                                 QStringLiteral("the outline came back in an unexpected shape. Try again.")};
    }
    if (problem)
        m_error = problem->display();
    m_busy = false;
    m_remaining = BuiltInCoach::remaining();
    emit stateChanged();
}

void CoachSession::refreshKey()
{
    m_hasKey = !ownKeyChosen() || CoachKey::current().has_value();
    m_usingOwnKey = ownKeyChosen();
    m_remaining = BuiltInCoach::remaining();
    emit stateChanged();
}

void CoachSession::answerConsent(bool yes)
{
    std::optional<Parked> parked;
    parked.swap(m_pending);
    if (yes) {
        setSetting(consentSetting, true);
        if (parked) {
            run(parked->ask, parked->custom, parked->project, parked->sceneID);
            if (m_busy)
                return;
        }
    }
    emit stateChanged();
}

void CoachSession::clearPendingConsent()
{
    m_pending.reset();
    emit stateChanged();
}

void CoachSession::setOutline(const std::optional<QList<CoachPrompt::OutlineChapter>> &outline)
{
    m_outline = outline;
    emit stateChanged();
}

void CoachSession::stop()
{
    if (m_task)
        m_task->stop();
}

} // namespace ink

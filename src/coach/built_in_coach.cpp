/*
 * Turns a prompt into a request to the coach service and hands it to CoachRequest, which reports
 * back through the callbacks. The count of questions left and the two time limits are shared by
 * the whole process; ask() reads the limits when it is called, so a new limit applies to questions
 * asked afterwards.
 */
#include "coach/built_in_coach.h"

#include "coach/coach_endpoint.h"
#include "coach/coach_prompt.h"
#include "model/json_value.h"

namespace ink::BuiltInCoach {

namespace {

std::optional<qint64> lastRemaining;
int idleLimitMs = CoachRequest::idleLimitMs;
int wholeLimitMs = CoachRequest::builtInLimitMs;

} // namespace

std::optional<qint64> remaining()
{
    return lastRemaining;
}

void setRemaining(std::optional<qint64> count)
{
    lastRemaining = count;
}

int timeoutMs()
{
    return idleLimitMs;
}

void setTimeoutMs(int ms)
{
    idleLimitMs = ms;
}

int wholeTimeoutMs()
{
    return wholeLimitMs;
}

void setWholeTimeoutMs(int ms)
{
    wholeLimitMs = ms;
}

QNetworkRequest request(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("content-type", "application/json");
    request.setRawHeader("accept", "text/event-stream");
    return request;
}

QByteArray body(const QString &prompt)
{
    return JSONValue(JSONValue::Object{{QStringLiteral("prompt"), CoachPrompt::jsSlice(prompt, CoachPrompt::requestLimit)}})
        .toJson();
}

CoachRequest *ask(const QString &prompt, CoachRequest::OnText onText, CoachRequest::OnFinish onFinish)
{
    const CoachEndpoint::Address address = CoachEndpoint::service();
    // An address without a URL ends the question here: a stated problem is passed on as an "api"
    // error, an empty one becomes "no_service".
    if (!address.url) {
        CoachRequest::fail(address.problem.isEmpty() ? CoachError{QStringLiteral("no_service"), std::nullopt}
                                                     : CoachError{QStringLiteral("api"), address.problem},
                           onFinish);
        return nullptr;
    }
    // The callback for the count stores it for remaining() to return.
    return CoachRequest::post(request(*address.url), body(prompt), idleLimitMs, wholeLimitMs, std::make_unique<BuiltInEvents>(),
                              std::move(onText), [](qint64 count) { setRemaining(count); }, std::move(onFinish));
}

} // namespace ink::BuiltInCoach

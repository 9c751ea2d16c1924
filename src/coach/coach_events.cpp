/*
 * Parses coach replies line by line and reports what each line did as a Step. Both subclasses get
 * a line's JSON from dataObject(), collect text through append() and report failures through
 * failWith(). Lines must be fed in stream order and end() asked after the stream closes, because
 * the answer and the stop reason build up in the object. refusal() uses none of that state and
 * judges a status and body alone.
 */
#include "coach/coach_events.h"

#include "model/json_value.h"
#include "model/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

const QString *stringMember(const JSONValue &object, const char *key)
{
    const JSONValue *value = object.member(QLatin1String(key));
    return value ? value->string() : nullptr;
}

// Whole numbers a double holds exactly.
std::optional<qint64> integerMember(const JSONValue &object, const char *key)
{
    const JSONValue *value = object.member(QLatin1String(key));
    const double *number = value ? value->number() : nullptr;
    // 9007199254740992 is 2^53, past which doubles skip whole numbers. 7.0 passes and 3.5 does
    // not; NaN fails the first comparison and infinity the second, so the cast below is always in
    // range.
    if (!number || std::trunc(*number) != *number || std::fabs(*number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(*number);
}

CoachError error(const char *code, std::optional<QString> message = std::nullopt)
{
    return {QString::fromLatin1(code), std::move(message)};
}

// White space and default-ignorable code points (zero-width spaces, joiners,
// fillers, variation selectors, tags) alone answer nothing: the writer would
// see an empty answer.
bool holdsSomethingVisible(const QString &text)
{
    // Code points rather than UTF-16 units, so a character stored as a surrogate pair, such as a
    // tag, is tested whole.
    const QList<uint> points = text.toUcs4();
    return std::any_of(points.cbegin(), points.cend(),
                       [](char32_t point) { return !QChar::isSpace(point) && !isDefaultIgnorable(point); });
}

CoachEvents::Step failWith(CoachError failure)
{
    CoachEvents::Step step;
    step.error = std::move(failure);
    return step;
}

} // namespace

CoachError CoachEvents::tooMuch()
{
    return error("api", QStringLiteral("the coach sent more than it can read"));
}

std::optional<CoachError> CoachEvents::end() const
{
    // Asked first, so a refusal by the service wins over "no_answer" and also over text that had
    // already arrived.
    if (std::optional<CoachError> failure = closed())
        return failure;
    if (!holdsSomethingVisible(m_answer))
        return error("no_answer");
    return std::nullopt;
}

CoachEvents::Step CoachEvents::append(const QString &text)
{
    // Tested before appending: an answer of exactly maxAnswer units is accepted, and a failing
    // piece leaves the earlier text untouched.
    if (m_answer.size() + text.size() > maxAnswer)
        return failWith(tooMuch());
    m_answer += text;
    Step step;
    step.grew = true;
    return step;
}

std::optional<JSONValue> CoachEvents::dataObject(const QByteArray &line)
{
    if (!line.startsWith("data:"))
        return std::nullopt;
    // Skips the five bytes of "data:"; trimming drops the optional space after it and a carriage
    // return at the end.
    std::optional<JSONValue> value = JSONValue::parse(line.sliced(5).trimmed());
    if (!value || !value->isObject())
        return std::nullopt;
    return value;
}

CoachEvents::Step BuiltInEvents::line(const QByteArray &line)
{
    const std::optional<JSONValue> event = dataObject(line);
    if (!event)
        return {};
    if (const QString *text = stringMember(*event, "t"))
        return append(*text);
    if (const QString *code = stringMember(*event, "error")) {
        const QString *message = stringMember(*event, "message");
        // Other codes become "api", whose text shows the message; an unknown code passed on would
        // also lose its meaning to code that tests for known ones.
        const bool known = *code == QLatin1String("refused") || *code == QLatin1String("busy");
        return failWith({known ? *code : QStringLiteral("api"), message ? std::optional(*message) : std::nullopt});
    }
    Step step;
    // The presence of "done" counts, whatever its value; a count sent without it is ignored.
    if (event->member(QStringLiteral("done")))
        step.remaining = integerMember(*event, "remaining");
    return step;
}

CoachEvents::Step BuiltInEvents::refusal(int status, const QByteArray &body) const
{
    // The body is read before the status, since a daily limit sent with status 429 would otherwise
    // be reported as "busy".
    const std::optional<JSONValue> json = JSONValue::parse(body);
    if (json && json->isObject()) {
        const QString *code = stringMember(*json, "error");
        if (code && *code == QLatin1String("daily_limit")) {
            Step step = failWith(error("daily_limit"));
            step.remaining = 0;
            return step;
        }
    }
    if (status == 413)
        return failWith(error("too_long"));
    if (status == 429 || status == 503)
        return failWith(error("busy"));
    return failWith(error("api", QStringLiteral("the coach server answered %1").arg(status)));
}

CoachEvents::Step ClaudeEvents::line(const QByteArray &line)
{
    const std::optional<JSONValue> event = dataObject(line);
    const QString *type = event ? stringMember(*event, "type") : nullptr;
    if (!type)
        return {};
    if (*type == QLatin1String("content_block_delta")) {
        const JSONValue *delta = event->member(QStringLiteral("delta"));
        const QString *deltaType = delta ? stringMember(*delta, "type") : nullptr;
        const QString *text = delta ? stringMember(*delta, "text") : nullptr;
        if (deltaType && *deltaType == QLatin1String("text_delta") && text)
            return append(*text);
    } else if (*type == QLatin1String("message_delta")) {
        // The reason is only noted here; closed() judges it once the stream has ended.
        const JSONValue *delta = event->member(QStringLiteral("delta"));
        if (const QString *reason = delta ? stringMember(*delta, "stop_reason") : nullptr)
            m_stopReason = *reason;
    } else if (*type == QLatin1String("error")) {
        const JSONValue *detail = event->member(QStringLiteral("error"));
        const QString *kind = detail ? stringMember(*detail, "type") : nullptr;
        const QString *message = detail ? stringMember(*detail, "message") : nullptr;
        if (kind && (*kind == QLatin1String("authentication_error") || *kind == QLatin1String("permission_error")))
            return failWith(error("bad_key"));
        if (kind && *kind == QLatin1String("rate_limit_error"))
            return failWith(error("rate_limited"));
        // Falls back from the message to the error type, then to an empty text.
        return failWith(error("api", message ? *message : kind ? *kind : QString()));
    }
    return {};
}

std::optional<CoachError> ClaudeEvents::closed() const
{
    if (m_stopReason && *m_stopReason == QLatin1String("refusal"))
        return error("refused");
    return std::nullopt;
}

CoachEvents::Step ClaudeEvents::refusal(int status, const QByteArray &body) const
{
    if (status == 401 || status == 403)
        return failWith(error("bad_key"));
    if (status == 429)
        return failWith(error("rate_limited"));
    // A body that is not JSON, such as a web page, leaves only the status to report: "HTTP 500".
    const std::optional<JSONValue> json = JSONValue::parse(body);
    const JSONValue *detail = json && json->isObject() ? json->member(QStringLiteral("error")) : nullptr;
    const QString *message = detail ? stringMember(*detail, "message") : nullptr;
    return failWith(error("api", message ? *message : QStringLiteral("HTTP %1").arg(status)));
}

} // namespace ink

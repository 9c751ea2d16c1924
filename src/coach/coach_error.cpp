/*
 * Gives failures a code and codes a sentence for the writer. CoachAPI::map() picks a code for
 * failures that come without one, and text() looks the code up in a fixed table, with a general
 * sentence for codes that have no row.
 */
#include "coach/coach_error.h"

namespace ink {

QString CoachError::text() const
{
    // Codes are plain ASCII, but the texts hold characters such as "›", so they are decoded as
    // UTF-8.
    static const struct {
        const char *code;
        const char *text;
    } fixed[] = {
        {"no_key", "Add your Anthropic API key in Settings › Roded Azora AI, or switch back to the built-in coach "
                   "there."},
        {"bad_key", "That API key didn't work. Check it in Settings."},
        {"rate_limited", "The coach is busy or you've hit a usage limit. Try again in a minute."},
        {"busy", "Roded Azora is very busy right now. Try again in a minute."},
        {"offline", "Couldn't reach Roded Azora. Check your internet connection."},
        {"refused", "The coach couldn't help with that request. Try rephrasing it."},
        {"daily_limit", "That's all 50 Roded Azora questions for today. Your questions refill tomorrow."},
        {"too_long", "That's more than the coach can read at once. Try asking about one part of the book."},
        {"stalled", "The coach stopped answering. Try again."},
        {"no_answer", "The coach sent no answer. Try again."},
        {"no_service", "Roded Azora is offline on this computer: no coach service address is set. Add one in "
                       "Settings › Roded Azora AI, or use your own Anthropic API key there."},
    };
    for (const auto &row : fixed) {
        if (code == QLatin1String(row.code))
            return QString::fromUtf8(row.text);
    }
    if (code == QLatin1String("cancelled"))
        return {};
    // Reached by "api" and any other code without a row: "api" with "HTTP 500" reads "Something
    // went wrong: HTTP 500". For a code in the table the message is not shown.
    return message ? QStringLiteral("Something went wrong: ") + *message
                   : QStringLiteral("Something went wrong. Try again.");
}

QString CoachError::display() const
{
    return code == QLatin1String("cancelled") ? QString() : text();
}

namespace CoachAPI {

CoachError map(const Failure &failure)
{
    switch (failure.kind) {
    case Failure::Kind::stopped: return {QStringLiteral("cancelled"), std::nullopt};
    case Failure::Kind::network: return {QStringLiteral("offline"), std::nullopt};
    case Failure::Kind::other: break;
    }
    // The description is kept only here, because "api" has no fixed text.
    return {QStringLiteral("api"), failure.description};
}

} // namespace CoachAPI

} // namespace ink

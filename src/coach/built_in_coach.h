#pragma once

#include "coach/coach_request.h"

#include <QNetworkRequest>
#include <QString>
#include <optional>

namespace ink {

// The client of the coach service: one POST of the prompt, the answer read
// back as server-sent events.
namespace BuiltInCoach {

// Questions left today as the service last reported them; none until it
// does. Never saved, never counted down here. Main thread only.
std::optional<qint64> remaining();
void setRemaining(std::optional<qint64> count);

QNetworkRequest request(const QUrl &url);
QByteArray body(const QString &prompt);

// Sends the prompt; onText gets the whole answer after every piece. Without
// a usable address it fails before any traffic. The question ends through
// onFinish, once; stop it through the request returned (null when it failed
// at once).
CoachRequest *ask(const QString &prompt, CoachRequest::OnText onText, CoachRequest::OnFinish onFinish);

// How long the service may stay silent.
int timeoutMs();
void setTimeoutMs(int ms);
// How long a whole question may take.
int wholeTimeoutMs();
void setWholeTimeoutMs(int ms);

} // namespace BuiltInCoach

} // namespace ink

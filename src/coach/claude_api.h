#pragma once

#include "coach/coach_request.h"

#include <QNetworkRequest>
#include <QString>

namespace ink {

// The client of the outside model vendor's Messages service, used with the
// writer's own key. No state between questions.
namespace ClaudeAPI {

QNetworkRequest request(const QUrl &url, const QString &key);
// Compact JSON with its keys sorted.
QByteArray body(const QString &prompt);

// Sends the prompt with the key CoachKey::current gives. No key, or a key
// that could not go into a header, fails with nothing sent.
CoachRequest *ask(const QString &prompt, CoachRequest::OnText onText, CoachRequest::OnFinish onFinish);

// How long the service may stay silent, and a whole question may take.
int timeoutMs();
void setTimeoutMs(int ms);
int wholeTimeoutMs();
void setWholeTimeoutMs(int ms);

} // namespace ClaudeAPI

} // namespace ink

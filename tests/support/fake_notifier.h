#pragma once

#include <QList>
#include <QPair>
#include <QTimer>
#include <optional>

#include "platform/notifier.h"

namespace ink::test {

// A notifier that answers the permission question as the test says (or holds
// the answer until `answerNow`) and keeps what it was asked to show.
class FakeNotifier : public Notifier
{
public:
    // None holds every question until the test answers it.
    std::optional<bool> grants = true;
    int questions = 0;
    QList<QPair<QString, QString>> shown;

    void requestAuthorization(std::function<void(bool granted)> answer) override
    {
        ++questions;
        held_ = std::move(answer);
        if (grants)
            QTimer::singleShot(0, this, [this, granted = *grants] { answerNow(granted); });
    }
    void answerNow(bool granted)
    {
        if (auto answer = std::exchange(held_, {}))
            answer(granted);
    }
    void post(const QString &title, const QString &body) override { shown.append({title, body}); }

private:
    std::function<void(bool)> held_;
};

} // namespace ink::test

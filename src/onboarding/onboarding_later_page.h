#pragma once

#include <QWidget>
#include <functional>

namespace ink {

// The stand-in for a questionnaire page that is not built yet (the tour, the
// companion, the typewriter, the first novel and the summary):
// the page's frame with its title and a Continue that moves on.
class OnboardingLaterPage : public QWidget
{
    Q_OBJECT
public:
    OnboardingLaterPage(const QString &title, std::function<void()> next, QWidget *parent = nullptr);
};

} // namespace ink

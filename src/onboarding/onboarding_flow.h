#pragma once

#include <QWidget>

class QBoxLayout;

namespace ink {

class OnboardingModel;
class Store;

// The first-run screen shown until the onboarding is done. For now it holds
// the welcome alone, and "Let's begin" finishes the onboarding; the
// questionnaire's pages come between them with their own screens.
class OnboardingFlow : public QWidget
{
    Q_OBJECT
public:
    OnboardingFlow(OnboardingModel &model, Store &store, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // A preview closes through its model, by the button or Escape.
    void addCloseButton(QBoxLayout *column);

    OnboardingModel &model_;
    Store &store_;
    bool appeared_ = false;
};

} // namespace ink

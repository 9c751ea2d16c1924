#pragma once

#include <QDialog>
#include <QPointer>

#include "onboarding/onboarding_model.h"

class QWidget;

namespace ink {

class Store;

// The first-run onboarding shown again in a sheet over a window, as a new
// writer meets it, over a fresh preview model that reads and saves no answers
// and applies none to the library. The sheet closes when the preview ends
// (its close button, Escape, leaving its last page) and takes the model with it.
struct OnboardingPreview
{
    QPointer<QDialog> sheet;
    QPointer<OnboardingModel> model;

    // The whole path, from its first page.
    static OnboardingPreview present(QWidget *over, Store &store);
    // The feature tour alone: leaving it, either way, ends the preview.
    static OnboardingPreview presentTour(QWidget *over, Store &store);
};

} // namespace ink

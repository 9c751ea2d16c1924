#pragma once

#include <QWidget>

#include "app/onboarding_preview.h"

namespace ink {

class Store;

// The first rows of the settings: the version and where updates come from, and
// the replay of the first-run onboarding as a preview that changes nothing.
class UpdatesSettingsSection : public QWidget
{
    Q_OBJECT
public:
    explicit UpdatesSettingsSection(Store &store, QWidget *parent = nullptr);

    // The onboarding preview while it shows, and the model it runs over.
    QDialog *preview() const { return preview_.sheet; }
    OnboardingModel *previewModel() const { return preview_.model; }

    void replay();

private:
    Store &store_;
    OnboardingPreview preview_;
};

} // namespace ink

#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;

namespace ink {

class OnboardingModel;
class StyledButton;
class Store;

// The first rows of the settings: the version with the update controls, and
// the replay of the first-run onboarding as a preview that changes nothing.
class UpdatesSettingsSection : public QWidget
{
    Q_OBJECT
public:
    explicit UpdatesSettingsSection(Store &store, QWidget *parent = nullptr);
    ~UpdatesSettingsSection() override;

    QCheckBox *autoCheck() const { return autoCheck_; }
    StyledButton *checkButton() const { return check_; }
    // The onboarding preview while it shows, and the model it runs over.
    QDialog *preview() const { return preview_; }
    OnboardingModel *previewModel() const { return model_.get(); }

    void replay();

private:
    void endReplay();

    Store &store_;
    QCheckBox *autoCheck_;
    StyledButton *check_;
    QPointer<QDialog> preview_;
    std::unique_ptr<OnboardingModel> model_;
};

} // namespace ink

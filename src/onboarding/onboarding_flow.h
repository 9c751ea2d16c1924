#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "onboarding/onboarding_model.h"

class QAbstractButton;
class QBoxLayout;

namespace ink {

class OnboardingProgress;
class Store;
class StyledButton;

// The first-run questionnaire: the brand stage, a top bar with Back and the
// step bar, and one page at a time, chosen by the model's page. Every move goes
// through `go`, which ignores a request that comes within 0.35 s of the last
// one and slides the pages (cross-fades them with reduced motion). In a
// preview a close button (and Escape) ends it, and so does leaving the last page.
class OnboardingFlow : public QWidget
{
    Q_OBJECT
public:
    OnboardingFlow(OnboardingModel &model, Store &store, QWidget *parent = nullptr);

    // Builds the view of one page; pages that other parts of the application
    // provide register here. `next` and `back` are the flow's moves.
    using PageFactory = std::function<QWidget *(OnboardingModel &model, Store &store, std::function<void()> next,
                                                std::function<void()> back, QWidget *parent)>;
    static void setPageFactory(OnboardingModel::Page page, PageFactory factory);

    // The one way between pages; requests closer than this to the last one
    // accepted are dropped.
    void go(bool back);
    static constexpr qint64 debounceMs = 350;

    QWidget *page() const { return page_; }
    QAbstractButton *backButton() const { return back_; }
    OnboardingProgress *progress() const { return progress_; }
    QWidget *topBar() const { return topBar_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(bool animated);
    QWidget *buildPage(OnboardingModel::Page page);
    void addCloseButton();
    void recolour();

    OnboardingModel &model_;
    Store &store_;
    QWidget *topBar_;
    QAbstractButton *back_;
    OnboardingProgress *progress_;
    QWidget *pageArea_;
    QBoxLayout *pageLayout_;
    QPointer<QWidget> page_;
    QPointer<QWidget> slide_;
    StyledButton *close_ = nullptr;
    std::optional<qint64> lastNav_;
    bool forward_ = true;
    bool appeared_ = false;
};

} // namespace ink

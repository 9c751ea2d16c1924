#pragma once

#include <QList>
#include <QPointer>
#include <functional>

#include "onboarding/onb_scroll_page.h"

class QAbstractButton;
class QBoxLayout;

namespace ink {

class OnboardingModel;
class Store;
class StyledButton;
class TourDots;

// The feature tour of the first run: six slides, each a small working demo of
// one feature over its kicker, title, sentence and two receipts. The writer
// pages with Next (Return), a swipe or Back; Skip and the last slide's "Make
// it mine" hand back to the flow. The slide shown is the model's tourSlide;
// nothing else is written.
class TourPage : public OnbScrollPage
{
    Q_OBJECT
public:
    struct Receipt
    {
        QString symbol;
        QString label;
    };
    struct Slide
    {
        QString id;
        QString eyebrow;
        QString title;
        QString sub;
        QList<Receipt> receipts;
    };
    static const QList<Slide> &slides();

    static constexpr int minDemoHeight = 210;
    static constexpr int maxDemoHeight = 420;
    // The room the slide's texts leave under the demo.
    static constexpr int textRoom = 300;
    static constexpr int maxDemoWidth = 600;
    // A drag shorter than this is no drag; one that travels further than
    // `swipeTravel` across turns the slide.
    static constexpr int dragMinimum = 30;
    static constexpr int swipeTravel = 60;
    static int demoHeightFor(int areaHeight);

    TourPage(OnboardingModel &model, Store &store, std::function<void()> next, std::function<void()> back,
             QWidget *parent = nullptr);

    // One slide on, or out of the tour past the last.
    void advance();
    // One slide back, or out of the tour backwards before the first.
    void prev();

    // The slide shown: the model's, or the last when it is past the end.
    int slide() const;
    bool forward() const { return forward_; }

    QAbstractButton *backButton() const { return back_; }
    QAbstractButton *skipButton() const { return skip_; }
    StyledButton *nextButton() const { return next_; }
    TourDots *dots() const { return dots_; }
    QWidget *slideArea() const { return slideArea_; }
    // The current slide's content, its demo frame and the demo in it.
    QWidget *content() const { return content_; }
    QWidget *demoFrame() const { return demoFrame_; }
    QWidget *demo() const { return demo_; }

private:
    QWidget *topBar();
    void showSlide(bool animated);
    QWidget *buildContent(int index);
    void fitDemo();
    void recolour() override;

    OnboardingModel &model_;
    Store &store_;
    std::function<void()> leaveForward_;
    std::function<void()> leaveBack_;
    bool forward_ = true;
    int shownSlide_ = -1;
    QAbstractButton *back_ = nullptr;
    QAbstractButton *skip_ = nullptr;
    QWidget *heading_ = nullptr;
    QWidget *slideArea_ = nullptr;
    QWidget *holder_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<QWidget> demoFrame_;
    QPointer<QWidget> demo_;
    QPointer<QWidget> transition_;
    TourDots *dots_ = nullptr;
    StyledButton *next_ = nullptr;
};

} // namespace ink

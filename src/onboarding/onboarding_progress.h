#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace ink {

// The onboarding's step bar: a 6-pixel track, at most 520 wide, filled from the
// leading edge with a red-to-copper gradient up to the current step, never
// narrower than 8 pixels. Assistive technology reads "Step 3 of 10".
class OnboardingProgress : public QWidget
{
    Q_OBJECT
public:
    explicit OnboardingProgress(QWidget *parent = nullptr);

    // Moves the fill to `index` + 1 of `count` steps, gliding unless `animated` is false.
    void setStep(int index, int count, bool animated);
    qreal fraction() const { return target_; }
    // The fill's width as it is drawn once any glide has ended.
    qreal fillWidth() const;

    static constexpr int barHeight = 6;
    static constexpr int maxWidth = 520;
    QSize sizeHint() const override { return {maxWidth, barHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal shown_ = 0;
    qreal target_ = 0;
    QVariantAnimation glide_;
};

} // namespace ink

#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace ink {

// The tour's progress dots: one 7-pixel dot a slide, the current one a red
// capsule 20 wide, gliding to the next. They take no clicks; assistive
// technology reads "Slide 1 of 6".
class TourDots : public QWidget
{
    Q_OBJECT
public:
    static constexpr int dotHeight = 7;
    static constexpr int dotWidth = 7;
    static constexpr int currentWidth = 20;
    static constexpr int gap = 7;

    TourDots(int count, int current, QWidget *parent = nullptr);

    void setCurrent(int current);
    int current() const { return current_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int count_;
    int current_;
    int from_;
    qreal progress_ = 1;
    QVariantAnimation glide_;
};

} // namespace ink

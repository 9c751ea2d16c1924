#pragma once

#include <QAbstractButton>

namespace ink {

// The Back of the first run's top bars: a left chevron, either alone in its
// square (the questionnaire's bar) or on a card-coloured disc with a hairline
// edge (the tour's bar). A disabled one draws nothing but keeps its place.
class BackChevronButton : public QAbstractButton
{
public:
    enum class Shape { bare, disc };

    BackChevronButton(Shape shape, QWidget *parent);

    Shape shape() const { return shape_; }
    // The side of the square the button fills.
    static int sideOf(Shape shape);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape shape_;
};

} // namespace ink

#include "onboarding/tour_demos.h"

#include <QWidget>

namespace ink {

QWidget *makeTourDemo(int slide, const TourDemoContext &context, QWidget *parent)
{
    Q_UNUSED(context);
    switch (slide) {
    default: return new QWidget(parent);
    }
}

} // namespace ink

#include "onboarding/tour_demos.h"

#include <QWidget>

#include "onboarding/typewriter_demo.h"

namespace ink {

QWidget *makeTourDemo(int slide, const TourDemoContext &context, QWidget *parent)
{
    switch (slide) {
    case 0: return new TypewriterDemo(context, parent);
    default: return new QWidget(parent);
    }
}

} // namespace ink

/*
 * Turns a slide index into a new demo widget. The case numbers follow the order of the table in
 * `TourPage::slides`, so moving a slide there means moving its case here too.
 */
#include "onboarding/tour_demos.h"

#include <QWidget>

#include "onboarding/coach_demo.h"
#include "onboarding/companion_demo.h"
#include "onboarding/plan_demo.h"
#include "onboarding/publish_demo.h"
#include "onboarding/rewards_demo.h"
#include "onboarding/typewriter_demo.h"

namespace ink {

QWidget *makeTourDemo(int slide, const TourDemoContext &context, QWidget *parent)
{
    switch (slide) {
    // Takes the whole context, where the others get just the parts they use.
    case 0: return new TypewriterDemo(context, parent);
    case 1: return new CompanionDemo(context.reduceMotion, context.store, parent);
    case 2: return new RewardsDemo(context.reduceMotion, parent);
    case 3: return new PlanDemo(context.reduceMotion, parent);
    case 4: return new CoachDemo(context.reduceMotion, parent);
    default: return new PublishDemo(context.reduceMotion, parent);
    }
}

} // namespace ink

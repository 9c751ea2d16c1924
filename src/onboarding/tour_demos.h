#pragma once

class QWidget;

namespace ink {

class OnboardingModel;
class Store;

// What the tour's demos read: they write nothing.
struct TourDemoContext
{
    // Every demo shows its resting state at once, with nothing in motion.
    bool reduceMotion = false;
    // The library: its settings give the key sounds, its companion the figure.
    Store *store = nullptr;
    // The answers: the machine the writer picked, the companion kind.
    OnboardingModel *model = nullptr;
};

// The demo of one slide of the tour (0 to 5: typewriter, companion, rewards,
// plan, coach, publish), new and at its beginning; any other slide gets the
// publishing demo. Each runs its timed steps on a SequenceRunner of its own, so
// they end with it.
QWidget *makeTourDemo(int slide, const TourDemoContext &context, QWidget *parent);

} // namespace ink

/*
 * Shows one companion figure by hosting a child widget that fills it. While the model has a draft
 * the child is a PetCanvas that asks lookFor() for its looks; otherwise it is a CompanionView fed
 * by the store. rebuild() swaps the child when a draft appears or goes, or when set() changes what
 * is shown.
 */
#include "onboarding/onb_pet_view.h"

#include <QAccessible>

#include "companion/companion.h"
#include "companion/companion_view.h"
#include "companion/pet_bus.h"
#include "companion/pet_canvas.h"
#include "onboarding/onboarding_model.h"

namespace ink {

OnbPetView::OnbPetView(OnboardingModel &model, Store &store, int size, const QString &kind, qint64 stage,
                       const QString &mood, bool animated, QWidget *parent)
    : QWidget(parent), model_(model), store_(store), size_(size), kind_(kind), stage_(stage), mood_(mood),
      animated_(animated)
{
    setFixedSize(size, size);
    // The first draft replaces the library's companion; later edits of the
    // draft reach the canvas through its look function on the next frame.
    connect(&model_, &OnboardingModel::changed, this, [this] {
        if (model_.draft().has_value() != drawnFromDraft_)
            rebuild();
        else if (figure_)
            figure_->update();
    });
    rebuild();
}

// Measures how far the draft's xp for this kind lies between the thresholds of this stage and the
// next: with a stage running from 100 to 300, an xp of 150 gives 0.25.
double OnbPetView::progress(const Pet &draft, const QString &kind, qint64 stage)
{
    if (kind == QLatin1String("cat") || kind == QLatin1String("human") || kind == QLatin1String("author"))
        return 0;
    const auto &at = Companion::stageAt;
    // The last stage has no next threshold to measure against, so it counts as complete.
    if (stage >= qint64(at.size()) - 1)
        return 1;
    // A negative stage is read as stage 0, which keeps the index inside the table.
    const qint64 from = at[std::size_t(std::max<qint64>(stage, 0))];
    const qint64 to = at[std::size_t(std::max<qint64>(stage, 0)) + 1];
    return double(draft.xpBy.value(kind, 0) - from) / double(to - from);
}

PetLook OnbPetView::lookFor(const Pet &draft, const QString &kind, qint64 stage, const QString &mood)
{
    PetLook look;
    look.kind = kind;
    look.hue = double(draft.hue);
    look.hat = draft.hat;
    look.mood = mood;
    look.stage = stage;
    look.prog = progress(draft, kind, stage);
    if (kind == QLatin1String("cat"))
        look.cat = draft.cat;
    if (kind == QLatin1String("human"))
        look.human = draft.human;
    if (kind == QLatin1String("author")) {
        look.author = draft.author;
        // An author's progress comes from Companion::authorProgress() instead, as progress()
        // returns 0 for that kind.
        look.authorFrac = Companion::authorProgress(draft).frac;
        look.authorTier = stage;
    }
    return look;
}

void OnbPetView::set(const QString &kind, qint64 stage, const QString &mood, bool animated)
{
    // Setting the same values again keeps the present figure instead of building a new one.
    if (kind == kind_ && stage == stage_ && mood == mood_ && animated == animated_)
        return;
    kind_ = kind;
    stage_ = stage;
    mood_ = mood;
    animated_ = animated;
    rebuild();
}

void OnbPetView::rebuild()
{
    delete figure_;
    drawnFromDraft_ = model_.draft().has_value();
    if (drawnFromDraft_) {
        auto *canvas = new PetCanvas(
            size_,
            [this] {
                // Runs when the canvas asks for its look, so it reads the draft as it is then. The
                // draft may have gone before the rebuild, hence the empty look.
                const std::optional<Pet> &draft = model_.draft();
                return draft ? lookFor(*draft, kind_, stage_, mood_) : PetLook();
            },
            animated_, this);
        canvas->setPurrAt(PetBus::distantPast);
        // The plain id serves as the accessible name if the kind isn't in the list.
        QString title = kind_;
        for (const Companion::Choice &choice : Companion::kinds())
            if (choice.id == kind_)
                title = choice.label;
        canvas->setAccessibleName(title);
        figure_ = canvas;
    } else {
        CompanionView::Options options;
        options.size = size_;
        options.kind = kind_;
        options.stage = stage_;
        options.mood = mood_;
        options.animated = animated_;
        auto *view = new CompanionView(options, this);
        view->setStore(&store_);
        figure_ = view;
    }
    figure_->setGeometry(0, 0, size_, size_);
    // A child added to a parent that is already visible stays hidden until it is shown.
    figure_->show();
}

} // namespace ink

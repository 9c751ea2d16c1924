#pragma once

#include <QWidget>

#include "companion/pet_look.h"

namespace ink {

class CompanionView;
class OnboardingModel;
class PetCanvas;
class Store;

// One companion figure of the questionnaire, of a kind, stage and mood its
// page names. Its looks come from the model's draft, so an edit in the look
// rows shows at once; until the draft exists, from the library's companion.
class OnbPetView : public QWidget
{
    Q_OBJECT
public:
    OnbPetView(OnboardingModel &model, Store &store, int size, const QString &kind, qint64 stage, const QString &mood,
               bool animated, QWidget *parent = nullptr);

    // The drawing input for a draft.
    static PetLook lookFor(const Pet &draft, const QString &kind, qint64 stage, const QString &mood);
    // The way through a stage of a kind that grows by words.
    static double progress(const Pet &draft, const QString &kind, qint64 stage);

    void set(const QString &kind, qint64 stage, const QString &mood, bool animated);
    QString kind() const { return kind_; }
    qint64 stage() const { return stage_; }
    // The figure on screen: a PetCanvas with a draft, else a CompanionView.
    QWidget *figure() const { return figure_; }

private:
    void rebuild();

    OnboardingModel &model_;
    Store &store_;
    int size_;
    QString kind_;
    qint64 stage_;
    QString mood_;
    bool animated_;
    bool drawnFromDraft_ = false;
    QWidget *figure_ = nullptr;
};

} // namespace ink

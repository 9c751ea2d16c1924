/*
 * Opens the onboarding as a preview in a sheet, either whole or held to a single page. Both entry
 * points go through one helper, which builds model and flow, fits the sheet to the screen and ties
 * the ways of ending the preview to closing it.
 */
#include "app/onboarding_preview.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/window_sheets.h"
#include "onboarding/onboarding_flow.h"
#include "store/store.h"

namespace ink {

namespace {

const QSize previewMinimum(980, 720);
const QSize previewIdeal(1100, 800);

OnboardingPreview show(QWidget *over, Store &store, std::optional<OnboardingModel::Page> only)
{
    auto *model = new OnboardingModel(true, QStringLiteral("new"));
    if (only)
        model->setPage(*only);
    auto *flow = new OnboardingFlow(*model, store);
    // At least the preview's minimum, but never more than the screen holds.
    const QScreen *screen = over && over->window() ? over->window()->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : previewIdeal;
    // On a free area of 1024 by 600 the minimum becomes 980 by 600, and the sheet opens at 1024 by
    // 600.
    flow->setMinimumSize(previewMinimum.boundedTo(room));
    QDialog *sheet = WindowSheets::present(over, flow, store.settings().uiFont);
    sheet->resize(previewIdeal.boundedTo(room).expandedTo(flow->minimumSize()));
    // The sheet's children go in the order they came: the flow, which refers
    // to the model, before the model.
    model->setParent(sheet);
    // The model keeps a copy of this closure, so the guarded pointer makes a call after the sheet
    // is gone do nothing.
    QPointer<QDialog> closing(sheet);
    const auto end = [closing] {
        if (closing)
            closing->close();
    };
    model->setClose(end);
    QObject::connect(model, &OnboardingModel::doneChanged, sheet, [end](bool done) {
        if (done)
            end();
    });
    // Connected after setPage above, so that moving to the starting page does not itself end the
    // preview.
    if (only) {
        QObject::connect(model, &OnboardingModel::pageChanged, sheet, [model, end, page = *only] {
            if (model->page() != page)
                end();
        });
    }
    return {sheet, model};
}

} // namespace

OnboardingPreview OnboardingPreview::present(QWidget *over, Store &store)
{
    return show(over, store, std::nullopt);
}

OnboardingPreview OnboardingPreview::presentTour(QWidget *over, Store &store)
{
    return show(over, store, OnboardingModel::Page::tour);
}

} // namespace ink

#include "theme/bundled_column.h"

#include <QEvent>
#include <QSet>

namespace ink {

namespace {

// A bundle the column no longer holds keeps the widgets the caller left out
// of the column where they were, as a column keeps a widget it no longer
// places, and goes after the last of them.
class Bundle : public TallColumn
{
public:
    using TallColumn::TallColumn;

    void retire()
    {
        setWidgets({});
        retired_ = true;
        goIfEmpty();
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = TallColumn::event(event);
        if (event->type() == QEvent::ChildRemoved && retired_)
            goIfEmpty();
        return handled;
    }

private:
    void goIfEmpty()
    {
        if (findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            deleteLater();
    }

    bool retired_ = false;
};

// A run of widgets that stand together in one bundle: one the column holds,
// or a new one.
struct Run
{
    TallColumn *bundle = nullptr;
    QList<QWidget *> widgets;
};

} // namespace

BundledColumn::BundledColumn(QWidget *parent)
    : TallColumn(parent)
{
}

void BundledColumn::setBundledWidgets(const QList<QWidget *> &widgets)
{
    const QList<QWidget *> bundles = TallColumn::widgets();
    const QSet<QWidget *> held(bundles.begin(), bundles.end());
    const qsizetype count = widgets.size();
    // Each widget's bundle now, if the column holds it.
    QList<TallColumn *> owner(count);
    for (qsizetype i = 0; i < count; ++i) {
        QWidget *parent = widgets[i]->parentWidget();
        owner[i] = held.contains(parent) ? static_cast<TallColumn *>(parent) : nullptr;
    }
    // Where the first widget at or after each place that is in a bundle stands.
    QList<qsizetype> nextHeld(count + 1, count);
    for (qsizetype i = count - 1; i >= 0; --i)
        nextHeld[i] = owner[i] ? i : nextHeld[i + 1];

    // The widget that holds the window's keyboard, and those next to it in
    // its bundle, stand together in that bundle.
    TallColumn *kept = nullptr;
    qsizetype keptFrom = -1;
    for (QWidget *up = window()->focusWidget(); up && !kept; up = up->parentWidget()) {
        if (!held.contains(up->parentWidget()))
            continue;
        keptFrom = widgets.indexOf(up);
        if (keptFrom < 0)
            break;
        kept = owner[keptFrom];
        while (keptFrom > 0 && owner[keptFrom - 1] == kept)
            --keptFrom;
    }

    QList<Run> runs;
    QSet<QWidget *> claimed;
    // The bundle of the widget at `at`, if a run may start there with it.
    const auto claimable = [&](qsizetype at) -> TallColumn * {
        TallColumn *bundle = at < count ? owner[at] : nullptr;
        if (!bundle || claimed.contains(bundle) || (bundle == kept && at != keptFrom))
            return nullptr;
        return bundle;
    };
    const auto start = [&](TallColumn *bundle, QWidget *widget) {
        if (bundle)
            claimed.insert(bundle);
        runs.append(Run{bundle, {widget}});
    };
    for (qsizetype i = 0; i < count; ++i) {
        QWidget *widget = widgets[i];
        Run *last = runs.isEmpty() ? nullptr : &runs.last();
        if (last && owner[i] && owner[i] == last->bundle) {
            last->widgets.append(widget);
        } else if (TallColumn *bundle = claimable(i)) {
            start(bundle, widget);
        } else {
            // A widget new to the column, or whose bundle stands elsewhere:
            // it joins the run above it while that has room, and always
            // where it stands between widgets of that run's bundle.
            const qsizetype next = nextHeld[i + 1];
            if (last && (last->widgets.size() < bundleSize || (next < count && owner[next] == last->bundle)))
                last->widgets.append(widget);
            else if (TallColumn *below = claimable(next); below && below->widgets().size() < bundleSize)
                start(below, widget);
            else
                start(nullptr, widget);
        }
    }

    QList<QWidget *> placed;
    for (const Run &run : std::as_const(runs)) {
        TallColumn *bundle = run.bundle ? run.bundle : new Bundle(this);
        if (bundle->widgets() != run.widgets)
            bundle->setWidgets(run.widgets);
        placed.append(bundle);
    }
    if (placed != bundles)
        setWidgets(placed);
    for (QWidget *bundle : bundles) {
        if (!claimed.contains(bundle))
            static_cast<Bundle *>(bundle)->retire();
    }
}

QList<QWidget *> BundledColumn::bundledWidgets() const
{
    QList<QWidget *> out;
    for (QWidget *bundle : TallColumn::widgets())
        out += static_cast<const TallColumn *>(bundle)->widgets();
    return out;
}

} // namespace ink

/*
 * Shows one companion in a fixed square and keeps it current from two sources: the store gives
 * settings and mood, the shared PetBus gives speech, chewing and purring. A library change passes
 * through followStore, which lets it on to refresh if the pet record or the mood differs from the
 * copies held here. refresh renews those copies, gives the canvas a new look and ends in
 * followBus, where bus signals also arrive directly. Clicks, keys and a screen reader's press go
 * out as PetBus::poke and change nothing in the view themselves.
 */
#include "companion/companion_view.h"

#include "companion/companion.h"
#include "companion/pet_bubble.h"
#include "companion/pet_bus.h"
#include "companion/pet_canvas.h"
#include "platform/clock.h"
#include "store/store.h"
#include "theme/accessible_parts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace ink {

namespace {

// One element for screen readers, named by the view's label; a pokable view
// is a button whose press pokes, and the canvas inside is not announced.
class CompanionAccessible : public QAccessibleWidget
{
public:
    // The role is settled here from the options, so a picture-only view is announced as a graphic
    // and offers no press.
    explicit CompanionAccessible(CompanionView *view)
        : QAccessibleWidget(view, view->options().pokable ? QAccessible::Button : QAccessible::Graphic)
    {
    }
    // These three answers must agree: a count of 0, no child and an index of -1 keep the canvas
    // and bubble out of the accessible tree.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QStringList actionNames() const override
    {
        return static_cast<CompanionView *>(widget())->options().pokable ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &name) override
    {
        // Checked again although actionNames offers nothing for a picture, since an action can be
        // requested by name without asking for the list first.
        if (name == pressAction() && static_cast<CompanionView *>(widget())->options().pokable)
            PetBus::shared().poke();
    }
};

} // namespace

CompanionView::CompanionView(const Options &options, QWidget *parent)
    : QWidget(parent), options_(options), canvas_(new PetCanvas(options.size, {}, options.animated, this))
{
    installAccessibleFactory(QStringLiteral("ink::CompanionView"), [](QObject *object) -> QAccessibleInterface * {
        // The cast holds only while the factory is asked for objects of the class named above.
        return new CompanionAccessible(static_cast<CompanionView *>(object));
    });
    setObjectName(QStringLiteral("companionView"));
    setFixedSize(options.size, options.size);
    // Presses fall through the canvas to this widget, so mousePressEvent sees a click on the
    // drawing too.
    canvas_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (options.pokable) {
        // Tab reaches the view but a click does not focus it, so poking the companion leaves the
        // keyboard where it was.
        setFocusPolicy(Qt::TabFocus);
        // Integer division: the default size of 86 gives a radius of 21.
        setProperty("focusRingRadius", options.size / 4);
        setCursor(Qt::PointingHandCursor);
    } else {
        // The view is a picture only: clicks reach whatever holds it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (options.showsBubble)
        bubble_ = new PetBubble(this);
    PetBus &bus = PetBus::shared();
    connect(&bus, &PetBus::bubbleChanged, this, &CompanionView::followBus);
    connect(&bus, &PetBus::chompUntilChanged, this, &CompanionView::followBus);
    connect(&bus, &PetBus::purrAtChanged, this, &CompanionView::followBus);
    refresh();
}

void CompanionView::setStore(Store *store)
{
    // Without this, the previous store's signals would still reach the view after the switch.
    // Passing null leaves the last copied settings and mood on show.
    if (store_)
        disconnect(store_, nullptr, this, nullptr);
    store_ = store;
    if (store_) {
        connect(store_, &Store::libraryChanged, this, &CompanionView::followStore);
        connect(store_, &Store::loaded, this, &CompanionView::refresh);
    }
    refresh();
}

void CompanionView::setSnapshot(const Settings &settings, const QString &mood)
{
    // With no store set, refresh keeps the values given here instead of overwriting them.
    store_ = nullptr;
    settings_ = settings;
    mood_ = mood;
    refresh();
}

bool CompanionView::isOwn() const
{
    return PetLook::isOwn(settings_, options_.kind);
}

// The companion's own name and stage are used when no kind is chosen or the chosen one is the kind
// in the settings. Another kind gets its label from the table, and an id not listed there is
// returned as it stands. A stage fixed in the options does not alter the text.
QString CompanionView::label() const
{
    const QString kind = options_.kind.value_or(settings_.pet.kind);
    if (kind == settings_.pet.kind)
        return Companion::displayName(settings_) + QStringLiteral(", ") + Companion::stageName(settings_);
    for (const Companion::Choice &row : Companion::kinds()) {
        if (row.id == kind)
            return row.label;
    }
    return kind;
}

// All the companion shows comes from its own record and the day's mood: a
// change elsewhere in the library, a key typed into a scene most of all,
// leaves it as it was.
void CompanionView::followStore()
{
    if (store_->settings().pet != settings_.pet || store_->mood() != mood_)
        refresh();
}

void CompanionView::refresh()
{
    if (store_) {
        settings_ = store_->settings();
        mood_ = store_->mood();
    }
    PetLook::Request request{options_.kind, options_.stage, options_.hat, options_.mood.value_or(mood_)};
    // A local copy, so that the function below captures the settings by value and not through
    // `this`. It reads the clock at each call, while settings and request stay as they were at
    // this refresh.
    const Settings settings = settings_;
    canvas_->setLook([settings, request] { return PetLook::build(settings, request, Clock::nowMs()); });
    setAccessibleName(label());
    setToolTip(options_.pokable ? label() : QString());
    followBus();
}

void CompanionView::followBus()
{
    const PetBus &bus = PetBus::shared();
    const bool own = isOwn();
    const qint64 now = Clock::nowMs();
    // A view with a fixed stage does not chew, even when it shows the writer's own kind.
    const bool chomp = own && !options_.stage && bus.chompUntil() > now;
    canvas_->setChomp(chomp);
    if (chomp) {
        // The chew ends by itself: draw its last frame even when nothing moves.
        QTimer::singleShot(int(std::min<qint64>(bus.chompUntil() - now + 1, 1000)), this, &CompanionView::followBus);
    }
    canvas_->setPurrAt(own ? bus.purrAt() : PetBus::distantPast);
    if (bubble_)
        bubble_->setText(bus.bubble().value_or(QString()));
}

void CompanionView::mousePressEvent(QMouseEvent *event)
{
    if (options_.pokable && event->button() == Qt::LeftButton) {
        PetBus::shared().poke();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CompanionView::keyPressEvent(QKeyEvent *event)
{
    // Other keys go to the base class, which leaves them for the parent to handle.
    if (options_.pokable && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        PetBus::shared().poke();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ink

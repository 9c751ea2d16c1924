/*
 * Shows the onboarding step that offers a daily reminder and turns the writer's choice into model
 * answers and a scheduled notification. The time field writes to the model, and the model's
 * changed signal runs refresh(), which updates the field and the preview from it. remind() asks
 * the notifier, stores the time and schedules on a yes, and calls next_ only when the page still
 * applies. asking_ bars a second question while one is open, and entered_ limits the preview's
 * entrance to the first showing.
 */
#include "onboarding/reminders_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include "model/text_helpers.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/reminder_preview.h"
#include "onboarding/reminder_time_edit.h"
#include "onboarding/writing_reminders.h"
#include "platform/notifier.h"
#include "platform/system_appearance.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"
#include "theme/brand_quiet_style.h"

namespace ink {

namespace {

constexpr int dayMinutes = 24 * 60;

// The range is half open: 0 is midnight and 1439 is 23:59, while 1440 is already outside. The wide
// type lets a model value be checked before it is narrowed to int.
bool withinDay(qint64 minutes)
{
    return minutes >= 0 && minutes < dayMinutes;
}

// The card behind the time row: the page's card colour and a hairline.
class TimeRowCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        paintBrandCard(this, 16);
    }
};

// The white turning arc the button shows while the question is open.
class ButtonSpinner : public QWidget
{
public:
    explicit ButtonSpinner(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(20, 20);
        // The spinner lies on top of the button as its child, so mouse events must pass through it
        // to the button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        turn_.setInterval(40);
        connect(&turn_, &QTimer::timeout, this, [this] {
            // Steps of 24 degrees every 40 ms make a full turn in 15 ticks, or 600 ms. The
            // remainder keeps the angle below 360.
            angle_ = (angle_ + 24) % 360;
            update();
        });
    }
    void setTurning(bool on)
    {
        setVisible(on);
        on ? turn_.start() : turn_.stop();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(Qt::white, 2.2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Qt counts arcs in sixteenths of a degree, with positive angles running anticlockwise, so
        // the negated start turns the arc clockwise. The span of 270 degrees leaves a quarter
        // open. The inset of 2 leaves room for half the pen's width.
        p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -angle_ * 16, 270 * 16);
    }

private:
    QTimer turn_;
    int angle_ = 0;
};

} // namespace

RemindersPage::RemindersPage(OnboardingModel &model, std::function<void()> next, QWidget *parent)
    : QWidget(parent), model_(model), next_(std::move(next))
{
    setObjectName(QStringLiteral("remindersPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(tr("Daily reminder"), tr("A nudge at writing time?"),
                                  tr("Writers who write at the same time each day finish more often. "
                                     "We'll send one gentle reminder a day."),
                                  640, this);
    outer->addWidget(frame);

    auto *column = new QVBoxLayout;
    column->setSpacing(22);
    preview_ = new ReminderPreview(frame);
    column->addLayout(centredRow(preview_));

    timeRow_ = new TimeRowCard(frame);
    timeRow_->setMaximumWidth(ReminderPreview::maxWidth);
    auto *row = new QHBoxLayout(timeRow_);
    row->setContentsMargins(18, 12, 18, 12);
    auto *label = new QLabel(tr("Remind me at"), timeRow_);
    label->setObjectName(QStringLiteral("timeLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(brandFont(QStringLiteral("Public Sans"), 16, QFont::DemiBold));
    row->addWidget(label);
    row->addStretch(1);
    time_ = new ReminderTimeEdit(timeRow_);
    label->setBuddy(time_);
    row->addWidget(time_);
    column->addLayout(centredRow(timeRow_));
    unavailable_ = new QLabel(WritingReminders::unavailable() + QLatin1Char(' ') + tr("You can turn it on later in Settings."));
    unavailable_->setObjectName(QStringLiteral("reminderUnavailable"));
    unavailable_->setTextFormat(Qt::PlainText);
    unavailable_->setWordWrap(true);
    unavailable_->setAlignment(Qt::AlignCenter);
    unavailable_->setMaximumWidth(ReminderPreview::maxWidth);
    unavailable_->setFont(brandFont(QStringLiteral("Public Sans"), 14, QFont::Normal));
    unavailable_->hide();
    column->addLayout(centredRow(unavailable_));
    frame->content()->addLayout(column);

    remind_ = frame->addAction(tr("Remind me"));
    remind_->setObjectName(QStringLiteral("remindButton"));
    remind_->setSymbol(QStringLiteral("bell.fill"));
    // The label gives way to the spinner while asking; the name stays.
    remind_->setAccessibleName(tr("Remind me"));
    spinner_ = new ButtonSpinner(remind_);
    spinner_->hide();
    later_ = BrandQuietStyle::make(tr("Maybe later"), frame);
    later_->setObjectName(QStringLiteral("laterButton"));
    frame->footer()->addWidget(later_, 0, Qt::AlignHCenter);

    // The picker changes the answer only; nothing is scheduled until "Remind me".
    connect(time_, &QTimeEdit::timeChanged, this,
            [this](QTime time) { model_.setReminderMinutes(time.hour() * 60 + time.minute()); });
    connect(remind_, &StyledButton::clicked, this, &RemindersPage::remind);
    // Declining is recorded before the flow moves on, so the next step already finds the answer in
    // the model.
    connect(later_, &StyledButton::clicked, this, [this] {
        model_.setReminderOn(false);
        next_();
    });
    connect(&model_, &OnboardingModel::changed, this, &RemindersPage::refresh);
    // The first call fills the field and the preview from the model, since no changed signal has
    // come yet.
    refresh();
    recolour();
}

void RemindersPage::refresh()
{
    const qint64 minutes = model_.reminderMinutes();
    // A restored time outside the day shows the time it is now.
    const QTime shown = withinDay(minutes) ? QTime(int(minutes / 60), int(minutes % 60)) : QTime::currentTime();
    // The field is touched only when the hour or minute differs, so a change that came from typing
    // in it does not reset it in mid-edit. Seconds are left out of the comparison because the
    // current time carries them.
    if (time_->time().hour() != shown.hour() || time_->time().minute() != shown.minute()) {
        // Blocking the signal keeps a time set from here, such as the fallback to the present
        // time, from being written to the model as if the writer had chosen it.
        const QSignalBlocker quiet(time_);
        time_->setTime(QTime(shown.hour(), shown.minute()));
    }
    // Built from the shown time and not the raw answer, so the large clock agrees with the field:
    // 510 minutes gives 8:30 in both.
    preview_->setClock(WritingReminders::timeLabel(shown.hour() * 60 + shown.minute()));
    preview_->setBody(WritingReminders::body(model_.petName(model_.petKind()), model_.dailyGoal()));
}

void RemindersPage::remind()
{
    if (asking_)
        return;
    setAsking(true);
    // In preview mode the notifier is not asked and no time is stored; the answer counts as yes
    // and the flow goes on.
    if (model_.isPreview()) {
        model_.setReminderOn(true);
        setAsking(false);
        next_();
        return;
    }
    const qint64 chosen = model_.reminderMinutes();
    const int minutes = withinDay(chosen) ? int(chosen) : WritingReminders::defaultMinutes;
    // The name and goal are copied before asking, because the callback may run when the page or
    // even the model no longer exists.
    const QString name = model_.petName(model_.petKind());
    const qint64 goal = model_.dailyGoal();
    Notifier *notifier = &Notifier::shared();
    // The two are guarded separately: the model can outlive the page, and the answer is still
    // recorded then.
    QPointer<OnboardingModel> model(&model_);
    QPointer<RemindersPage> page(this);
    // The captures are copies and guarded pointers, and the body reaches members only through
    // page, after checking it.
    notifier->requestAuthorization([=](bool granted) {
        if (granted) {
            // The time goes into the settings before scheduling, as schedule() is given only the
            // name, the goal and the notifier.
            QSettings().setValue(WritingReminders::minutesKey, minutes);
            WritingReminders::schedule(name, goal, *notifier);
        }
        if (model)
            model->setReminderOn(granted);
        // Checked only after the model has its answer, so that a closed page does not lose it.
        if (!page)
            return;
        page->setAsking(false);
        // Without a notification service the page stays to say so; "Maybe
        // later" moves on.
        page->unavailable_->setVisible(!granted);
        // The writer may have gone to another step while the question was open; calling next_ then
        // would skip a step. The page is therefore matched against the model's current one.
        if (granted && model && model->page() == OnboardingModel::Page::reminders)
            page->next_();
    });
}

void RemindersPage::setAsking(bool asking)
{
    asking_ = asking;
    remind_->setEnabled(!asking);
    remind_->setText(asking ? QString() : tr("Remind me"));
    remind_->setSymbol(asking ? QString() : QStringLiteral("bell.fill"));
    // Centred anew at each start, since the button's size is settled by the layout and may have
    // changed since the last time.
    if (asking)
        spinner_->move((remind_->width() - spinner_->width()) / 2, (remind_->height() - spinner_->height()) / 2);
    // The member is a plain QWidget because ButtonSpinner is local to this source; the cast holds
    // as long as the constructor creates that type.
    static_cast<ButtonSpinner *>(spinner_)->setTurning(asking);
}

void RemindersPage::recolour()
{
    const Brand brand = Brand::of(this);
    QPalette palette = timeRow_->palette();
    palette.setColor(QPalette::WindowText, OnbPalette::heading(brand));
    palette.setColor(QPalette::Text, OnbPalette::heading(brand));
    palette.setColor(QPalette::Base, OnbPalette::tile(brand));
    palette.setColor(QPalette::Button, OnbPalette::tile(brand));
    palette.setColor(QPalette::ButtonText, OnbPalette::heading(brand));
    // The label is found by the object name given in the constructor, and the result is used
    // directly, so both names must change together.
    timeRow_->findChild<QLabel *>(QStringLiteral("timeLabel"))->setPalette(palette);
    QPalette note = unavailable_->palette();
    note.setColor(QPalette::WindowText, OnbPalette::heading(brand));
    unavailable_->setPalette(note);
    time_->setPalette(palette);
    // The card is custom painted and gets no new palette here, so it needs its own repaint.
    timeRow_->update();
}

void RemindersPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page can be shown more than once, for example when the writer steps back to it; the
    // entrance plays the first time only.
    if (entered_)
        return;
    entered_ = true;
    preview_->enter(SystemAppearance::shared().reduceMotion());
}

bool RemindersPage::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent())
        recolour();
    return QWidget::event(event);
}

} // namespace ink

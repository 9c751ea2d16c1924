/*
 * Lets the user set, change or clear the deadline of the current novel, stored as a day key with
 * an empty string for none. The button, the date field and the clear button all write through
 * setDeadline(), which edits the store and leaves the controls alone. They switch over in
 * refresh(), which is called here only by the constructor, so the owner has to call it after the
 * project changes.
 */
#include "planning/deadline_picker.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "model/day_key.h"
#include "planning/desk_figures.h"
#include "platform/clock.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// "Set a deadline": a calendar and the words, filling a field-like box.
class SetDeadlineButton : public QAbstractButton
{
public:
    SetDeadlineButton()
    {
        setText(QStringLiteral("Set a deadline"));
        setFont(systemFont(14));
        setCursor(Qt::PointingHandCursor);
        setProperty("focusRingRadius", 7);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        ScrPaint::followTheme(this);
    }
    // Adds up the same paddings that paintEvent() uses: 10 before the icon, 8 between icon and
    // words, 10 after them. A change to one needs the same change in the other.
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(font());
        const qreal icon = SymbolIcon::sideForFontSize(14);
        return QSize(int(std::ceil(10 + icon + 8 + fm.horizontalAdvance(text()) + 10)),
                     int(std::ceil(8 + std::max(fm.height(), icon) + 8)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ScrPaint::roundedBox(p, QRectF(rect()), 7, t.paper, t.line);
        const qreal icon = SymbolIcon::sideForFontSize(14);
        SymbolIcon::paint(p, QRectF(10, (height() - icon) / 2, icon, icon), QStringLiteral("calendar"), t.muted);
        p.setPen(t.muted);
        // The 28 is the sum of the three horizontal paddings, 10 + 8 + 10, so the words end 10
        // short of the right edge.
        p.drawText(QRectF(10 + icon + 8, 0, width() - icon - 28, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

DeadlinePicker::DeadlinePicker(Store &store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    set_ = new SetDeadlineButton;
    connect(set_, &QAbstractButton::clicked, this,
            [this] { setDeadline(DeskFigures::deadlineFromNow(Clock::now())); });
    row->addWidget(set_);
    date_ = new QDateEdit;
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("MMM d, yyyy"));
    // Without an explicit minimum the field would begin at Qt's default in 1752.
    date_->setMinimumDate(QDate(100, 1, 1));
    date_->setMaximumDate(QDate(9999, 12, 31));
    date_->setAccessibleName(QStringLiteral("Deadline"));
    // Its size only: a size in the style sheet would pin the family the
    // field had when it was polished.
    date_->setFont(systemFont(14));
    // dateChanged is also emitted when refresh() sets the date from code. The showing_ flag tells
    // the two apart; without it, just displaying a novel's deadline would count as an edit.
    connect(date_, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        if (!showing_)
            setDeadline(DayKey::key(date));
    });
    row->addWidget(date_, 1);
    clear_ = new ScrIconButton(QStringLiteral("xmark.circle.fill"), QStringLiteral("Clear the deadline"));
    connect(clear_, &QAbstractButton::clicked, this, [this] { setDeadline(QString()); });
    row->addWidget(clear_);
    // The date field in the look of the other fields: paper, a hairline, rounded.
    ScrPaint::followTheme(date_, [this] {
        const Theme &t = ThemeContext::current();
        date_->setStyleSheet(QStringLiteral("QDateEdit { background: %1; color: %2; border: 1px solid %3;"
                                            " border-radius: 7px; padding: 6px 8px; }"
                                            " QDateEdit::drop-down { border: none; width: 18px; }")
                                 .arg(t.paper.name(), t.ink.name(), t.line.name()));
    });
    refresh();
}

void DeadlinePicker::changeEvent(QEvent *event)
{
    // A styled field keeps the family it was polished with; polished again, it
    // takes the new interface font.
    if (event->type() == QEvent::FontChange)
        date_->setStyleSheet(date_->styleSheet());
    QWidget::changeEvent(event);
}

// The set button passes a date three calendar months on, the field its own date, and the clear
// button an empty string.
void DeadlinePicker::setDeadline(const QString &dayKey)
{
    store_.edit([&dayKey](Project &p) { p.deadline = dayKey; });
}

// No project, no deadline and an unreadable deadline are treated alike: only the set button shows.
void DeadlinePicker::refresh()
{
    const Project *project = store_.currentProject();
    const std::optional<QDateTime> deadline = project ? DayKey::date(project->deadline) : std::nullopt;
    set_->setVisible(!deadline);
    date_->setVisible(deadline.has_value());
    clear_->setVisible(deadline.has_value());
    // A field that already has the right date is left alone, so a refresh caused by the user's own
    // choice does not set it again. The signal is delivered during setDate(), which is why raising
    // the flag just around that call is enough.
    if (deadline && date_->date() != deadline->date()) {
        showing_ = true;
        date_->setDate(deadline->date());
        showing_ = false;
    }
}

} // namespace ink

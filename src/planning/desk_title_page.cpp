/*
 * Builds the sheet on which the current novel's details are edited. Each field holds a getter and
 * a setter instead of a copy of the novel: the getter asks the store for the current project
 * whenever it is called, and the setter writes through store_.edit, so the sheet can stay up while
 * the current novel changes. refresh() makes the fields, the stepper and the deadline picker read
 * again. The goal has two inputs for one value, a typed field and a stepper, which follow
 * different limits.
 */
#include "planning/desk_title_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "model/writing_rules.h"
#include "planning/deadline_picker.h"
#include "planning/shelf_actions.h"
#include "store/store.h"
#include "theme/column_pair_layout.h"
#include "theme/font_family.h"
#include "theme/goal_refusal_label.h"
#include "theme/kr_field.h"
#include "theme/scr_armed_button.h"
#include "theme/scr_field.h"
#include "theme/scr_paint.h"
#include "theme/scr_stepper.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// These bounds belong to the stepper. A typed goal goes through WritingRules::goalFromText
// instead, so it is not held to this range here.
constexpr qint64 minSteppedGoal = 1000;
constexpr qint64 maxSteppedGoal = 10'000'000;

QFont typed(qreal size, bool bold = false)
{
    return fontFamily(QStringLiteral("Courier Prime"), size, bold, false);
}

// Puts two widgets in one holder whose height depends on its width, so that the column above can
// give it the height its present arrangement needs.
QWidget *twoUp(QWidget *first, QWidget *second)
{
    auto *pair = new QWidget;
    auto *layout = new ScrTwoUp(pair);
    layout->addWidget(first);
    layout->addWidget(second);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    pair->setSizePolicy(policy);
    return pair;
}

} // namespace

// The pointer to member picks which text of the project the field reads and writes, so one
// function serves all the plain text fields. It is captured by value and outlives this call. With
// no current project the getter yields an empty string.
KRField *DeskTitlePage::textField(const QString &placeholder, QString Project::*field, bool multiline, qreal size,
                                  bool bold)
{
    return new KRField(placeholder,
                       {[this, field] {
                            const Project *p = store_.currentProject();
                            return p ? p->*field : QString();
                        },
                        [this, field](const QString &text) { store_.edit([&](Project &p) { p.*field = text; }); }},
                       multiline, typed(size, bold));
}

DeskTitlePage::DeskTitlePage(Store &store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 26);
    column->setSpacing(16);

    auto *caption = new QLabel(QStringLiteral("TITLE PAGE"));
    QFont captionFont = systemFont(11, QFont::DemiBold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    caption->setFont(captionFont);
    column->addWidget(caption);

    title_ = textField(QStringLiteral("Untitled"), &Project::title, false, 18, true);
    column->addWidget(new ScrField(QStringLiteral("Title"), title_));

    // The author is built by hand because its setter does more than textField's: it also remembers
    // the name in the settings.
    author_ = new KRField(QString(),
                          {[this] {
                               const Project *p = store_.currentProject();
                               return p ? p->author : QString();
                           },
                           [this](const QString &text) {
                               store_.edit([&text](Project &p) { p.author = text; });
                               // Clearing the field empties this novel's author but leaves the
                               // last remembered name in the settings.
                               if (text.isEmpty())
                                   return;
                               // The settings are changed as a copy and handed back whole, so the
                               // other settings keep their values.
                               Settings settings = store_.settings();
                               settings.lastAuthor = text;
                               store_.setSettings(settings);
                           }},
                          false, typed(15));
    genre_ = textField(QString(), &Project::genre, false, 15, false);
    pairs_.append(twoUp(new ScrField(QStringLiteral("Author / pen name"), author_),
                        new ScrField(QStringLiteral("Genre"), genre_)));
    column->addWidget(pairs_.last());

    logline_ = textField(QStringLiteral("When [character] [inciting incident], they must [goal] or else [stakes]."),
                         &Project::logline, true, 15, false);
    column->addWidget(new ScrField(QStringLiteral("Logline"), logline_));
    synopsis_ = textField(QStringLiteral("The whole story in a few paragraphs, ending included."), &Project::synopsis,
                          true, 15, false);
    column->addWidget(new ScrField(QStringLiteral("Synopsis"), synopsis_));

    auto *goalBox = new QWidget;
    auto *goalColumn = new QVBoxLayout(goalBox);
    goalColumn->setContentsMargins(0, 0, 0, 0);
    goalColumn->setSpacing(4);
    auto *goalLayout = new QHBoxLayout;
    goalLayout->setContentsMargins(0, 0, 0, 0);
    goalLayout->setSpacing(6);
    goalColumn->addLayout(goalLayout);
    auto *tooLarge = new GoalRefusalLabel(false);
    goalColumn->addWidget(tooLarge);
    // The typed goal is parsed before anything is stored. A refused entry turns on the label below
    // the field and leaves the stored target as it was; the next accepted entry turns the label
    // off again and writes the number.
    goal_ = new KRField(QStringLiteral("80000"),
                        {[this] {
                             const Project *p = store_.currentProject();
                             return p ? QString::number(p->target) : QString();
                         },
                         [this, tooLarge](const QString &text) {
                             const WritingRules::TypedGoal entered = WritingRules::goalFromText(text);
                             tooLarge->setRefused(entered.refused);
                             if (!entered.refused)
                                 store_.edit([&entered](Project &p) { p.target = entered.goal; });
                         }},
                        false, typed(15));
    // The field shares its box with the stepper, so its editor carries the name itself.
    goal_->editor()->setAccessibleName(QStringLiteral("Word count goal"));
    goalLayout->addWidget(goal_, 1, Qt::AlignVCenter);
    stepper_ = new ScrStepper({[this] {
                                   const Project *p = store_.currentProject();
                                   return p ? p->target : qint64(0);
                               },
                               [this](const qint64 &value) {
                                   // The lower bound is applied once more before storing, so a
                                   // value of 400 handed over here is written as 1000.
                                   const qint64 target = std::max(value, minSteppedGoal);
                                   store_.edit([target](Project &p) { p.target = target; });
                               }},
                              minSteppedGoal, maxSteppedGoal, 1000);
    stepper_->setAccessibleName(QStringLiteral("Word count goal"));
    goalLayout->addWidget(stepper_, 0, Qt::AlignVCenter);
    deadline_ = new DeadlinePicker(store_);
    pairs_.append(twoUp(new ScrField(QStringLiteral("Word count goal"), goalBox),
                        new ScrField(QStringLiteral("Deadline"), deadline_)));
    column->addWidget(pairs_.last());

    auto *deleteRow = new QHBoxLayout;
    deleteRow->addStretch();
    delete_ = new ScrArmedButton(QStringLiteral("Delete this novel"),
                                 QStringLiteral("Click again to delete the whole novel"), QStringLiteral("trash"), true);
    connect(delete_, &ScrArmedButton::confirmed, this, [this] {
        // The pointer leads into the store's own data, so the removal gets a copy of the novel
        // that does not depend on that data staying in place. Without a current novel a confirmed
        // click does nothing.
        if (const Project *p = store_.currentProject())
            ShelfActions::remove(store_, Project(*p));
    });
    deleteRow->addWidget(delete_);
    column->addLayout(deleteRow);

    // The sheet reads its colour at every paint, but the caption's colour is set on the label, so
    // it has to be set again when the theme changes.
    ScrPaint::followTheme(this, [caption] { ScrPaint::setTextColor(caption, ThemeContext::current().muted); });
}

void DeskTitlePage::refresh()
{
    // Every input has to be listed in this function; one left out would go on showing the previous
    // novel's value after a switch.
    for (KRField *field : {title_, author_, genre_, logline_, synopsis_, goal_})
        field->refresh();
    stepper_->refresh();
    deadline_->refresh();
}

void DeskTitlePage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a pen the sheet is a plain fill with no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeContext::current().paper);
    p.drawRoundedRect(QRectF(rect()), 3, 3);
}

} // namespace ink

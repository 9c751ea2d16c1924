/*
 * Builds the font fields and the writing section, fitting controls that deal in text, QVariant or
 * 64-bit numbers to the typed settings. Each control gets a getter and a setter wrapped around
 * s(). The setters are where values are clamped, parsed or refused, since s() stores whatever it
 * is given. The lambdas hold their binding by value, so they go on working after the method that
 * built them has returned.
 */
#include "app/settings_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <limits>

#include "model/writing_rules.h"
#include "feedback/type_sounds.h"
#include "theme/font_family.h"
#include "theme/goal_refusal_label.h"
#include "theme/kr_field.h"
#include "theme/scr_check.h"
#include "theme/scr_field.h"
#include "theme/scr_fit_row.h"
#include "theme/scr_picker.h"
#include "theme/scr_stepper.h"

namespace ink {

namespace {


// Puts a label on a control in a cell that grows with its row but not below minimumWidth; the
// callers pass 150 to 200.
ScrField *field(const QString &label, QWidget *content, int minimumWidth)
{
    auto *row = new ScrField(label, content);
    row->setMinimumWidth(minimumWidth);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return row;
}

// A picker over a fixed list of family names, each its own label.
ScrPicker *fontPicker(const QStringList &families, const ScrBinding<QString> &family)
{
    QList<ScrPicker::Option> options;
    for (const QString &name : families)
        options.append({name, name});
    // The picker deals in QVariant while the setting is a QString, so both directions convert.
    return new ScrPicker(options, {[family] { return QVariant(family.get()); },
                                   [family](const QVariant &value) { family.set(value.toString()); }});
}

} // namespace

QList<QWidget *> SettingsSheet::fontFields()
{
    ScrPicker *ui = fontPicker(Fonts::uiFonts(), s(&Settings::uiFont));
    ui->setObjectName(QStringLiteral("uiFontPicker"));
    ScrPicker *write = fontPicker(Fonts::writeFonts(), s(&Settings::writeFont));
    write->setObjectName(QStringLiteral("writeFontPicker"));

    const ScrBinding<qint64> stored = s(&Settings::fontSize);
    // Only writes are clamped. The getter passes on the stored size as it is, so showing the sheet
    // changes nothing.
    auto *size = new ScrStepper({[stored] { return stored.get(); },
                                 [stored](const qint64 &value) { stored.set(WritingRules::clampFontSize(value)); }},
                                WritingRules::minFontSize, WritingRules::maxFontSize, 1);
    size->setObjectName(QStringLiteral("fontSizeStepper"));
    size->setAccessibleName(tr("Writing text size"));
    size->setBoxed(true);
    // The unit belongs to the shown text alone: a stored 14 reads "14 pt".
    size->setLabel([](qint64 value) { return tr("%1 pt").arg(value); });

    return {field(tr("Interface font"), ui, 160), field(tr("Writing font"), write, 160),
            field(tr("Writing text size"), size, 150)};
}

QList<QWidget *> SettingsSheet::writingFields()
{
    const ScrBinding<qint64> goal = s(&Settings::dailyGoal);
    auto *goalBox = new QWidget;
    auto *box = new QVBoxLayout(goalBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    box->addLayout(row);
    // A goal library.json could not give back as typed stays in the field,
    // unstored, with the reason under it.
    auto *tooLarge = new GoalRefusalLabel(true);
    box->addWidget(tooLarge);
    // The field otherwise reads back the stored goal, never what was typed.
    auto *goalField = new KRField(QStringLiteral("1000"),
                                  {[goal] { return QString::number(goal.get()); },
                                   [goal, message = QPointer<GoalRefusalLabel>(tooLarge)](const QString &text) {
                                       const WritingRules::TypedGoal typed = WritingRules::goalFromText(text);
                                       // The label is told about accepted text as well, so an
                                       // earlier refusal is taken back. It can be deleted before
                                       // the field, which may still hand over text as it loses the
                                       // focus; the QPointer is null then.
                                       if (message)
                                           message->setRefused(typed.refused);
                                       if (!typed.refused)
                                           goal.set(typed.goal);
                                   }},
                                  false, systemFont(14));
    goalField->setObjectName(QStringLiteral("goalField"));
    goalField->editor()->setAccessibleName(tr("Daily word goal"));
    row->addWidget(goalField, 1, Qt::AlignVCenter);
    // Field and stepper share one setting. After a write by either, refresh() has both read the
    // stored goal. Each has its own rule for new values: typed text goes through goalFromText(),
    // steps through steppedGoal().
    auto *goalStepper = new ScrStepper({[goal] { return goal.get(); },
                                        [goal](const qint64 &value) { goal.set(WritingRules::steppedGoal(value)); }},
                                       WritingRules::minSteppedGoal, WritingRules::maxSteppedGoal,
                                       WritingRules::goalStep);
    goalStepper->setObjectName(QStringLiteral("goalStepper"));
    goalStepper->setAccessibleName(tr("Daily word goal"));
    row->addWidget(goalStepper, 0, Qt::AlignVCenter);

    // An author never set reads as an empty field. Clearing the field stores an empty string,
    // which is not the same as unset.
    const ScrBinding<std::optional<QString>> author = s(&Settings::lastAuthor);
    auto *authorField = new KRField(tr("Used for new novels"),
                                    {[author] { return author.get().value_or(QString()); },
                                     [author](const QString &text) { author.set(text); }},
                                    false, systemFont(14));
    authorField->setObjectName(QStringLiteral("authorField"));
    authorField->editor()->setAccessibleName(tr("Default author name"));

    return {field(tr("Daily word goal"), goalBox, 200), field(tr("Default author name"), authorField, 200)};
}

ScrBinding<bool> SettingsSheet::soundWithPreview() const
{
    const ScrBinding<bool> sound = s(&Settings::sound);
    // The lambda takes the store's pointer and not the sheet, so the binding depends only on the
    // store staying alive.
    Store *store = &store_;
    // The order matters: the setting is stored first, so the settings handed to play() already
    // have the sounds on. Turning them off plays nothing.
    return {sound.get, [sound, store](const bool &on) {
                sound.set(on);
                if (!on)
                    return;
                TypeSounds::shared().play(TypeSound::character, store->settings());
            }};
}

QWidget *SettingsSheet::writing()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("writingSettings"));
    QVBoxLayout *layout = column(content);
    layout->addWidget(new ScrFitRow(writingFields(), 14));
    // The check boxes in the order they are shown. A further switch needs one more row with a
    // binding to a bool setting; only the sounds use a binding that does more than store.
    const struct
    {
        QString label;
        QString help;
        ScrBinding<bool> isOn;
    } checks[] = {
        {tr("Typewriter scrolling in the editor"), tr("Keeps the line you're typing in the middle of the screen."),
         s(&Settings::typewriter)},
        {tr("Typewriter sounds"), tr("Key strikes, the space bar, the margin bell and the carriage return."),
         soundWithPreview()},
        {tr("Show the binder"), tr("The list of parts, chapters and scenes beside the page in Write."),
         s(&Settings::binder)},
        {tr("Show the inspector"), tr("The scene's card, notes and status beside the page in Write."),
         s(&Settings::inspector)},
    };
    // refresh() finds these by their type, so they need no list of their own as the look tiles do.
    for (const auto &check : checks)
        layout->addWidget(new ScrCheck(check.label, check.help, check.isOn));
    return content;
}

} // namespace ink

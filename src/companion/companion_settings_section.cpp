/*
 * Builds the settings for word goals, names, the companion and its accessory, and keeps them level
 * with the store. Each control is given one function that reads its value from the store and
 * another that writes it back. Text fields and pickers write as they change, while number fields
 * write only once editing ends. Any change to the library comes back through `refresh`, which
 * rereads the controls but passes over a field that has the keyboard. The controls hold a pointer
 * to the store, so it has to outlive them.
 */
#include "companion/companion_settings_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include "companion/companion.h"
#include "companion/companion_view.h"
#include "companion/panel_parts.h"
#include "companion/pet_info.h"
#include "companion/pet_writes.h"
#include "companion/prizes.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/goal_refusal_label.h"
#include "theme/kr_button_style.h"
#include "theme/kr_field.h"
#include "theme/scr_paint.h"
#include "theme/scr_picker.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The prize type passed to `Prizes` for both ownership and names, so the two lookups agree.
const QString hatType = QStringLiteral("hat");
// Wide enough for the longest accessory with its lock mark.
constexpr int pickerWidth = 200;

// A label at the left and its control held to the right.
QWidget *labelled(const QString &label, QWidget *control)
{
    // Has no parent yet: the layout hands the label and the control to the row, and the row gets
    // its own owner when the caller adds it to a layout.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(PanelParts::label(label, systemFont(13), &Theme::ink), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

// The cast gives null for an editor that is not a `QLineEdit`, and callers use the result
// unchecked, so this is only for fields that edit a single line.
QLineEdit *lineOf(KRField *field)
{
    return qobject_cast<QLineEdit *>(field->editor());
}

// A text field that writes every edit.
KRField *textField(const QString &placeholder, std::function<QString()> stored, std::function<void(QString)> write,
                   const QString &name)
{
    auto *field = new KRField(placeholder, {std::move(stored), [write](const QString &typed) { write(typed); }}, false,
                              systemFont(14));
    field->setMaximumWidth(220);
    field->setMinimumWidth(160);
    lineOf(field)->setAlignment(Qt::AlignRight);
    lineOf(field)->setAccessibleName(name);
    return field;
}

} // namespace

// Reads a goal as the user's locale writes it, so "1,500" is 1500 in English. Text that is no
// whole number, empty text included, gives no value; a number that cannot be kept comes back with
// `refused` set. The two have to stay apart, because `numberField` puts the stored value back for
// the first and leaves the typed text for the second.
std::optional<WritingRules::TypedGoal> CompanionSettingsSection::wholeNumber(const QString &text)
{
    const QLocale locale;
    bool ok = false;
    const qint64 value = locale.toLongLong(text.trimmed(), &ok);
    // Passed on as plain digits, so both ways through this function meet the same rule in
    // `goalFromDigits`.
    if (ok)
        return WritingRules::goalFromDigits(QString::number(value));
    // Too long for a 64-bit integer, which the locale does not read.
    QString digits = text.trimmed();
    // The pattern below takes digits only, so the separators go first:
    // "99,999,999,999,999,999,999" becomes 20 digits, more than 64 bits hold, and is still
    // recognised as a number.
    digits.remove(locale.groupSeparator());
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    if (!whole.match(digits).hasMatch())
        return std::nullopt;
    return WritingRules::goalFromDigits(digits);
}

// A goal below `minDailyGoal` is stored as that minimum. The settings are copied, changed in one
// place and stored whole, which keeps every other setting as it was.
void CompanionSettingsSection::commitDailyGoal(Store &store, qint64 goal)
{
    Settings settings = store.settings();
    settings.dailyGoal = std::max(goal, minDailyGoal);
    store.setSettings(settings);
}

void CompanionSettingsSection::commitCounterGoal(Store &store, const QString &key, qint64 goal)
{
    Settings settings = store.settings();
    // Raised to `minCounterGoal` if lower; a goal already stored under the key is replaced.
    settings.counter.goals.insert(key, std::max(goal, minCounterGoal));
    store.setSettings(settings);
}

void CompanionSettingsSection::choose(Store &store, const QString &kind)
{
    PetWrites::chooseCompanion(store, kind);
}

// A field of whole numbers: it shows the stored value in the user's locale
// and hands over what was typed only when Return is pressed or the field is
// left. A goal library.json could not give back stays typed, unstored, and
// `tooLarge` says why.
KRField *CompanionSettingsSection::numberField(const QString &placeholder, std::function<qint64()> stored,
                                               std::function<void(qint64)> commit, const QString &name,
                                               GoalRefusalLabel *tooLarge)
{
    // The write function does nothing, so typing alone stores no half-finished number. Storing is
    // left to the handler below.
    auto *field = new KRField(placeholder, {[stored] { return QLocale().toString(stored()); }, [](const QString &) {}},
                              false, systemFont(14));
    field->setMaximumWidth(110);
    QLineEdit *line = lineOf(field);
    line->setAlignment(Qt::AlignRight);
    line->setAccessibleName(name);
    connect(line, &QLineEdit::editingFinished, this, [field, line, commit, tooLarge] {
        const std::optional<WritingRules::TypedGoal> typed = wholeNumber(line->text());
        const bool refused = typed && typed->refused;
        // Set on every finished edit, so a later number that fits, or text that is no number,
        // clears an earlier refusal.
        tooLarge->setRefused(refused);
        // Has to leave before the refresh below, which would put the stored value over the text
        // the user is meant to correct.
        if (refused)
            return;
        if (typed)
            commit(typed->goal);
        // Shows what was really stored: "1500" gains its separator, a goal under the minimum turns
        // into the minimum, and text that was no number gives way to the old value.
        field->refresh();
    });
    return field;
}

CompanionSettingsSection::~CompanionSettingsSection()
{
    // A field that has the keyboard loses it only as the fields are
    // destroyed, once this section is gone: that is no edit to keep, and
    // nothing of the section is left to keep it.
    disconnect(goal_->editor(), nullptr, this, nullptr);
    // The fields are children of this widget and are deleted only after this body has run, so the
    // pointers in the list still hold here.
    for (const auto &[key, field] : counterFields_)
        disconnect(field->editor(), nullptr, this, nullptr);
    // A library change arriving while the children are being deleted would otherwise run `refresh`
    // on fields that are gone.
    disconnect(&store_, nullptr, this, nullptr);
}

// Creates every control first and connects to the store last, because `refresh` uses all of them
// without checking for null.
CompanionSettingsSection::CompanionSettingsSection(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("companionSettings"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The functions given to the controls capture this pointer and not the section, so they read
    // and write the store without going through it.
    Store *s = &store_;

    auto *goalTooLarge = new GoalRefusalLabel(false);
    goal_ = numberField(QStringLiteral("1000"), [s] { return s->settings().dailyGoal; },
                        [s](qint64 goal) { commitDailyGoal(*s, goal); }, tr("Daily word goal"), goalTooLarge);
    column->addWidget(labelled(tr("Daily word goal"), goal_));
    column->addWidget(goalTooLarge);

    // The name of the companion shown: a cat and a person keep their own.
    name_ = textField(QStringLiteral("Inky"), [s] { return PetInfo::nameField(s->settings()).shown; },
                      [s](const QString &typed) { PetInfo::writeName(*s, typed); }, tr("Companion's name"));
    column->addWidget(labelled(tr("Companion's name"), name_));

    author_ = textField(tr("Your name"), [s] { return s->settings().lastAuthor.value_or(QString()); },
                        [s](const QString &typed) {
                            Settings settings = s->settings();
                            // Leaves the library alone when the name has not changed. An unset
                            // author is not equal to any typed text, not even an empty one.
                            if (settings.lastAuthor == typed)
                                return;
                            settings.lastAuthor = typed;
                            s->setSettings(settings);
                        },
                        tr("Default author name"));
    column->addWidget(labelled(tr("Default author name"), author_));

    QList<ScrPicker::Option> kinds;
    for (const Companion::Choice &kind : Companion::kinds())
        kinds.append({kind.id, kind.label});
    companion_ = new ScrPicker(kinds, {[s] { return QVariant(s->settings().pet.kind); },
                                       [s](const QVariant &kind) { choose(*s, kind.toString()); }});
    companion_->setAccessibleName(tr("Companion"));
    companion_->setMinimumWidth(pickerWidth);
    column->addWidget(labelled(tr("Companion"), companion_));

    column->addWidget(activeCompanion());

    // Starts without options: their labels depend on which prizes are owned, so `refresh` fills
    // them in.
    hat_ = new ScrPicker({}, {[s] { return QVariant(s->settings().pet.hat); },
                              [s](const QVariant &hat) {
                                  const QString id = hat.toString();
                                  PetWrites::editPet(*s, [&id](Pet &pet) { pet.hat = id; });
                              }});
    hat_->setLocked([s](const QVariant &hat) { return !Prizes::owned(hatType, hat.toString(), s->settings()); });
    hat_->setAccessibleName(tr("Accessory"));
    hat_->setMinimumWidth(pickerWidth);
    column->addWidget(labelled(tr("Accessory"), hat_));

    counterToggle_ = new QToolButton;
    counterToggle_->setText(tr("Word counter goals"));
    counterToggle_->setAutoRaise(true);
    counterToggle_->setArrowType(Qt::RightArrow);
    counterToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    counterToggle_->setFont(systemFont(13));
    // Changes two roles in the button's present palette and keeps the rest. The colour is read
    // from the current theme inside the function, so each run picks up the theme then in force.
    ScrPaint::followTheme(counterToggle_, [this] {
        QPalette palette = counterToggle_->palette();
        palette.setColor(QPalette::ButtonText, ThemeContext::current().ink);
        palette.setColor(QPalette::WindowText, ThemeContext::current().ink);
        counterToggle_->setPalette(palette);
    });
    column->addWidget(counterToggle_, 0, Qt::AlignLeft);
    counterRows_ = new QWidget;
    auto *rows = new QVBoxLayout(counterRows_);
    rows->setContentsMargins(18, 0, 0, 0);
    rows->setSpacing(10);
    rows->addWidget(goalRow(tr("Each session"), QStringLiteral("session")));
    rows->addWidget(goalRow(tr("Each scene"), QStringLiteral("scene")));
    rows->addWidget(goalRow(tr("Each chapter"), QStringLiteral("chapter")));
    counterRows_->setVisible(false);
    column->addWidget(counterRows_);
    connect(counterToggle_, &QToolButton::clicked, this, [this] {
        // Reads the state before it is flipped. `isHidden` looks at the rows' own flag, whereas
        // `isVisible` would also depend on the widgets around them.
        const bool open = counterRows_->isHidden();
        counterToggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        counterRows_->setVisible(open);
    });

    connect(&store_, &Store::libraryChanged, this, &CompanionSettingsSection::refresh);
    // Fills the accessory list and the two labels of the active companion, which are empty until
    // this first call.
    refresh();
}

QWidget *CompanionSettingsSection::goalRow(const QString &label, const QString &key)
{
    Store *s = &store_;
    auto *tooLarge = new GoalRefusalLabel(false);
    // A goal never set shows as 0, though `commitCounterGoal` does not store anything below its
    // minimum.
    KRField *field = numberField(QString(), [s, key] { return s->settings().counter.goals.value(key, 0); },
                                 [s, key](qint64 goal) { commitCounterGoal(*s, key, goal); }, label, tooLarge);
    // `refresh`, `counterField` and the destructor reach the counter fields only through this
    // list; a field left out would show old values and stay connected while the section is
    // destroyed.
    counterFields_.append({key, field});
    auto *row = new QWidget;
    auto *rows = new QVBoxLayout(row);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    rows->addWidget(labelled(label, field));
    rows->addWidget(tooLarge);
    return row;
}

// Finds the field of "session", "scene" or "chapter"; any other key gives null, which the caller
// has to check.
KRField *CompanionSettingsSection::counterField(const QString &key) const
{
    for (const auto &[fieldKey, field] : counterFields_) {
        if (fieldKey == key)
            return field;
    }
    return nullptr;
}

// Builds the row with the figure, its name and its stage. The two labels are kept as members
// because `refresh` writes their text, while the figure is given the store and takes no part in
// `refresh`.
QWidget *CompanionSettingsSection::activeCompanion()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    CompanionView::Options options;
    options.size = 44;
    auto *figure = new CompanionView(options);
    figure->setStore(&store_);
    layout->addWidget(figure, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    activeName_ = PanelParts::label(QString(), systemFont(13, QFont::DemiBold), &Theme::ink);
    activeStage_ = PanelParts::label(QString(), systemFont(11.5), &Theme::muted);
    activeStage_->setWordWrap(true);
    texts->addWidget(activeName_);
    texts->addWidget(activeStage_);
    layout->addLayout(texts, 1);
    StyledButton *open = KRButtonStyle::make(tr("Open Rewards"), false, true);
    Store *s = &store_;
    connect(open, &QPushButton::clicked, this, [s] {
        s->setShowSettings(false);
        s->go(AppView::rewards);
    });
    layout->addWidget(open, 0, Qt::AlignVCenter);
    return row;
}

// Runs after every library change, including those made by the controls here. A name is stored
// with each keystroke and so leads straight back to this function; rewriting the focused field
// then would disturb the typing.
void CompanionSettingsSection::refresh()
{
    const Settings &settings = store_.settings();
    // A field being typed in keeps its text; it shows the stored value once left.
    for (KRField *field : {goal_, name_, author_}) {
        if (!field->editor()->hasFocus())
            field->refresh();
    }
    for (const auto &[key, field] : counterFields_) {
        if (!field->editor()->hasFocus())
            field->refresh();
    }
    companion_->refresh();
    QList<ScrPicker::Option> hats{{QString(), Prizes::name(hatType, QString())}};
    // Built anew each time, so an accessory loses its "(locked)" mark at the first refresh after
    // it is earned.
    for (const Prizes::Row &hat : Prizes::hats())
        hats.append({hat.id, Prizes::owned(hatType, hat.id, settings) ? hat.name : hat.name + tr(" (locked)")});
    // The options have to be in place before the picker refreshes, so that the stored accessory
    // can be found among the current ones.
    hat_->setOptions(hats);
    hat_->refresh();
    activeName_->setText(Companion::displayName(settings));
    activeStage_->setText(Companion::stageName(settings) + QStringLiteral(" · Only the companion you pick grows."));
}

} // namespace ink

/*
 * Builds the typewriter's part of the settings: model card, pickers, prize grid, sound and volume,
 * switches and skin tones. The pickers and checkboxes work through bindings, pairs of a getter and
 * a setter over the store, so the settings themselves are not copied into this widget. Changes go
 * to the store, and its settingsChanged and statsChanged signals both lead to refresh, which
 * brings the controls back in line with it. While refresh runs, refreshing_ keeps the volume
 * slider from writing its value back.
 */
#include "typewriter/typewriter_settings_section.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "feedback/kr_checkbox.h"
#include "feedback/type_sounds.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_adaptive_grid.h"
#include "theme/scr_paint.h"
#include "theme/scr_picker.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "typewriter/kr_catalog.h"
#include "typewriter/kr_model_card.h"
#include "typewriter/kr_prize_grid.h"
#include "typewriter/kr_settings_writes.h"
#include "typewriter/kr_skin_tones.h"
#include "typewriter/typewriter_model_sheet.h"

namespace ink {

namespace {

// The slider counts whole steps and the setting is a fraction: one step is 1/20 = 0.05, so step 7
// stands for 0.35.
constexpr int volumeSteps = 20;
// Serves both as the least width of a field and as the width given to the grid that holds the
// fields, so the two agree.
constexpr int fieldWidth = 200;

QLabel *mutedText(const QString &text, const QFont &font)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().muted); });
    return label;
}

// A field of the picker grid: its muted title over the control.
QWidget *field(const QString &title, QWidget *content)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(mutedText(title, systemFont(12, QFont::DemiBold)));
    column->addWidget(content);
    box->setMinimumWidth(fieldWidth);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}

// A finish or paper as its menu lists it: still to be won, it says so.
QList<ScrPicker::Option> prizeRows(const QString &kind, const QList<KRCatalog::Item> &items, const Settings &settings)
{
    QList<ScrPicker::Option> rows;
    for (const KRCatalog::Item &item : items) {
        // A locked item stays in the list, only renamed. The answer depends on the settings passed
        // in, so refresh builds these rows anew each time.
        const bool owned = KRCatalog::owned(kind, item.id, settings);
        rows.append({item.id, owned ? item.name : TypewriterSettingsSection::tr("%1 (locked)").arg(item.name)});
    }
    return rows;
}

// Binds one member of KRSettings to a picker, which deals in QVariant. The getter reads the store
// at each call and keeps no value, so the store must outlive the control. In the setter, a
// QVariant that cannot be converted to T gives a default-constructed T, and that is what gets
// written.
template <typename T>
ScrBinding<QVariant> krField(Store *store, T KRSettings::*member)
{
    return {[store, member] { return QVariant::fromValue(store->settings().kr.*member); },
            [store, member](const QVariant &value) {
                KRSettingsWrites::edit(*store, [&](KRSettings &kr) { kr.*member = value.value<T>(); });
            }};
}

// The same pair as krField but typed as T itself, for the checkboxes, which take a
// ScrBinding<bool>.
template <typename T>
ScrBinding<T> krFlag(Store *store, T KRSettings::*member)
{
    return {[store, member] { return store->settings().kr.*member; },
            [store, member](const T &value) {
                KRSettingsWrites::edit(*store, [&](KRSettings &kr) { kr.*member = value; });
            }};
}

// For flags that lie in Settings itself and not in its kr part, which KRSettingsWrites::edit does
// not hand out. The settings are copied whole, one member is changed and the copy goes back
// through setSettings, so the other settings keep their values.
ScrBinding<bool> settingsFlag(Store *store, bool Settings::*member)
{
    return {[store, member] { return store->settings().*member; },
            [store, member](const bool &value) {
                Settings settings = store->settings();
                settings.*member = value;
                store->setSettings(settings);
            }};
}

} // namespace

TypewriterSettingsSection::TypewriterSettingsSection(Store &store, QWidget *parent)
    : QWidget(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("typewriterSettings"));
    Store *s = &store_;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *modelRow = new QVBoxLayout;
    modelRow->setSpacing(4);
    modelRow->addWidget(mutedText(tr("Model"), systemFont(12, QFont::DemiBold)));
    card_ = new KRModelCard(store_);
    connect(card_, &KRModelCard::clicked, this, &TypewriterSettingsSection::showModels);
    modelRow->addWidget(card_);
    column->addLayout(modelRow);

    column->addWidget(pickers());
    grid_ = new KRPrizeGrid(store_);
    column->addWidget(grid_);
    column->addWidget(rewardsHint());

    // Each call adds the box to the column at once, so the order of the calls, mixed with the
    // other addWidget calls, is the order on the page. The box also goes into checks_, through
    // which refresh reaches it.
    const auto check = [this, column](const QString &title, const QString &caption, ScrBinding<bool> binding) {
        auto *box = new KRCheckbox(title, caption, std::move(binding));
        checks_.append(box);
        column->addWidget(box);
    };
    check(tr("Typewriter sounds"), tr("Key strikes, the space bar, the margin bell and the carriage return."),
          settingsFlag(s, &Settings::sound));
    column->addWidget(volumeRow());
    check(tr("Show the keyboard in typewriter mode"), tr("Hide it for more paper on small screens."),
          krFlag(s, &KRSettings::keys));
    check(tr("Virtual hands"), tr("A pair of hands types along, reaches for each key and throws the return lever."),
          krFlag(s, &KRSettings::hands));
    skins_ = new KRSkinTones(store_);
    column->addWidget(skins_);
    check(tr("Typewriter scrolling in the editor"), tr("Keeps the line you're typing in the middle of the screen."),
          settingsFlag(s, &Settings::typewriter));

    // Connected only now, when every control exists: refresh uses the card, pickers, grid, slider
    // and skin tones without testing for null. Both signals are needed, as the page is to follow
    // changes in the statistics as well as in the settings.
    connect(&store_, &Store::settingsChanged, this, &TypewriterSettingsSection::refresh);
    connect(&store_, &Store::statsChanged, this, &TypewriterSettingsSection::refresh);
    refresh();
}

QWidget *TypewriterSettingsSection::pickers()
{
    Store *s = &store_;
    // Finish and paper start without options, because their rows carry the locked mark and are
    // filled in by refresh. They borrow only the getter from krField; a choice is written through
    // setMachine or setPaper, not as a plain field.
    finish_ = new ScrPicker({}, {krField(s, &KRSettings::machine).get,
                                 [s](const QVariant &id) { KRSettingsWrites::setMachine(*s, id.toString()); }});
    // Asks the store at each call, with the same ownership test that prizeRows uses for its label,
    // so the lock and the "(locked)" text agree.
    finish_->setLocked([s](const QVariant &id) { return !KRCatalog::owned(QStringLiteral("machine"), id.toString(), s->settings()); });
    paper_ = new ScrPicker({}, {krField(s, &KRSettings::paper).get,
                                [s](const QVariant &id) { KRSettingsWrites::setPaper(*s, id.toString()); }});
    paper_->setLocked([s](const QVariant &id) { return !KRCatalog::owned(QStringLiteral("paper"), id.toString(), s->settings()); });
    QList<ScrPicker::Option> ribbons;
    for (const KRCatalog::Item &item : KRCatalog::ribbons())
        ribbons.append({item.id, item.name});
    // Ribbons and typefaces have no ownership test, so their options are given once here and a
    // plain field binding is enough.
    ribbon_ = new ScrPicker(ribbons, krField(s, &KRSettings::ribbon));
    QList<ScrPicker::Option> faces;
    for (const QString &family : KRCatalog::typefaces())
        faces.append({family, family});
    typeface_ = new ScrPicker(faces, krField(s, &KRSettings::font));
    // Gives each typeface's row its own font, so that the menu serves as a sample of the faces.
    typeface_->setOptionFont([](const QVariant &family) {
        return std::optional<QFont>(fontFamily(family.toString(), 14, false, false));
    });
    // Pairs each picker with its title, so that the visible label and the accessible name come
    // from the same text.
    const struct
    {
        ScrPicker *picker;
        QString title;
    } fields[] = {{finish_, tr("Finish")}, {paper_, tr("Paper")}, {ribbon_, tr("Ribbon")}, {typeface_, tr("Typeface")}};
    QList<QWidget *> cells;
    for (const auto &f : fields) {
        f.picker->setAccessibleName(f.title);
        cells.append(field(f.title, f.picker));
    }
    auto *grid = new QWidget;
    auto *layout = new ScrAdaptiveGrid(fieldWidth, 14, 12, grid);
    for (QWidget *cell : cells)
        layout->addWidget(cell);
    return grid;
}

QWidget *TypewriterSettingsSection::rewardsHint()
{
    auto *hint = new QWidget;
    auto *row = new QHBoxLayout(hint);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(mutedText(tr("Win more machines and papers in"), systemFont(12.5)), 0, Qt::AlignVCenter);
    StyledButton *rewards = KRButtonStyle::make(tr("Rewards"), false, true);
    rewards->setObjectName(QStringLiteral("rewardsButton"));
    Store *s = &store_;
    // The settings are closed first, then the app goes to the rewards view.
    connect(rewards, &QAbstractButton::clicked, this, [s] {
        s->setShowSettings(false);
        s->go(AppView::rewards);
    });
    row->addWidget(rewards, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return hint;
}

QWidget *TypewriterSettingsSection::volumeRow()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(mutedText(tr("Typewriter volume"), systemFont(12, QFont::DemiBold)));
    volume_ = new QSlider(Qt::Horizontal);
    volume_->setObjectName(QStringLiteral("volumeSlider"));
    volume_->setRange(0, volumeSteps);
    volume_->setSingleStep(1);
    volume_->setPageStep(1);
    volume_->setAccessibleName(tr("Typewriter volume"));
    // setValue in refresh also emits valueChanged. Without the test, a stored volume of 0.33 would
    // show as step 7 (6.6 rounded) and be written back as 0.35 though nobody touched the slider.
    connect(volume_, &QSlider::valueChanged, this, [this](int step) {
        if (!refreshing_)
            KRSettingsWrites::setVolume(store_, double(step) / volumeSteps);
    });
    // One sample once the user lets go: at the end of a drag, and after a
    // click on the track or a key, which move the handle without a drag.
    connect(volume_, &QSlider::sliderReleased, this, &TypewriterSettingsSection::playSample);
    // actionTriggered comes before the slider's value has changed. The queued call runs after
    // valueChanged has stored the new volume, so the sample is heard at that volume and not at the
    // one before. Drags are left out here, as sliderReleased covers them.
    connect(volume_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && !volume_->isSliderDown())
            QMetaObject::invokeMethod(this, &TypewriterSettingsSection::playSample, Qt::QueuedConnection);
    });
    // Starts from the slider's own palette and replaces only the highlight, so its other colours
    // stay.
    ScrPaint::followTheme(volume_, [this] {
        QPalette tint = volume_->palette();
        tint.setColor(QPalette::Highlight, ThemeContext::current().accent);
        volume_->setPalette(tint);
    });
    column->addWidget(volume_);
    return box;
}

// Reads the settings when it is called, so it must run after setVolume to be heard at the new
// volume.
void TypewriterSettingsSection::playSample()
{
    TypeSounds::shared().play(TypeSound::character, store_.settings(), QStringLiteral("a"));
}

// Brings every control in line with the store. The finish and paper rows are replaced before the
// pickers refresh, so that the current choice is shown against the new rows.
void TypewriterSettingsSection::refresh()
{
    // Stays set until all controls are done, since setValue emits its signal at once, within this
    // call.
    refreshing_ = true;
    const Settings &settings = store_.settings();
    card_->refresh();
    finish_->setOptions(prizeRows(QStringLiteral("machine"), KRCatalog::machines(), settings));
    paper_->setOptions(prizeRows(QStringLiteral("paper"), KRCatalog::papers(), settings));
    for (ScrPicker *picker : {finish_, paper_, ribbon_, typeface_})
        picker->refresh();
    grid_->refresh();
    // Rounds to the nearest step and does not cut off: 0.58 gives 11.6 and shows as 12. The stored
    // volume keeps its exact value.
    volume_->setValue(int(std::lround(settings.kr.volume * volumeSteps)));
    for (KRCheckbox *box : std::as_const(checks_))
        box->refresh();
    skins_->refresh();
    refreshing_ = false;
}

void TypewriterSettingsSection::showModels()
{
    // While a sheet is held here, a further click on the card opens no second one.
    if (sheet_)
        return;
    // No callback is needed on closing, as the choice arrives through settingsChanged; present
    // accepts an empty function.
    sheet_ = TypewriterModelSheet::present(store_, window(), {});
}

} // namespace ink

/*
 * Assembles the settings sheet and keeps its controls in step with the store. The constructor
 * stacks the sections in a fixed order: look() and writing() build the sheet's own,
 * SettingsSections those supplied from elsewhere. Controls write to the store through bindings,
 * and on settingsChanged refresh() has them read their values again, whoever made the change.
 */
#include "app/settings_sheet.h"

#include <QDialog>
#include <QVBoxLayout>

#include "app/settings_sections.h"
#include "app/shortcuts_box.h"
#include "app/updates_settings_section.h"
#include "app/window_sheets.h"
#include "theme/kr_field.h"
#include "theme/kr_button_style.h"
#include "theme/scr_check.h"
#include "theme/scr_look_tile.h"
#include "theme/scr_picker.h"
#include "theme/scr_settings_section.h"
#include "theme/scr_sheet.h"
#include "theme/scr_stepper.h"
#include "theme/scr_themed.h"
#include "theme/styled_button.h"

namespace ink {

// The widget must not have a layout yet, as it is given one here. The expanding width also counts
// in section(), which lets such a child fill the row and puts the others at the left.
QVBoxLayout *SettingsSheet::column(QWidget *widget)
{
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    return layout;
}

namespace {

// A titled section whose children stand 14 apart at its leading edge; those
// that expand take its width.
ScrSettingsSection *section(const QString &title, const QList<QWidget *> &children)
{
    auto *framed = new ScrSettingsSection(title);
    auto *content = new QWidget;
    QVBoxLayout *layout = SettingsSheet::column(content);
    for (QWidget *child : children)
        layout->addWidget(child, 0, child->sizePolicy().expandingDirections() & Qt::Horizontal
                                        ? Qt::Alignment() : Qt::AlignLeft);
    framed->addWidget(content);
    return framed;
}

} // namespace

// The sheet and its bindings keep referring to the store, which has to outlive them. uiFont_
// starts at the stored font, so the first refresh() does not lay out the sheet for nothing.
SettingsSheet::SettingsSheet(Store &store, QWidget *parent)
    : QWidget(parent), store_(store), uiFont_(store.settings().uiFont)
{
    setObjectName(QStringLiteral("settingsSheet"));
    auto *body = new QWidget;
    auto *items = new QVBoxLayout(body);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(16); // the sheet frame's own spacing between its items

    auto *updates = new ScrSettingsSection(tr("Updates & onboarding"));
    updates->addWidget(new UpdatesSettingsSection(store_));
    items->addWidget(updates);

    items->addWidget(section(tr("Look"), {look()}));

    StyledButton *counter = KRButtonStyle::make(tr("Customize the word counter…"), false, true);
    counter->setObjectName(QStringLiteral("customizeCounter"));
    connect(counter, &StyledButton::clicked, this, &SettingsSheet::showCounter);
    items->addWidget(section(tr("Writing"), {writing(), counter}));

    for (const SettingsSectionEntry &entry : SettingsSections::embedded())
        items->addWidget(SettingsSections::build(entry, store_));
    items->addWidget(shortcuts());

    frame_ = new ScrSheet(tr("Settings"), body);
    frame_->addDoneButton(tr("Done"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);
    // As tall as this where the window has room; a smaller window scrolls it.
    setFixedWidth(sheetWidth);
    setMaximumHeight(sheetHeight);

    connect(&store_, &Store::settingsChanged, this, &SettingsSheet::refresh);
}

QWidget *SettingsSheet::shortcuts()
{
    return new ShortcutsBox;
}

void SettingsSheet::showCounter()
{
    // counter_ turns null when the dialog is deleted, so a second click while it is open does not
    // put another sheet on top.
    if (counter_)
        return;
    counter_ = WindowSheets::present(this, SettingsSections::buildCounterSheet(store_), store_.settings().uiFont);
}

void SettingsSheet::refresh()
{
    // The search covers all descendants, so controls of these types inside sections built by other
    // parts are refreshed too.
    for (ScrCheck *check : findChildren<ScrCheck *>())
        check->refresh();
    for (ScrPicker *picker : findChildren<ScrPicker *>())
        picker->refresh();
    for (ScrStepper *stepper : findChildren<ScrStepper *>())
        stepper->refresh();
    for (KRField *field : findChildren<KRField *>())
        field->refresh();
    // The tiles are given no binding, so their state is worked out here: the one whose id equals
    // the stored look is on.
    for (ScrLookTile *tile : lookTiles_)
        tile->setOn(tile->look().id == store_.settings().look);
    // Setting a font lays out the whole sheet again: only when it changed.
    if (uiFont_ != store_.settings().uiFont) {
        // Remembered before it is applied, so a settings change arriving meanwhile does not start
        // the same layout again. The font goes to the whole window that holds the sheet.
        uiFont_ = store_.settings().uiFont;
        ScrThemed::apply(window(), uiFont_);
    }
}

} // namespace ink

/*
 * Shows the typewriter models as tiles grouped by era, in a scrolling column above a fixed bar
 * with the Done button. A click on a tile goes to choose, which writes the model's id into the
 * store's settings; the marked tile is set only in refresh, which runs on the store's
 * settingsChanged. present puts the sheet into a dialog, which the done signal accepts.
 */
#include "typewriter/typewriter_model_sheet.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "feedback/type_sounds.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_adaptive_grid.h"
#include "theme/scr_paint.h"
#include "theme/scr_sheet.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "typewriter/kr_model.h"
#include "typewriter/kr_model_tile.h"
#include "typewriter/kr_settings_writes.h"

namespace ink {

namespace {

constexpr int inset = 24;

QLabel *inkText(const QString &text, const QFont &font)
{
    auto *label = new QLabel(text);
    // Plain text, so that characters such as < in a label show as they are and are not read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().ink); });
    return label;
}

} // namespace

TypewriterModelSheet::TypewriterModelSheet(Store &store, QWidget *parent)
    : QWidget(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("typewriterModelSheet"));
    setMinimumSize(sheetWidth, sheetHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(18);
    column->addWidget(inkText(tr("Choose your typewriter"), fontFamily(QStringLiteral("Special Elite"), 26, false, false)));
    Store *s = &store_;
    for (const QString &era : KRModel::eras()) {
        auto *group = new QVBoxLayout;
        group->setSpacing(8);
        group->addWidget(inkText(era, systemFont(15, QFont::Bold)));
        auto *grid = new ScrAdaptiveGrid(KRModelTile::narrowest, 10, 10);
        // Each era goes through the whole list, so tiles keep the list's order within their group,
        // and a model whose era is not among eras() gets no tile.
        for (const KRModel &model : KRModel::all()) {
            if (model.era != era)
                continue;
            auto *tile = new KRModelTile(model);
            const QString id = model.id;
            // The id is captured as a copy, since the click comes long after the loop's reference
            // to the model has ended.
            connect(tile, &QAbstractButton::clicked, this, [s, id] { choose(*s, id); });
            grid->addWidget(tile);
            tiles_.append(tile);
        }
        group->addLayout(grid);
        column->addLayout(group);
    }
    column->addStretch(1);
    // The scroll area takes the spare height, and the bar lies outside it, so Done stays in view
    // however long the list is.
    layout->addWidget(new ScrSheetScroll(inner), 1);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(inset, 14, inset, 14);
    bar->addStretch(1);
    StyledButton *doneButton = KRButtonStyle::make(tr("Done"), true, false);
    doneButton->setObjectName(QStringLiteral("doneButton"));
    doneButton->setDefault(true);
    connect(doneButton, &QAbstractButton::clicked, this, &TypewriterModelSheet::done);
    bar->addWidget(doneButton);
    layout->addLayout(bar);

    connect(&store_, &Store::settingsChanged, this, &TypewriterModelSheet::refresh);
    // The signal tells only of later changes, so the first mark is set here.
    refresh();
}

// Static, with the store passed in, so that a model can be chosen without a sheet being open.
void TypewriterModelSheet::choose(Store &store, const QString &modelId)
{
    KRSettingsWrites::edit(store, [&modelId](KRSettings &kr) { kr.model = modelId; });
    const KRModel &model = KRModel::get(modelId);
    TypeSounds::shared().renderProfile(model.soundProfile());
    TypeSounds::shared().renderProfile(QStringLiteral("bell"));
    store.say(tr("%1 is ready").arg(model.name));
}

void TypewriterModelSheet::refresh()
{
    const QString current = store_.settings().kr.model;
    // Tiles are matched by object name, "model:" followed by the id, so that naming must stay in
    // step with this line. Every tile is told, which also clears the former mark.
    for (KRModelTile *tile : std::as_const(tiles_))
        tile->setCurrent(tile->objectName() == QStringLiteral("model:") + current);
}

void TypewriterModelSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeContext::current().panel);
}

QDialog *TypewriterModelSheet::present(Store &store, QWidget *window, std::function<void()> closed)
{
    auto *sheet = new TypewriterModelSheet(store);
    QDialog *dialog = scrPresentSheet(sheet, window, store.settings().uiFont);
    connect(sheet, &TypewriterModelSheet::done, dialog, &QDialog::accept);
    // finished comes on acceptance and on rejection alike, so `closed` runs either way. It is
    // tested first because calling an empty std::function throws.
    connect(dialog, &QDialog::finished, dialog, [closed] {
        if (closed)
            closed();
    });
    return dialog;
}

} // namespace ink

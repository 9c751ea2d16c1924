/*
 * Builds the look tiles, the icon picker and the row of font fields. A click on a tile only stores
 * its look id; the sheet's refresh() then marks the right tile through lookTiles_.
 */
#include "app/settings_sheet.h"

#include <QVBoxLayout>

#include "app/app_icon_picker.h"
#include "theme/scr_adaptive_grid.h"
#include "theme/scr_fit_row.h"
#include "theme/scr_look_tile.h"

namespace ink {

namespace {
constexpr int tileMinimum = 104;
constexpr int tileSpacing = 10;
} // namespace

// The look tiles, the app icon and the font fields, 14 apart.
QWidget *SettingsSheet::look()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("lookSettings"));
    QVBoxLayout *layout = column(content);

    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("lookGrid"));
    auto *tiles = new ScrAdaptiveGrid(tileMinimum, tileSpacing, tileSpacing, grid);
    const ScrBinding<QString> chosen = s(&Settings::look);
    for (const ThemeLook &row : Theme::looks()) {
        auto *tile = new ScrLookTile(row);
        tile->setObjectName(QStringLiteral("lookTile_") + row.id);
        tile->setOn(chosen.get() == row.id);
        // The id is copied into the handler, because `row` is gone by the time of a click.
        connect(tile, &ScrLookTile::clicked, this, [chosen, id = row.id] { chosen.set(id); });
        tiles->addWidget(tile);
        // The list is appended to and not cleared here, so look() is meant to run once per sheet.
        lookTiles_.append(tile);
    }
    layout->addWidget(grid);
    layout->addWidget(new AppIconPicker);
    layout->addWidget(new ScrFitRow(fontFields(), 14));
    return content;
}

} // namespace ink

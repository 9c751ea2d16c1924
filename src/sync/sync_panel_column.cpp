/*
 * Builds the shared layout of the sync panels and replaces its changing parts. Header and
 * explanation stay for the life of the panel, while grid and help box sit in slots of their own,
 * so a new one lands in the old one's position and rows added later stay below.
 */
#include "sync/sync_panel_column.h"

#include "sync/sync_help_box.h"
#include "sync/sync_status_header.h"
#include "sync/sync_tile.h"
#include "theme/font_family.h"
#include "theme/scr_adaptive_grid.h"
#include "theme/wrapped_text.h"

#include <QVBoxLayout>

namespace ink {

SyncPanelColumn::SyncPanelColumn(QWidget *panel)
    : column_(new QVBoxLayout(panel)), header_(new SyncStatusHeader),
      explanation_(new WrappedText(QString(), systemFont(13), &Theme::muted)), gridSlot_(new QVBoxLayout),
      helpSlot_(new QVBoxLayout)
{
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    column_->addWidget(header_);
    explanation_->setObjectName(QStringLiteral("syncExplanation"));
    column_->addWidget(explanation_);
    gridSlot_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(gridSlot_);
    helpSlot_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(helpSlot_);
}

ScrAdaptiveGrid *SyncPanelColumn::newGrid()
{
    // Deleting the wrapper widget takes its layout and tiles along, so pointers to old tiles must
    // not be kept.
    delete grid_;
    grid_ = new QWidget;
    grid_->setObjectName(QStringLiteral("syncTiles"));
    auto *tiles = new ScrAdaptiveGrid(SyncTile::minimumWidth, 10, 10, grid_);
    gridSlot_->addWidget(grid_);
    return tiles;
}

SyncHelpBox *SyncPanelColumn::newHelpBox(bool shown)
{
    delete helpBox_;
    // Null when not shown, so callers check the result before filling it.
    helpBox_ = shown ? new SyncHelpBox : nullptr;
    if (helpBox_)
        helpSlot_->addWidget(helpBox_);
    return helpBox_;
}

} // namespace ink

#pragma once

#include <QObject>

class QVBoxLayout;
class QWidget;

namespace ink {

class ScrAdaptiveGrid;
class SyncHelpBox;
class SyncStatusHeader;
class WrappedText;

// The column both sync panels are laid out in, 12 apart: the status header,
// the explanation, the grid of place tiles and the help box under it. The
// panel adds its own rows after them.
class SyncPanelColumn
{
public:
    explicit SyncPanelColumn(QWidget *panel);

    QVBoxLayout *layout() const { return column_; }
    SyncStatusHeader *header() const { return header_; }
    WrappedText *explanation() const { return explanation_; }
    // The grid, emptied: its old tiles are gone.
    ScrAdaptiveGrid *newGrid();
    QWidget *grid() const { return grid_; }
    // A new empty help box in place of the old one; none removes it.
    SyncHelpBox *newHelpBox(bool shown = true);
    SyncHelpBox *helpBox() const { return helpBox_; }

private:
    QVBoxLayout *column_;
    SyncStatusHeader *header_;
    WrappedText *explanation_;
    QVBoxLayout *gridSlot_;
    QVBoxLayout *helpSlot_;
    QWidget *grid_ = nullptr;
    SyncHelpBox *helpBox_ = nullptr;
};

} // namespace ink

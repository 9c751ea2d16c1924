#pragma once

#include <QWidget>
#include <functional>

class QDialog;

namespace ink {

class Store;

// The effect picker as a sheet: title, tiles, amount, margins and Done in a
// scrolling panel at least 560 by 520.
class SensoryModeSheet : public QWidget
{
    Q_OBJECT

public:
    explicit SensoryModeSheet(Store &store, QWidget *parent = nullptr);

    // Shows the sheet over `window`; it closes with Done, Escape, or when the
    // writing screen's flag for it goes false, and then calls `closed`.
    static QDialog *present(Store &store, QWidget *window, std::function<void()> closed);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace ink

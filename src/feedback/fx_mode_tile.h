#pragma once

#include <QAbstractButton>

#include "feedback/fx_catalog.h"

class QLabel;

namespace ink {

// One mode of the effect picker: its symbol, name and description on the
// paper colour, outlined in the accent while it is the chosen mode.
class FXModeTile : public QAbstractButton
{
    Q_OBJECT

public:
    explicit FXModeTile(const FXMode &mode, QWidget *parent = nullptr);

    const FXMode &mode() const { return mode_; }
    void setChosen(bool chosen);
    bool chosen() const { return chosen_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FXMode mode_;
    bool chosen_ = false;
};

}  // namespace ink

#pragma once

#include <QWidget>

namespace ink {

// The backdrop of a first-run screen: the stage colour with a red glow above the
// top edge and a copper one below the bottom edge. Callers put it behind their content.
class BrandStage : public QWidget
{
    Q_OBJECT
public:
    explicit BrandStage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ink

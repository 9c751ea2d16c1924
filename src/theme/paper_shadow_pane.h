#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "theme/paper_shadow.h"

namespace ink {

// A container that draws the paper shadow beneath some of what it holds
// (sheets that stand for paper), so that the shadow is not cut at the
// sheets' own edges. The owner leaves PaperShadow::reach of room around them.
class PaperShadowPane : public QWidget
{
    Q_OBJECT
public:
    explicit PaperShadowPane(QWidget *parent = nullptr);
    // A sheet given by its rectangle in this pane (empty: none shown now).
    void addSheet(std::function<QRect()> rect, qreal radius);
    // A child widget drawn as a sheet while it is visible.
    void addSheet(QWidget *sheet, qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Sheet {
        std::function<QRect()> rect;
        qreal radius;
        PaperShadow shadow;
    };
    QList<Sheet> sheets_;
};

} // namespace ink

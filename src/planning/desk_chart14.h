#pragma once

#include <QWidget>

#include "planning/desk_figures.h"

namespace ink {

// The words of the last fourteen days as bars, today at the right, against a
// dashed line at the daily goal. Drawn in a 420 by 130 design space scaled to
// the width; each day's slot tells its date and words on hover.
class DeskChart14 : public QWidget
{
    Q_OBJECT
public:
    static constexpr double designWidth = 420;
    static constexpr double designHeight = 130;

    explicit DeskChart14(QWidget *parent = nullptr);
    void setProject(const Project &project, qint64 goal);
    const QList<DeskFigures::ChartDay> &days() const { return days_; }
    qint64 goal() const { return goal_; }
    // The hover text of the slot under a point, empty between slots.
    QString helpAt(QPointF point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QList<DeskFigures::ChartDay> days_;
    qint64 goal_ = 0;
};

} // namespace ink

#pragma once

#include <QList>

#include "planning/desk_figures.h"
#include "planning/desk_panel.h"

class QLabel;

namespace ink {

// "Scenes by status": a bar in the statuses' colours, each as long as its
// share of the scenes, and a legend of the five statuses with their counts.
class StatusBreakdown : public DeskPanel
{
    Q_OBJECT
public:
    explicit StatusBreakdown(QWidget *parent = nullptr);
    void setProject(const Project &project);
    // The coloured stretches of the bar, in its own coordinates.
    struct Segment {
        QRectF rect;
        QString status;
    };
    QList<Segment> segments() const;
    QStringList legend() const;

private:
    QWidget *bar_;
    QList<QLabel *> dots_;
    QList<QLabel *> legend_;
    QList<DeskFigures::StatusCount> counts_;
    qint64 base_ = 1;
};

} // namespace ink

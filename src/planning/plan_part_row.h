#pragma once

#include <QWidget>

#include "model/project.h"

class QLabel;

namespace ink {

class PlanTitleField;
class ScrIconButton;
class Store;

// A part divider's row on the plan board: "PART ONE", the title, the part's
// counts, and buttons to move it with its chapters or to remove the divider
// alone, on a rounded panel.
class PlanPartRow : public QWidget
{
    Q_OBJECT
public:
    PlanPartRow(Store &store, QWidget *parent = nullptr);

    // Shows the divider as it stands in the project.
    void setPart(const Project &project, const Chapter &part);

    QString partId() const { return partId_; }
    QLabel *label() const { return label_; }
    PlanTitleField *titleField() const { return title_; }
    QLabel *counts() const { return counts_; }
    ScrIconButton *upButton() const { return up_; }
    ScrIconButton *downButton() const { return down_; }
    ScrIconButton *removeButton() const { return remove_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Store &store_;
    QString partId_;
    QLabel *label_;
    PlanTitleField *title_;
    QLabel *counts_;
    ScrIconButton *up_;
    ScrIconButton *down_;
    ScrIconButton *remove_;
};

} // namespace ink

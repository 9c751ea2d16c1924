#pragma once

#include <QWidget>

#include "app/sidebar.h"

class QLabel;

namespace ink {

// The bottom of the sidebar: companion with stage and mood, today's words
// against the goal, the save state and the Settings button.
class SidebarFooter : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarFooter(QWidget *parent = nullptr);

    void setState(const SidebarState &state);

    // The goal as the bar and the row show it: never below 1.
    static qint64 shownGoal(qint64 dailyGoal) { return dailyGoal < 1 ? 1 : dailyGoal; }
    static QString moodWord(const QString &mood);

signals:
    void companionClicked();
    void settingsClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRectF barRect() const;
    QRectF companionRect() const;
    QRectF settingsRect() const;

    SidebarState state_;
};

} // namespace ink

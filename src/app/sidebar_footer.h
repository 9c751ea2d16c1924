#pragma once

#include <QWidget>

#include "app/sidebar.h"

class QAbstractButton;

namespace ink {

class CompanionView;
class WrappedText;

// The bottom of the sidebar: the companion, moving, with its stage and mood, today's words
// against the goal, the save state and the Settings button. The companion and
// Settings are buttons of their own that Tab reaches.
class SidebarFooter : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarFooter(QWidget *parent = nullptr);

    void setState(const SidebarState &state);

    static QString moodWord(const QString &mood);
    // A name as the footer draws it: line breaks become spaces.
    static QString oneLine(const QString &text);
    // Today's words against the goal, as the row shows them uncut.
    QString countText() const;
    // The whole save label or count where it is cut short on screen, else nothing.
    QString toolTipAt(const QPointF &position) const;
    QRectF todayLabelRect() const;

signals:
    void companionClicked();
    void settingsClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void paintCompanion(QPainter &painter, const QRectF &area, const QRect &dirty) const;
    void paintSettings(QPainter &painter, const QRectF &area) const;
    QRectF barRect() const;
    QRectF companionRect() const;
    QRectF settingsRect() const;
    QRectF saveLabelRect() const;
    void fitSaveLabel();
    QRectF countRect() const;

    SidebarState state_;
    bool stateSet_ = false;
    QAbstractButton *companion_;
    CompanionView *companionView_;
    QAbstractButton *settings_;
    WrappedText *warning_;
};

} // namespace ink

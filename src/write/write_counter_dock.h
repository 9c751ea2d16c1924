#pragma once

#include "model/counter_settings.h"
#include "model/w_metric.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <utility>

namespace ink {

class CompanionView;
class Store;
class WCounterCard;
class WDockBubble;
class WDockButton;
class WDockPill;
class SpringValue;

// The layer over the writing page that pairs the companion with the live
// word counter. It sits in a corner or wherever it was dragged, scales by the
// grip on the card's corner, tucks into a pill (also by itself when the page
// is small) and fades in focus mode. Only the dock's own area takes clicks;
// the rest of the page stays reachable. Goals are checked by the GoalMonitor
// beside the Store, not here: the dock only shows.
class WriteCounterDock : public QWidget
{
    Q_OBJECT
public:
    static constexpr int metricMs = 3000;
    static constexpr qreal smallWidth = 760, smallHeight = 520;
    static constexpr qreal minScale = 0.55, maxScale = 1.9;
    static constexpr qreal moveThreshold = 5;

    WriteCounterDock(Store &store, bool compact, QWidget *parent = nullptr);

    // The position drawn: in typewriter mode a bottom corner moves to the top.
    static QString positionText(const QString &pos, const QString &editorMode);
    // The corner of the area a docked dock sits in, and keeps in place as it
    // scales: the one a position text names, bottom-trailing for any other.
    static Qt::Alignment corner(const QString &position);
    // Tucked by the saved flag: only the JSON boolean true counts.
    static bool tuckedFlag(const CounterSettings &c);
    static bool isSmall(const QSizeF &area);
    // The dock's origin kept 4 points inside the area; its size counted as at
    // least 60 by 40.
    static QPointF clampOrigin(const QPointF &wanted, const QSizeF &dock, const QSizeF &area);
    // The scale a grip drag asks for, from the scale at its start.
    static qreal gripScale(qreal start, const QPointF &drag);
    // The saved scale as drawn: within the sheet's range, 0 (or less) hiding the dock.
    static qreal shownScale(double stored);
    static qreal shownOpacity(double stored);

    bool compact() const { return compact_; }
    bool tucked() const { return tucked_; }
    bool floating() const;
    bool openInSmallWindow() const { return openInSmallWindow_; }
    qreal scale() const { return scale_; }
    // The dock proper (the row or the pill) as drawn, in this layer.
    QRectF dockFrame() const { return dockFrame_; }

    CompanionView *companion() const { return companion_; }
    WCounterCard *card() const { return card_; }
    WDockPill *pill() const { return pill_; }
    WDockButton *tuckButton() const { return tuck_; }
    WDockButton *minButton() const { return min_; }
    WDockButton *grip() const { return grip_; }
    WDockBubble *bubble() const { return bubble_; }

    // The companion's help text.
    QString companionHelp() const;

    // Reads the Store again and lays the dock out.
    void refresh();

protected:
    // The count is looked at every 3 s while the dock is on screen.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One item of the dock's row: its widget, its room in points, and where
    // the widget stands in that room.
    struct Slot {
        QWidget *widget;
        QSizeF size;
        QPointF offset;
    };
    // Each widget shown and its place in this layer, in pixels.
    using Places = QList<std::pair<QWidget *, QRectF>>;

    // The pill, or the companion with the card and the minimise button, in
    // the order the side asks for; brings each of them up to date.
    QList<Slot> buildRow(const CounterSettings &c, bool right);
    // Lays the row into the area with the grip, the bubble and the tuck button.
    Places place(const QList<Slot> &row, bool right, bool top, std::optional<Qt::Alignment> docked);
    void showPlaces(const Places &places);
    void watch(QWidget *widget);
    void ensureCompanion(int side);
    void layoutDock();
    // The layer's opacity: 0.85 in focus mode, times the fade of a tuck.
    void applyOpacity();
    void saveCounter(const std::function<void(CounterSettings &)> &change);
    // The clock's look at the count: the dock is laid out again only when
    // what it shows has changed.
    void followMetric();
    void pillClicked();
    void tuckClicked();
    bool handleMove(QEvent *event);
    bool handleGrip(QEvent *event);

    Store &store_;
    bool compact_;
    QWidget *content_;
    SpringValue *tuckFade_;
    CompanionView *companion_ = nullptr;
    WCounterCard *card_;
    WDockPill *pill_;
    WDockButton *tuck_;
    WDockButton *min_;
    WDockButton *grip_;
    WDockBubble *bubble_;
    QTimer metricTimer_;
    // What the count showed when the dock was last laid out.
    struct Counted {
        WMetric metric;
        qint64 wpm = 0;
        qint64 streak = 0;
        bool operator==(const Counted &) const = default;
    };
    Counted counted();
    Counted shown_;
    std::optional<bool> minPointsRight_; // the way the hide button's chevron is drawn

    QRectF dockFrame_;
    QRectF cover_; // the dock's widgets as shown, in this layer
    std::optional<QPointF> startOrigin_;
    QPointF dragNow_;
    std::optional<QPointF> pressAt_; // global point of a press that may become a move
    QPointer<QWidget> pressedOn_;
    std::optional<qreal> liveScale_;
    qreal scaleStart_ = 1;
    std::optional<QPointF> gripFrom_;
    bool openInSmallWindow_ = false;
    QSizeF areaSize_;
    bool tucked_ = false;
    qreal scale_ = 1;
};

} // namespace ink

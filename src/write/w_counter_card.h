#pragma once

#include "model/counter_settings.h"
#include "model/w_metric.h"
#include "write/w_kept_picture.h"
#include "write/w_skin.h"

#include <QWidget>
#include <array>

namespace ink {

class SoftShadow;
class WDockButton;
class WOdometer;
class SpringValue;

// The face of the counter dock: the metric against its goal in the odometer,
// ring or minimal style, with its label, progress, words to go, words per
// minute, streak and the gear that opens the Word counter sheet. It keeps no
// state of its own beyond the springs of its progress; the dock hands it
// everything on each redraw. Drawn in points at the dock's scale.
class WCounterCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal minWidth = 190;
    // Room around the card for its goal outline, in points.
    static constexpr qreal margin = 2;

    explicit WCounterCard(QWidget *parent);

    void set(const WMetric &metric, const CounterSettings &c, const WSkin &skin, qint64 wpm, qint64 streak);
    void setScale(qreal scale);
    // The card's opacity; its shadows follow it.
    void setOpacity(qreal opacity);

    // The progress fraction: v over the goal (at least 1), capped at 1.
    static double progress(const WMetric &metric);
    static bool reached(const WMetric &metric) { return metric.v >= metric.goal; }
    // The ring's percentage: the progress in hundredths, halves away from zero.
    static qint64 percent(const WMetric &metric);
    // "Goal reached!" or the words still to go.
    static QString goalText(const WMetric &metric);
    // "ring", "minimal", or "odometer" for any other style.
    static QString styleOf(const QString &style);
    // The words-per-minute and streak texts the meta line shows.
    static QStringList metaTexts(bool wpmOn, qint64 wpm, qint64 streak);

    // The card itself in points, without the margin.
    QSizeF cardSize() const;
    QSize sizeHint() const override;
    WDockButton *gear() const { return gear_; }
    WOdometer *odometer() const { return odometer_; }
    const WMetric &metric() const { return metric_; }
    QString style() const { return styleOf(c_.style); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Where each piece of the chosen style stands, in points from the card's
    // top-left corner.
    struct Layout {
        QSizeF card;
        QRectF label, gear, odometer, bar, goal, meta, ring, count, slash;
    };
    Layout layOut() const;
    void place();
    void applyShadows();
    void paintFrame(QPainter &p, const QRectF &card) const;
    void paintBar(QPainter &p, const QRectF &bar) const;
    void paintRing(QPainter &p, const QRectF &box) const;
    void paintMeta(QPainter &p, const QRectF &row) const;
    // The progress spring of the style shown, and the pixels it draws.
    SpringValue *shownFill() const;
    QRect progressArea() const;
    // The texts that follow the count (its goal line, the pace, the streak, a
    // count the style shows itself), the pixels they draw, and what they say.
    QRect countedArea() const;
    QString counted() const;
    // Everything else the card's drawing depends on; as text, the picture's
    // key, spelled out again only when it changes and not at every frame.
    struct Look {
        QString label;
        bool reached = false;
        qint64 goal = 0;
        QString style;
        QString skin;
        bool wpm = false;
        qreal scale = 0;
        std::array<QRgb, 8> colors{}; // the skin's and the look's
        QList<QColor> grad;
        qreal radius = 0;
        bool dashed = false;
        bool typeFont = false;
        bool glow = false;
        bool operator==(const Look &) const = default;
    };
    Look lookNow() const;
    const QString &look();
    void paintCard(QPainter &p) const;

    WMetric metric_;
    CounterSettings c_;
    WSkin skin_;
    qint64 wpm_ = 0;
    qint64 streak_ = 0;
    qreal scale_ = 1;
    qreal opacity_ = 1;
    WDockButton *gear_;
    WOdometer *odometer_;
    SpringValue *barFill_;
    SpringValue *ringFill_;
    SoftShadow *near_ = nullptr;
    SoftShadow *far_ = nullptr;
    // Measured again only when what the card shows changes: the dock asks
    // for its size several times a key.
    Layout layout_;
    WKeptPicture picture_;
    Look looked_;
    QString lookKey_;
};

} // namespace ink

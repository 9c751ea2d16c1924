#pragma once

#include <QList>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include "onboarding/drawn_shadow.h"
#include "onboarding/item_springs.h"

namespace ink {

class SequenceRunner;

// The plan slide's miniature board: three act columns whose scene cards drop
// in one by one, the cast row fading in under them, then a wave of statuses
// sweeping the board from idea to final, over and over.
class PlanDemo : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 revealStepMs = 180;
    static constexpr qint64 waveStepMs = 600;
    static constexpr qint64 holdMs = 1500;
    static constexpr int cardCount = 8;
    static constexpr int castShownFrom = 9;
    static constexpr int lastTick = 12;

    struct Column {
        QString title;
        QStringList cards;
    };
    struct Status {
        QString name;
        QColor color;
    };

    explicit PlanDemo(bool reduceMotion, QWidget *parent = nullptr);

    static const QList<Column> &columns();
    static const QList<Status> &statuses();

    int shown() const { return shown_; }
    int tick() const { return tick_; }
    // The status card `number` shows at the current tick.
    const Status &statusOf(int number) const { return statusAt(tick_, number); }
    static const Status &statusAt(int tick, int number);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setShown(int shown);
    void setTick(int tick);
    void wave(qint64 fromMs);
    qreal cardHeight(const QString &title, qreal width) const;
    qreal columnHeight(const Column &column, qreal width) const;
    void paintCard(QPainter &painter, const QRectF &box, const QString &title, int number);
    void paintCast(QPainter &painter, qreal top) const;

    bool reduceMotion_;
    SequenceRunner *runner_;
    int shown_ = 0;
    int tick_ = 0;
    // The colours ease from the statuses of the tick before.
    int fromTick_ = 0;
    qreal tickProgress_ = 1;
    QVariantAnimation tickEase_;
    ItemSprings cardSprings_;
    qreal castOpacity_ = 0;
    QVariantAnimation castFade_;
    DrawnShadow cardShadow_;
};

} // namespace ink

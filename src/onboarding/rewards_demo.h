#pragma once

#include <QList>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include "onboarding/drawn_shadow.h"
#include "onboarding/item_springs.h"

namespace ink {

class PetConfetti;
class SequenceRunner;

// The rewards slide's miniature, with made-up numbers: a daily goal ring fills
// to 500, a streak counts up to seven days with a burst of confetti on every
// other pass, and six badges unlock one after another; a pass lasts 7.3 s and
// starts again.
class RewardsDemo : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 passMs = 7300;
    static constexpr qint64 streakStepMs = 300;
    static constexpr qint64 badgeStepMs = 450;
    static constexpr int confettiPieces = 40;

    explicit RewardsDemo(bool reduceMotion, QWidget *parent = nullptr);

    // The badges in display order, as achievement ids.
    static const QStringList &badgeIds();
    // A badge's title: the name of the achievement with that id, empty for none.
    static QString badgeTitle(const QString &id);
    // A badge's symbol; a star for an id without one.
    static QString badgeSymbol(const QString &id);

    int unlocked() const { return unlocked_; }
    double ring() const { return ring_; }
    int streak() const { return streak_; }
    int confetti() const { return confetti_; }
    QString ringText() const;
    QString streakText() const;
    PetConfetti *confettiView() const { return confettiView_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pass(int n);
    void setUnlocked(int count);
    void setConfetti(int count);
    void paintRing(QPainter &painter, const QPointF &centre) const;
    void paintBadge(QPainter &painter, const QRectF &cell, int index);
    QSizeF contentSize() const;

    bool reduceMotion_;
    SequenceRunner *runner_;
    int unlocked_ = 0;
    double ring_ = 0;
    int streak_ = 0;
    int confetti_ = 0;
    double ringDrawn_ = 0;
    QVariantAnimation ringFill_;
    ItemSprings badgeSprings_;
    PetConfetti *confettiView_ = nullptr;
    DrawnShadow glow_;
};

} // namespace ink

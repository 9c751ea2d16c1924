#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

namespace ink {

class CompanionView;
class FloatUp;
class SequenceRunner;
class SpringValue;
class Store;

// The companion slide's miniature: a monster grows through its six stages,
// one every 1.4 s, chewing each burst of words it eats, and starts again from
// the egg; beside it the other companions a writer can pick. Drawn for a
// 330-point area, it shrinks in a shorter one.
class CompanionDemo : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 stepMs = 1400;
    static constexpr qreal designHeight = 330;

    // The figures wear the library's companion looks when a store is given.
    CompanionDemo(bool reduceMotion, Store *store, QWidget *parent = nullptr);

    int stage() const { return stage_; }
    // The word gains whose labels are on screen, oldest first.
    const QList<qint64> &bursts() const { return bursts_; }
    QString stageName() const { return stageNameOf(stage_); }
    QString eatenText() const { return eatenTextOf(stage_); }
    qreal scale() const;
    CompanionView *figure() const { return figure_; }
    // How far the last change of stage has come: 0 at the change, settling on 1.
    qreal stageProgress() const;
    QList<FloatUp *> burstLabels() const { return labels_.values(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QString stageNameOf(int stage);
    static QString eatenTextOf(int stage);
    void step(int n);
    void setStage(int stage);
    void placeChildren();
    void buildFigure();
    CompanionView *makeFigure(const QString &kind, qint64 stage, qreal size, bool animated);
    void followChew();
    QPointF origin() const;
    QSizeF contentSize() const;
    qreal rightColumnWidth() const;

    Store *store_;
    SequenceRunner *runner_;
    int stage_ = 0;
    // The stage's name cross-fades, and its count rolls, from those of the
    // stage before.
    int fromStage_ = 0;
    SpringValue *stageSpring_;
    QList<qint64> bursts_;
    QMap<qint64, FloatUp *> labels_;
    CompanionView *figure_ = nullptr;
    QList<CompanionView *> picks_;
    qreal builtScale_ = -1; // no figures built yet
};

} // namespace ink

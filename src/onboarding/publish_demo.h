#pragma once

#include <QList>
#include <QWidget>
#include <array>

#include "onboarding/drawn_shadow.h"

namespace ink {

class SequenceRunner;
class SpringValue;

// The publish slide's miniature: three loose manuscript pages gather into a
// stack and become a finished cover that swings into view, while the three
// outputs (ebook, print PDF, cover designer) slide in beside it; every 5.8 s.
class PublishDemo : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 cycleMs = 5800;
    static constexpr int restingPhase = 6;

    struct Output {
        QString symbol;
        QString label;
    };
    // Where every moving part stands at one phase.
    struct Pose {
        struct Page {
            qreal angle, dx, dy, opacity;
        };
        struct Chip {
            qreal opacity, dx;
        };
        std::array<Page, 3> pages;
        qreal coverAngle, coverOpacity, coverScale;
        std::array<Chip, 3> chips;

        static Pose at(int phase);
        static Pose between(const Pose &from, const Pose &to, qreal t);
    };

    explicit PublishDemo(bool reduceMotion, QWidget *parent = nullptr);

    static const QList<Output> &outputs();
    // The times within a cycle at which phases 0 to 5 are set.
    static const std::array<qint64, 6> &phaseTimes();

    int phase() const { return phase_; }
    Pose pose() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void cycle(qint64 startMs);
    void setPhase(int phase);
    void paintPage(QPainter &painter, const QPointF &centre, const Pose::Page &page);
    void paintCover(QPainter &painter, const QPointF &centre, const Pose &pose);
    qreal chipWidth(const Output &output) const;

    bool reduceMotion_;
    SequenceRunner *runner_;
    int phase_ = 0;
    Pose from_;
    SpringValue *spring_;
    DrawnShadow pageShadow_;
    DrawnShadow coverShadow_;
};

} // namespace ink

#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

namespace ink {

// A burst of paper confetti over a celebration: it starts when the view comes
// on screen and is gone after 2.4 seconds. It never takes clicks.
class PetConfetti : public QWidget
{
    Q_OBJECT
public:
    struct Part {
        double x0, vx, vy, r;
        QColor c;
        double a, va;
    };
    static constexpr qint64 lifetimeMs = 2400;

    explicit PetConfetti(qint64 count, QWidget *parent = nullptr);

    static const QList<QColor> &colors();
    const QList<Part> &parts() const { return parts_; }
    bool isRunning() const { return timer_.isActive(); }
    // The burst as it looks `ms` after it began: 0 once it is over.
    static double fadeAt(double ms);
    void paintAt(QPainter &painter, double ms) const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 count_;
    QList<Part> parts_;
    QElapsedTimer clock_;
    QTimer timer_;
};

} // namespace ink

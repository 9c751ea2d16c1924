#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace ink {

// The damped spring the moving parts of the application follow: a unit step
// with the given response (seconds per undamped swing) and damping fraction.
namespace Spring {

// How far the spring has come, `seconds` after it let go: 0 at the start,
// settling on 1 (past it and back while the damping is below 1).
double at(double seconds, double response, double damping);
// True once the spring stays within a thousandth of its end.
bool settled(double seconds, double response, double damping);

} // namespace Spring

// A value that springs to each new target from where it stands, redrawing its
// owner at every frame until it settles.
class SpringValue : public QObject
{
    Q_OBJECT
public:
    SpringValue(double response, double damping, QObject *parent = nullptr);

    double value() const;
    double target() const { return to_; }
    bool moving() const;
    // Moves to `target` with the spring; the first target is taken at once.
    void setTarget(double target);
    // Stands at `value` at once.
    void jump(double value);

signals:
    void changed();

private:
    void step();
    void stop();

    double response_, damping_;
    double from_ = 0, to_ = 0, shown_ = 0;
    bool placed_ = false;
    QElapsedTimer clock_;
};

} // namespace ink

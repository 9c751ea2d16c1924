#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ink {

class SpringValue;

// Shows a change of what a widget draws as a movement instead of a jump: the
// old look leaves while the new one comes in, on a spring. Both looks are
// pictures painted over the widget, which stays in its layout but is drawn
// invisibly until the spring settles; each look fades, and may scale about
// the centre or rise towards the top edge on the way.
class SwapTransition : public QWidget
{
    Q_OBJECT
public:
    struct Motion {
        qreal scale = 1; // the size a look has when fully out (1: none)
        qreal rise = 0;  // how far up a look is when fully out, in heights
        double response = 0.4;
        double damping = 0.85;

        // A plain cross-fade, the same whatever the motion asked for.
        static Motion fade() { return {1, 0, 0.25, 1}; }
        // This motion, or the plain fade while reduced motion is asked for.
        Motion orFade() const;
    };

    // After a change of `target`: `before` (its look before the change)
    // leaves while its look now comes in.
    static void swap(QWidget *target, const QPixmap &before, const Motion &motion);
    // A widget just shown comes in.
    static void enter(QWidget *target, const Motion &motion);
    // A widget leaves; `done` runs once it is out, to hide or remove it.
    static void leave(QWidget *target, const Motion &motion, std::function<void()> done);
    // What `target` shows now, also while it is changing.
    static QPixmap look(QWidget *target);
    // The transition running over `target`, if any.
    static SwapTransition *over(QWidget *target);

    // How far the new look has come: 0 at the start, 1 settled.
    double progress() const;
    const Motion &motion() const { return motion_; }
    ~SwapTransition() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SwapTransition(QWidget *target, const QPixmap &before, const QPixmap &after, const Motion &motion,
                   std::function<void()> done);
    static void start(QWidget *target, const QPixmap &before, const QPixmap &after, const Motion &motion,
                      std::function<void()> done);
    void finish();

    QPointer<QWidget> target_;
    QPixmap before_;
    QPixmap after_;
    Motion motion_;
    std::function<void()> done_;
    SpringValue *spring_;
};

} // namespace ink

#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace ink {

// Runs a piece of work once a window of the application has drawn, or after
// a short wait when none does. Work that runs beside a window's first frame
// slows that frame down, even on another thread: both fault in fresh memory.
class AfterFirstFrame : public QObject
{
public:
    static constexpr int longestWaitMs = 250;

    AfterFirstFrame(std::function<void()> work, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run();

    std::function<void()> work_;
    QTimer fallback_;
};

} // namespace ink

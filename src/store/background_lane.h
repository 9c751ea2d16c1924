#pragma once

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <future>

namespace ink {

// Runs long file work off the main thread, one piece at a time and in the
// order asked, on a thread of its own that waits between pieces (a new
// thread for each piece could wait long for a processor on a busy machine).
// What follows a piece runs on the main thread: when the main thread next
// gets to it, or at once when the main thread waits for it.
class BackgroundLane : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundLane(QObject *parent = nullptr);
    // Waits for the running piece; what would have followed it is dropped.
    ~BackgroundLane() override;

    bool busy() const { return m_running.valid(); }
    // Starts work on another thread; only while not busy.
    void run(std::function<void()> work, std::function<void()> then);
    // Blocks until the running piece ends, then runs what follows it.
    void wait();

private:
    void finish(quint64 piece);

    QThreadPool m_thread;
    std::future<void> m_running;
    std::function<void()> m_then;
    quint64 m_piece = 0;
};

} // namespace ink

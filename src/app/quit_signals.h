#pragma once

#include <QObject>

class QSocketNotifier;

namespace ink {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so a
// logout or `kill` saves the library like an ordinary quit. The handler only
// writes the signal number into a pipe; everything else runs in the event loop.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

signals:
    void quitRequested(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *notifier_ = nullptr;
};

} // namespace ink

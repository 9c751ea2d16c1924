/*
 * Carries Unix signals into the event loop: the handler puts one byte into a process-wide pipe, a
 * socket notifier wakes, and readPipe emits quitRequested with that number.
 */
#include "app/quit_signals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ink {

namespace {

int pipeEnds[2] = {-1, -1};
constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int number)
{
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    // A later instance reuses the open pipe. If none can be made, no handler is installed and the
    // signals keep the effect they had.
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : handledSignals)
        sigaction(number, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    for (int number : handledSignals)
        std::signal(number, SIG_DFL);
}

void QuitSignals::readPipe()
{
    char byte = 0;
    // The read end is non-blocking, so an empty pipe ends the loop. SIGTERM arrives here as 15.
    while (::read(pipeEnds[0], &byte, 1) == 1)
        emit quitRequested(byte);
}

} // namespace ink

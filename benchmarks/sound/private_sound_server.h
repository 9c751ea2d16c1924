#pragma once

// Where no sound server answers (a build machine), a private PulseAudio with
// a null sink stands in, so the path to a real sound card is still measured.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace ink::bench {

class PrivateSoundServer
{
public:
    // Starts one unless a server already answers; call before the
    // application object exists, which reads the server's address.
    PrivateSoundServer()
    {
        if (answers())
            return;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return;
        folder_ = std::make_unique<QTemporaryDir>();
        const QString socket = folder_->filePath(QStringLiteral("native"));
        qputenv("PULSE_RUNTIME_PATH", folder_->path().toUtf8());
        qputenv("PULSE_STATE_PATH", folder_->path().toUtf8());
        process_.setProgram(program);
        process_.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                               "--disallow-exit", "-L", "module-null-sink",
                               "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted())
            return;
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i)
            QThread::msleep(20);
        started_ = true;
    }
    ~PrivateSoundServer()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(2000);
        }
    }
    bool started() const { return started_; }

private:
    static bool answers()
    {
        QProcess info;
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return info.waitForFinished(2000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
    }

    std::unique_ptr<QTemporaryDir> folder_;
    QProcess process_;
    bool started_ = false;
};

}  // namespace ink::bench

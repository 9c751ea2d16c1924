#pragma once

// An X server of a run's own (Xvfb), so that the keys its typist sends
// through the server (XTest, by xdotool) reach its window alone.

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <optional>

namespace ink::bench {

// Starts the server with one screen of `screen`; the display's name, or
// none where Xvfb or xdotool is missing or the server does not start.
inline std::optional<QString> startOwnDisplay(QProcess &server, QSize screen = QSize(1400, 900))
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return std::nullopt;
    // The server picks a free display and tells its number on the descriptor.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForStarted(10'000))
        return std::nullopt;
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10'000))
        number += server.readAllStandardOutput();
    if (!number.contains('\n')) {
        server.kill();
        server.waitForFinished();
        return std::nullopt;
    }
    return QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

} // namespace ink::bench

/*
 * Turns float samples into a one-channel 16-bit WAV file, built in memory and then written in one
 * go.
 */
#pragma once

#include <QFile>
#include <algorithm>
#include <QString>
#include <QtEndian>
#include <vector>

// Writes mono float samples as a 16-bit PCM WAV file, to be listened to.
inline bool writeWav(const QString &path, const std::vector<float> &samples, int sampleRate = 44100)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    auto put32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char *>(&v), 4); };
    auto put16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char *>(&v), 2); };
    const auto dataSize = quint32(samples.size() * 2);
    bytes.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 + 24 + 8 = 36 header bytes follow, then
    // the samples.
    put32(36 + dataSize);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(quint32(sampleRate));
    put32(quint32(sampleRate * 2));
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataSize);
    // Clamping keeps a loud sample from overflowing 16 bits: 1.5 becomes 32767.
    for (float s : samples)
        put16(quint16(qint16(std::clamp(s, -1.0f, 1.0f) * 32767)));
    return file.write(bytes) == bytes.size();
}

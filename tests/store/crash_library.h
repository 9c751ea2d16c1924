#pragma once

#include <QByteArray>

namespace ink::test {

// The n-th library the crash writer saves: about a megabyte and a half of
// JSON whose number tells which one it is.
inline QByteArray crashLibrary(qint64 n)
{
    static const QByteArray body = [] {
        QByteArray projects = "[";
        for (int i = 0; i < 300; ++i) {
            if (i)
                projects += ",";
            projects += "{\"id\":\"p" + QByteArray::number(i) + "\",\"text\":\"" + QByteArray(5000, 'a' + i % 26)
                        + "\"}";
        }
        return projects + "]";
    }();
    return "{\"n\":" + QByteArray::number(n) + ",\"projects\":" + body + "}";
}

} // namespace ink::test

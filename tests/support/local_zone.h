#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <time.h>

namespace ink::test {

// Runs the enclosing scope with the process's local time zone set to a POSIX
// TZ text, and restores the previous zone afterwards.
class LocalZone
{
public:
    explicit LocalZone(const char *tz) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray m_saved;
    bool m_had;
};

} // namespace ink::test

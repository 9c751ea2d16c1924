/*
 * Builds the request address of each coach service: a base comes from the environment or else the
 * settings, is checked, and is joined with that service's fixed path. A blank base yields neither
 * a URL nor a problem, so callers can tell "not set" from "not allowed".
 */
#include "coach/coach_endpoint.h"

#include <QHostAddress>
#include <QSettings>

namespace ink::CoachEndpoint {

namespace {

QString configured(const char *setting, const char *variable, const QString &fallback)
{
    const QString fromEnvironment = qEnvironmentVariable(variable).trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale"))
        .value(QLatin1String(setting), fallback)
        .toString()
        .trimmed();
}

Address resolve(const QString &base, const QString &path)
{
    if (base.isEmpty())
        return {};
    QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !isAllowed(url))
        return {std::nullopt, QStringLiteral("the coach address must start with https://")};
    // Trailing slashes go so that the join has one: "/proxy//" with "/coach" gives "/proxy/coach".
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return {url, {}};
}

} // namespace

bool isAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    // Host names are not looked up here: any name but localhost parses to a null address, which is
    // not loopback, so plain http is refused.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

Address service()
{
    return resolve(configured(serviceSetting, serviceVariable, QString()), QStringLiteral("/coach"));
}

Address anthropic()
{
    return resolve(configured(anthropicSetting, anthropicVariable, QString::fromLatin1(anthropicDefault)),
                   QStringLiteral("/v1/messages"));
}

} // namespace ink::CoachEndpoint

#include "theme/open_url.h"

#include <QDesktopServices>

namespace ink {

std::optional<QUrl> urlToOpen(const QString &text, LinkSource source)
{
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    if (source == LinkSource::Library) {
        const QString scheme = url.scheme().toLower();
        const bool web = scheme == u"http" || scheme == u"https";
        if (!(web && !url.host().isEmpty()) && scheme != u"mailto")
            return std::nullopt;
    }
    return url;
}

void openURL(const QString &text, LinkSource source)
{
    if (const auto url = urlToOpen(text, source))
        QDesktopServices::openUrl(*url);
}

} // namespace ink

/*
 * Decides whether a text may be opened as a link, and in what form, before handing it to the
 * desktop. A library link must pass a scheme check, and a mail link among them is rebuilt from
 * chosen parts; an application link needs only to be valid and have a scheme.
 */
#include "theme/open_url.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace ink {

namespace {

// A mail link from a library keeps its address, subject and body: fields such
// as attach would have the mail program send the writer's files.
QUrl plainMailLink(const QUrl &url)
{
    const QUrlQuery query(url);
    QUrlQuery kept;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyEncoded)) {
        // Compared decoded and in lower case, so "Subject" and "%73ubject" both match, while the
        // pair itself is kept as encoded.
        const QString name = QUrl::fromPercentEncoding(key.toUtf8()).toLower();
        if (name == u"subject" || name == u"body")
            kept.addQueryItem(key, value);
    }
    // Built up from empty, so whatever isn't copied here, such as a fragment, is dropped.
    QUrl plain;
    plain.setScheme(QStringLiteral("mailto"));
    plain.setPath(url.path(QUrl::FullyEncoded), QUrl::StrictMode);
    if (!kept.isEmpty())
        plain.setQuery(kept.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return plain;
}

} // namespace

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
        if (scheme == u"mailto")
            return plainMailLink(url);
    }
    return url;
}

void openURL(const QString &text, LinkSource source)
{
    if (const auto url = urlToOpen(text, source))
        QDesktopServices::openUrl(*url);
}

} // namespace ink

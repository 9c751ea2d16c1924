#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace ink {

struct Project;

// The novel as an EPUB 3 book: cover, title page, contents (nav and NCX), one
// style sheet and one XHTML document per part and chapter, packed stored.
namespace Epub {

struct Cover
{
    QByteArray bytes;
    QString type; // "image/jpeg" or "image/png"
    QString ext;  // "jpg" or "png"
};

// `id` is the book's identifier (a lower-case UUID, written after
// "urn:uuid:"); `now` the modification date written in the package.
QByteArray build(const Project &project, const QString &id, const QDateTime &now);
// The uploaded cover when it holds a readable JPEG or PNG picture (any other
// readable picture is re-encoded as JPEG), else the generated cover; nothing
// when not even that can be made. Kept for the next call until the novel's
// picture, title, author or genre changes.
std::optional<Cover> coverBytes(const Project &project);

} // namespace Epub
} // namespace ink

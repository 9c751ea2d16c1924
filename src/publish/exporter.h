#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ink {

struct Library;
struct Project;

// The seven things the manuscript and the library can be exported as.
enum class ExportKind { pdf, epub, rtf, md, txt, backup, cover };

// Turns a kind into bytes: the one dispatcher over all writers.
namespace Exporter {

// The file name of a kind: the title's slug with the kind's extension, the
// cover as "<slug>-cover.jpg", the backup as "inkvale-backup-<day key>.json".
QString filename(ExportKind kind, const std::optional<Project> &project);
// The bytes of a kind; empty when the kind cannot be produced (a backup
// without a library, a cover that cannot be drawn).
QByteArray data(ExportKind kind, const Project &project, const Library *library = nullptr);
// The novel's book identifier when it is a canonical lower-case UUID,
// otherwise a fresh one: an identifier that is no UUID would make the book
// invalid.
QString bookIdentifier(const Project &project);
// The e-book cover as JPEG: the uploaded picture when the cover mode is
// "upload" and it can be read, otherwise the stored design drawn at 1600 by 2400.
QByteArray coverJPEG(const Project &project);

} // namespace Exporter
} // namespace ink

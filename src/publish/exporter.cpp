/*
 * Chooses the writer for an export kind and returns the bytes it makes, together with a file name
 * for them. Both switches name the kinds one by one, so a new kind needs a case in each. The book
 * identifier and the cover have fallbacks of their own: a fresh UUID, and the stored design drawn
 * anew.
 */
#include "publish/exporter.h"

#include "model/day_key.h"
#include "model/library.h"
#include "publish/compile_rtf.h"
#include "publish/compile_text.h"
#include "publish/cover_design.h"
#include "publish/cover_renderer.h"
#include "publish/cover_upload.h"
#include "publish/epub.h"
#include "publish/manuscript_pdf.h"
#include "store/backup_json.h"
#include "theme/image_data.h"

#include <QRegularExpression>
#include <QUuid>

namespace ink::Exporter {

QString filename(ExportKind kind, const std::optional<Project> &project)
{
    const QString stem = Compile::slug(project ? project->title : QString());
    switch (kind) {
    case ExportKind::pdf: return stem + QStringLiteral(".pdf");
    case ExportKind::epub: return stem + QStringLiteral(".epub");
    case ExportKind::rtf: return stem + QStringLiteral(".rtf");
    case ExportKind::md: return stem + QStringLiteral(".md");
    case ExportKind::txt: return stem + QStringLiteral(".txt");
    case ExportKind::backup: return QStringLiteral("inkvale-backup-") + DayKey::today() + QStringLiteral(".json");
    case ExportKind::cover: return stem + QStringLiteral("-cover.jpg");
    }
    // Reached only by a value that is none of the enumerators.
    return stem;
}

QString bookIdentifier(const Project &project)
{
    static const QRegularExpression canonical(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    if (project.uuid && canonical.match(*project.uuid).hasMatch())
        return *project.uuid;
    // The project is const, so the new identifier is not stored in it: without a canonical one,
    // two exports carry different identifiers.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QByteArray coverJPEG(const Project &project)
{
    if (coverModeOf(project) == u"upload" && project.cover && project.cover->startsWith(u"data:")) {
        // In a data URL the comma ends the header: of "data:image/png;base64,AAAA" only "AAAA" is
        // decoded.
        const qsizetype comma = project.cover->indexOf(u',');
        if (comma >= 0) {
            const QImage image = CoverRenderer::cgImage(
                QByteArray::fromBase64(project.cover->mid(comma + 1).toLatin1()));
            // A picture that does not decode falls through to the design; one that decodes but
            // cannot be encoded gives empty bytes instead.
            if (!image.isNull())
                return jpegData(image, 0.9).value_or(QByteArray());
        }
    }
    const QImage design = CoverRenderer::image(1600, 2400, CoverDesign::fromJSON(project.coverDesign), &project);
    return CoverRenderer::encode(design, "jpeg", 0.9).value_or(QByteArray());
}

QByteArray data(ExportKind kind, const Project &project, const Library *library)
{
    switch (kind) {
    case ExportKind::pdf: return ManuscriptPDF::build(project);
    case ExportKind::epub:
        return Epub::build(project, bookIdentifier(project), QDateTime::currentDateTime());
    case ExportKind::rtf: return Compile::toRTF(project).toUtf8();
    case ExportKind::md: return Compile::toText(project, true).toUtf8();
    case ExportKind::txt: return Compile::toText(project, false).toUtf8();
    // The only kind that reads the library; the project plays no part in it.
    case ExportKind::backup: return library ? BackupJSON::encode(*library) : QByteArray();
    case ExportKind::cover: return coverJPEG(project);
    }
    return {};
}

} // namespace ink::Exporter

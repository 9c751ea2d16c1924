#include "publish/export_document.h"

#include "store/staged_file.h"

namespace ink {

bool ExportDocument::write(const QString &path, QString *error) const
{
    // Staged beside the target and synced before it takes the name: a disk
    // that fills up midway leaves the old file as it was. A link stays one:
    // the file it points at is written.
    StagedFile staged(StagedFile::linkTarget(path), data);
    std::optional<QString> failure = staged.error();
    if (!failure && staged.stamp().size != data.size())
        failure = QStringLiteral("the file came out short (%1)").arg(path);
    if (!failure)
        failure = staged.commit();
    if (failure && error)
        *error = *failure;
    return !failure;
}

} // namespace ink

#include "publish/export_document.h"

#include <QSaveFile>

namespace ink {

bool ExportDocument::write(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace ink

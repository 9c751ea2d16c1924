/*
 * Takes an uploaded picture in as the novel's cover and works out a novel's cover mode; bytes that
 * cannot be decoded leave both the novel and the saver untouched.
 */
#include "publish/cover_upload.h"

#include "model/project.h"
#include "publish/cover_image_saver.h"
#include "publish/cover_renderer.h"
#include "store/store.h"

namespace ink {

QString coverModeOf(const Project &project)
{
    if (project.coverMode)
        return *project.coverMode;
    return project.cover ? QStringLiteral("upload") : QStringLiteral("auto");
}

void uploadCover(Store &store, const QByteArray &bytes, CoverImageSaver *saver)
{
    const std::optional<QString> picture = CoverRenderer::intake(bytes);
    if (!picture) {
        store.say(QStringLiteral("Couldn't read that image."));
        return;
    }
    if (saver && store.currentProject())
        saver->cancel(store.currentProject()->id);
    // Picture and mode change in one edit, so they are stored together.
    store.edit([&picture](Project &p) {
        p.cover = picture;
        p.coverMode = QStringLiteral("upload");
    });
    store.say(QStringLiteral("Cover added"));
}

} // namespace ink

// The e-book cover thumbnail of the export screen.
#include "publish/compile_view.h"

#include "model/project.h"
#include "publish/cover_renderer.h"
#include "publish/ebook_cover_panel.h"
#include "store/store.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

namespace ink {

namespace {

// The uploaded picture when it can be read, else the generated cover at three
// times the thumbnail's size.
QImage thumbnail(const Project &project)
{
    if (const QImage picture = CoverRenderer::backgroundImage(project.cover); !picture.isNull())
        return picture;
    return CoverRenderer::autoCover(project, 3 * EbookCoverPanel::thumbSize.width(),
                                    3 * EbookCoverPanel::thumbSize.height());
}

} // namespace

void CompileView::refreshThumb()
{
    const Project *current = store_.currentProject();
    if (!current || !coverPanel_)
        return;
    const quint64 render = ++thumbRender_;
    const Project project = *current;
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, render] {
        watcher->deleteLater();
        // A render that a newer one overtook is dropped.
        if (render != thumbRender_)
            return;
        coverThumb_ = watcher->result();
        coverPanel_->setThumb(coverThumb_);
        emit thumbChanged();
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [project] { return thumbnail(project); }));
}

} // namespace ink

// The export flow of the export screen: saving, sharing, copying, printing
// and the backup file.
#include "publish/compile_view.h"

#include "model/project.h"
#include "publish/compile_dialogs.h"
#include "publish/compile_text.h"
#include "publish/export_document.h"
#include "publish/manuscript_print.h"
#include "publish/shared_export.h"
#include "store/backup_json.h"
#include "store/store.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMimeData>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

namespace ink {

namespace {

struct KindFile
{
    QString suffix;
    QString filter;
};

KindFile fileOf(ExportKind kind)
{
    switch (kind) {
    case ExportKind::pdf:
        return {QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)")};
    case ExportKind::epub:
        return {QStringLiteral("epub"), QStringLiteral("E-book (*.epub)")};
    case ExportKind::rtf:
        return {QStringLiteral("rtf"), QStringLiteral("Rich text (*.rtf)")};
    case ExportKind::md:
        return {QStringLiteral("md"), QStringLiteral("Markdown (*.md)")};
    case ExportKind::txt:
        return {QStringLiteral("txt"), QStringLiteral("Plain text (*.txt)")};
    case ExportKind::backup:
        return {QStringLiteral("json"), QStringLiteral("JSON (*.json)")};
    case ExportKind::cover:
        return {QStringLiteral("jpg"), QStringLiteral("JPEG (*.jpg *.jpeg)")};
    }
    return {};
}

} // namespace

void CompileView::storeBookIdentifier()
{
    const Project *project = store_.currentProject();
    if (!project)
        return;
    // An identifier that is no canonical UUID is replaced once, here, so
    // that every later book carries the same one.
    const QString id = Exporter::bookIdentifier(*project);
    if (project->uuid != id)
        store_.edit([id](Project &p) { p.uuid = id; });
}

void CompileView::exportAs(ExportKind kind)
{
    if (!store_.currentProject())
        return;
    if (kind == ExportKind::epub) {
        store_.say(QStringLiteral("Binding your e-book\u2026"));
        storeBookIdentifier();
    }
    setBusy(true);
    const Project project = *store_.currentProject();
    const Library library = store_.library();
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    // Deleted with the screen: a save that ends after the screen is gone is
    // dropped, while the build itself runs to its end on its copies.
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher, kind, project] {
        watcher->deleteLater();
        setBusy(false);
        present(watcher->result(), kind, project);
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [kind, project, library] {
        return Exporter::data(kind, project, &library);
    }));
}

QByteArray CompileView::exportData(ExportKind kind)
{
    if (kind == ExportKind::epub)
        storeBookIdentifier();
    const Project *project = store_.currentProject();
    if (!project)
        return {};
    return Exporter::data(kind, *project, &store_.library());
}

void CompileView::present(const QByteArray &data, ExportKind kind, const Project &project)
{
    // An empty file is no manuscript: say so rather than save it.
    if (data.isEmpty()) {
        store_.say(QStringLiteral("Couldn't save: the file came out empty."));
        emit exportFinished();
        return;
    }
    const KindFile file = fileOf(kind);
    const QString filename = Exporter::filename(kind, project);
    const QString name = filename.left(filename.size() - file.suffix.size() - 1);
    const std::optional<QString> path = dialogs_->saveFile(this, name, file.suffix, file.filter);
    if (!path) {
        emit exportFinished();
        return;
    }
    // Writing a large book to a slow or busy disk would hold the window:
    // the write runs on the pool and reports when the file is whole.
    auto *writing = new QFutureWatcher<std::optional<QString>>(this);
    connect(writing, &QFutureWatcher<std::optional<QString>>::finished, this,
            [this, writing, saved = QFileInfo(*path).fileName()] {
                writing->deleteLater();
                const std::optional<QString> failure = writing->result();
                store_.say(failure ? QStringLiteral("Couldn't save: ") + *failure : QStringLiteral("Saved ") + saved);
                emit exportFinished();
            });
    writing->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                         [document = ExportDocument{data}, path = *path]() -> std::optional<QString> {
                                             QString error;
                                             if (document.write(path, &error))
                                                 return std::nullopt;
                                             return error;
                                         }));
}

void CompileView::share(ExportKind kind)
{
    const Project *project = store_.currentProject();
    if (!project)
        return;
    const SharedExport shared{Exporter::filename(kind, *project), [this, kind] { return exportData(kind); }};
    QString error;
    const std::optional<QString> path = shared.write(&error);
    if (!path) {
        store_.say(QStringLiteral("Couldn't share: ") + error);
        return;
    }
    // The file goes on the clipboard as a file, for pasting into a mail or a
    // folder, and shows in the file manager for dragging.
    auto *mime = new QMimeData;
    const QUrl url = QUrl::fromLocalFile(*path);
    mime->setUrls({url});
    mime->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
    QGuiApplication::clipboard()->setMimeData(mime);
    // Where no file manager shows it, the writer is told where it lies.
    dialogs_->showFile(this, *path, [this, where = QDir::toNativeSeparators(*path)] {
        store_.say(QStringLiteral("Saved ") + where);
    });
}

void CompileView::copyText()
{
    const Project *project = store_.currentProject();
    if (!project)
        return;
    auto *mime = new QMimeData;
    mime->setText(Compile::toText(*project, false));
    QGuiApplication::clipboard()->setMimeData(mime);
    store_.say(QStringLiteral("Manuscript copied"));
}

void CompileView::print()
{
    if (const Project *project = store_.currentProject()) {
        const Project copy = *project;
        if (const std::optional<QString> failure = ManuscriptPDF::print(copy, this, *dialogs_))
            store_.say(QStringLiteral("Couldn't print: ") + *failure);
    }
}

void CompileView::saveBackup()
{
    const Project *project = store_.currentProject();
    if (!project)
        return;
    store_.flush();
    const Project copy = *project;
    present(BackupJSON::encode(store_.library()), ExportKind::backup, copy);
}

} // namespace ink

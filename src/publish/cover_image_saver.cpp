/*
 * Draws cover pictures after a pause and stores them in their novels. A scheduled design sits in
 * waiting_ until the timer fires, moves to drawing_ while a worker thread renders it, and ends in
 * keep(), which writes the picture to the store. A counter per novel ties these steps together:
 * each schedule, cancel or finishNow raises it, and a result carrying an older number is dropped.
 */
#include "publish/cover_image_saver.h"

#include "model/project.h"
#include "publish/cover_renderer.h"
#include "store/store.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace ink {

CoverImageSaver::CoverImageSaver(Store &store, QObject *parent) : QObject(parent), store_(store)
{
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &CoverImageSaver::startDrawing);
}

CoverImageSaver::~CoverImageSaver() = default;

void CoverImageSaver::schedule(const QString &projectId, const CoverDesign &design)
{
    // Replaces a design already waiting for this novel. The timer is shared, so scheduling one
    // novel also postpones the others.
    waiting_.insert(projectId, {design, ++generation_[projectId]});
    timer_.start();
}

void CoverImageSaver::cancel(const QString &projectId)
{
    // A running worker is not stopped; raising the number makes keep() ignore its result.
    ++generation_[projectId];
    waiting_.remove(projectId);
    drawing_.remove(projectId);
}

bool CoverImageSaver::isPending(const QString &projectId) const
{
    return waiting_.contains(projectId) || drawing_.contains(projectId);
}

std::optional<QString> CoverImageSaver::pictureOf(const CoverDesign &design, const Project &project)
{
    const QImage image = CoverRenderer::image(1600, 2400, design, &project);
    const std::optional<QByteArray> jpeg = CoverRenderer::encode(image, "jpeg", 0.9);
    if (!jpeg)
        return std::nullopt;
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg->toBase64());
}

std::optional<Project> CoverImageSaver::projectWithId(const QString &projectId) const
{
    for (const Project &project : store_.library().projects) {
        if (project.id == projectId)
            return project;
    }
    return std::nullopt;
}

void CoverImageSaver::startDrawing()
{
    // Empties waiting_ in one step, so designs scheduled from here on form the next batch.
    const QHash<QString, Job> jobs = std::exchange(waiting_, {});
    for (auto it = jobs.constBegin(); it != jobs.constEnd(); ++it) {
        const std::optional<Project> project = projectWithId(it.key());
        if (!project)
            continue;
        // Replaces the entry of an older drawing of the same novel; that worker runs on, but its
        // number no longer matches.
        drawing_.insert(it.key(), it.value());
        auto *watcher = new QFutureWatcher<std::optional<QString>>(this);
        const QString id = it.key();
        const quint64 generation = it.value().generation;
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, id, generation] {
            keep(id, generation, watcher->result());
            watcher->deleteLater();
        });
        // The worker gets its own copies of design and project, so it never touches the store or
        // the members. The future is set after connecting, so that the finished signal cannot be
        // missed.
        watcher->setFuture(QtConcurrent::run(&CoverImageSaver::pictureOf, it.value().design, *project));
    }
}

void CoverImageSaver::finishNow()
{
    timer_.stop();
    QHash<QString, Job> jobs = std::exchange(waiting_, {});
    for (auto it = drawing_.constBegin(); it != drawing_.constEnd(); ++it) {
        // A waiting design is newer than the one being drawn, so it takes precedence.
        if (!jobs.contains(it.key()))
            jobs.insert(it.key(), it.value());
    }
    drawing_.clear();
    for (auto it = jobs.constBegin(); it != jobs.constEnd(); ++it) {
        // If a worker runs under number 4, this makes it 5: the picture drawn here is kept and the
        // late one is refused.
        const quint64 generation = ++generation_[it.key()]; // a result still on its way is dropped
        if (const std::optional<Project> project = projectWithId(it.key()))
            keep(it.key(), generation, pictureOf(it.value().design, *project));
    }
}

void CoverImageSaver::keep(const QString &projectId, quint64 generation, const std::optional<QString> &picture)
{
    if (generation_.value(projectId) != generation)
        return; // a newer design is on its way
    // Comes before the checks below, so a failed encoding or a deleted novel also ends the pending
    // state.
    drawing_.remove(projectId);
    const std::optional<Project> project = projectWithId(projectId);
    // An upload since then wins: the picture of a design is kept only while
    // the novel's cover is still its design.
    if (!picture || !project || project->coverMode != QStringLiteral("design"))
        return;
    store_.editProject(projectId, [&picture](Project &p) { p.cover = picture; });
    emit saved(projectId);
}

} // namespace ink

#pragma once

#include "publish/cover_design.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace ink {

class Store;
struct Project;

// Keeps a novel's stored cover picture in step with its design: the design
// drawn at 1600 by 2400 and stored as a JPEG data URL once no newer design
// came for a moment. The drawing runs off the main thread; a newer design
// drops an older result. It outlives the cover page, so a design left or
// changed just before switching novel or quitting still gets its picture,
// stored in its own novel by id.
class CoverImageSaver : public QObject
{
    Q_OBJECT
public:
    static constexpr int delayMs = 700;

    explicit CoverImageSaver(Store &store, QObject *parent = nullptr);
    ~CoverImageSaver() override;

    // Restarts the pause; when it ends, every design waiting is drawn.
    void schedule(const QString &projectId, const CoverDesign &design);
    // Drops what is waiting or drawing for the novel: an upload replaced it.
    void cancel(const QString &projectId);
    // Draws and stores at once, on this thread, all that is waiting or
    // drawing: the application is about to quit.
    void finishNow();
    bool isPending(const QString &projectId) const;
    // Tests shorten the pause.
    void setDelay(int ms) { timer_.setInterval(ms); }

    // The cover picture of a design for the novel: 1600 by 2400, JPEG at 0.9.
    static std::optional<QString> pictureOf(const CoverDesign &design, const Project &project);

signals:
    void saved(const QString &projectId);

private:
    struct Job
    {
        CoverDesign design;
        quint64 generation = 0;
    };

    void startDrawing();
    void keep(const QString &projectId, quint64 generation, const std::optional<QString> &picture);
    std::optional<Project> projectWithId(const QString &projectId) const;

    Store &store_;
    QTimer timer_;
    QHash<QString, Job> waiting_;
    QHash<QString, Job> drawing_;
    QHash<QString, quint64> generation_;
};

} // namespace ink

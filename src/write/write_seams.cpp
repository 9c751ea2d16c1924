#include "write/write_seams.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "editor/editor_handle.h"
#include "feedback/sensory_fx_overlay.h"
#include "feedback/sensory_mode_sheet.h"
#include "store/store.h"
#include "typewriter/kr_stage.h"
#include "write/write_controller.h"

#include "write/write_binder.h"
#include "write/write_inspector.h"

namespace ink {

QWidget *WriteSeams::binder(Store &store, const Project &, std::function<void()> onPick)
{
    return new WriteBinder(store, std::move(onPick));
}

QWidget *WriteSeams::inspector(Store &store, const Project &, std::function<void()> onClose)
{
    return new WriteInspector(store, std::move(onClose));
}

QWidget *WriteSeams::typewriterSurface(Store &store, const QString &sceneId)
{
    return new KRStage(store, sceneId);
}

QWidget *WriteSeams::counterDock(Store &, bool)
{
    return nullptr;
}

QWidget *WriteSeams::confetti(const QDateTime &, const QList<QColor> &)
{
    return nullptr;
}

QWidget *WriteSeams::sensoryOverlay(Store &store)
{
    return new SensoryFXOverlay(store);
}

QWidget *WriteSeams::wordCounterSheet(Store &, std::function<void()>)
{
    return nullptr;
}

QWidget *WriteSeams::sensoryModeSheet(Store &store, std::function<void()> closed)
{
    return SensoryModeSheet::present(store, QApplication::activeWindow(), std::move(closed));
}

QWidget *WriteSeams::typewriterModelSheet(Store &, std::function<void()>)
{
    return nullptr;
}

void WriteSeams::discard(QPointer<QWidget> &view)
{
    if (!view)
        return;
    view->hide();
    view->deleteLater();
    view = nullptr;
}

QString WriteSeams::typewriterName(const QString &modelId)
{
    return modelId;
}

void WriteSeams::placeCaretAfterScrollingChange(int delayMs)
{
    QTimer::singleShot(delayMs, &WriteController::shared(), [] {
        WriteController &hub = WriteController::shared();
        if (EditorHandle *active = hub.lastActive() ? hub.editor(*hub.lastActive()) : nullptr)
            active->carriage(true);
    });
}

} // namespace ink

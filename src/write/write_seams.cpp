/*
 * Builds the views the writing screen hosts and passes them no parent, so the caller has to parent
 * and place them. The three sheets differ: they open over the top-level window of the given
 * widget, and two of them also watch the shared WriteController and close once their flag is
 * cleared. The remaining functions retire a hosted view and schedule a caret move.
 */
#include "write/write_seams.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "editor/editor_handle.h"
#include "feedback/sensory_fx_overlay.h"
#include "feedback/sensory_mode_sheet.h"
#include "store/store.h"
#include "typewriter/kr_stage.h"
#include "typewriter/typewriter_model_sheet.h"
#include "editor/write_controller.h"

#include "write/w_confetti.h"
#include "write/word_counter_sheet.h"
#include "write/write_binder.h"
#include "write/write_counter_dock.h"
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

QWidget *WriteSeams::counterDock(Store &store, bool compact)
{
    return new WriteCounterDock(store, compact);
}

QWidget *WriteSeams::confetti(const QDateTime &start, const QList<QColor> &colors)
{
    return new WConfetti(start, colors);
}

QWidget *WriteSeams::sensoryOverlay(Store &store)
{
    return new SensoryFXOverlay(store);
}

QWidget *WriteSeams::wordCounterSheet(Store &store, QWidget *over, std::function<void()> closed)
{
    QDialog *dialog = WordCounterSheet::present(store, over->window(), std::move(closed));
    // If the flag is cleared while the sheet is open, the sheet closes with it. With the dialog as
    // context, the connection ends when the dialog is destroyed, so the lambda can't run on a dead
    // pointer.
    QObject::connect(&WriteController::shared(), &WriteController::showCounterSettingsChanged, dialog, [dialog] {
        if (!WriteController::shared().showCounterSettings())
            dialog->close();
    });
    return dialog;
}

QWidget *WriteSeams::sensoryModeSheet(Store &store, QWidget *over, std::function<void()> closed)
{
    return SensoryModeSheet::present(store, over->window(), std::move(closed));
}

QWidget *WriteSeams::typewriterModelSheet(Store &store, QWidget *over, std::function<void()> closed)
{
    QDialog *dialog = TypewriterModelSheet::present(store, over->window(), std::move(closed));
    QObject::connect(&WriteController::shared(), &WriteController::showModelsChanged, dialog, [dialog] {
        if (!WriteController::shared().showModels())
            dialog->close();
    });
    return dialog;
}

void WriteSeams::discard(QPointer<QWidget> &view)
{
    if (!view)
        return;
    view->hide();
    view->deleteLater();
    // Cleared now, because the pointer would otherwise stay set until the event loop deletes the
    // widget, and callers test it to see whether a view exists.
    view = nullptr;
}

void WriteSeams::placeCaretAfterScrollingChange(int delayMs)
{
    QTimer::singleShot(delayMs, &WriteController::shared(), [] {
        WriteController &hub = WriteController::shared();
        // Looked up when the timer fires, not when the delay starts; with no editor found, nothing
        // moves.
        if (EditorHandle *active = hub.lastActive() ? hub.editor(*hub.lastActive()) : nullptr)
            active->carriage(true);
    });
}

} // namespace ink

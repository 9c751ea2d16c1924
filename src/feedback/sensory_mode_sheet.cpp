/*
 * Puts the picker in a padded, scrolling panel and shows it as a dialog. Done travels from the
 * picker's callback to accept() on the enclosing dialog, while the shared WriteController can
 * close the same dialog from outside. Both ways end in the dialog's finished signal, which runs
 * the caller's callback.
 */
#include "feedback/sensory_mode_sheet.h"

#include <QDialog>
#include <QPainter>
#include <QVBoxLayout>

#include "feedback/sensory_mode_picker.h"
#include "store/store.h"
#include "theme/scr_sheet.h"
#include "theme/theme_context.h"
#include "editor/write_controller.h"

namespace ink {

namespace {

constexpr int inset = 24;
constexpr int sheetWidth = 560;
constexpr int sheetHeight = 520;

}  // namespace

SensoryModeSheet::SensoryModeSheet(Store &store, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sensoryModeSheet"));
    setMinimumSize(sheetWidth, sheetHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget;
    auto *padding = new QVBoxLayout(inner);
    padding->setContentsMargins(inset, inset, inset, inset);
    // The dialog is looked up at the click, since the sheet is built before it is placed in one.
    // In a window that is not a QDialog, Done does nothing.
    padding->addWidget(new SensoryModePicker(store, true, [this] {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->accept();
    }));
    // The sheet's panel shows through around what it holds.
    layout->addWidget(new ScrSheetScroll(inner));
}

void SensoryModeSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeContext::current().panel);
}

QDialog *SensoryModeSheet::present(Store &store, QWidget *window, std::function<void()> closed)
{
    QDialog *dialog = scrPresentSheet(new SensoryModeSheet(store), window, store.settings().uiFont);
    // finished follows accept, reject and close alike, so one connection covers each way out.
    QObject::connect(dialog, &QDialog::finished, dialog, [closed] {
        if (closed)
            closed();
    });
    // The dialog is the context object, so the connection to the long-lived controller ends with
    // it. The signal does not carry the flag, so the handler reads it and acts on false alone.
    QObject::connect(&WriteController::shared(), &WriteController::showSensoryChanged, dialog, [dialog] {
        if (!WriteController::shared().showSensory())
            dialog->close();
    });
    return dialog;
}

}  // namespace ink

#include "feedback/sensory_mode_sheet.h"

#include <QDialog>
#include <QPainter>
#include <QScrollArea>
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
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    auto *padding = new QVBoxLayout(inner);
    padding->setContentsMargins(inset, inset, inset, inset);
    padding->addWidget(new SensoryModePicker(store, true, [this] {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->accept();
    }));
    scroll->setWidget(inner);
    // The scroll area fills what it holds; the sheet's panel shows through instead.
    inner->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll);
}

void SensoryModeSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeContext::current().panel);
}

QDialog *SensoryModeSheet::present(Store &store, QWidget *window, std::function<void()> closed)
{
    QDialog *dialog = scrPresentSheet(new SensoryModeSheet(store), window, store.settings().uiFont);
    QObject::connect(dialog, &QDialog::finished, dialog, [closed] {
        if (closed)
            closed();
    });
    QObject::connect(&WriteController::shared(), &WriteController::showSensoryChanged, dialog, [dialog] {
        if (!WriteController::shared().showSensory())
            dialog->close();
    });
    return dialog;
}

}  // namespace ink

#include "app/settings_sheet.h"

#include <QDialog>
#include <QVBoxLayout>

#include "theme/scr_sheet.h"
#include "theme/scr_themed.h"
#include "theme/kr_button_style.h"
#include "theme/styled_button.h"

namespace ink {

void SettingsSheet::present(QWidget *window)
{
    QDialog dialog(window);
    dialog.setObjectName(QStringLiteral("settingsSheet"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *sheet = new ScrSheet(QObject::tr("Settings"), new QWidget, &dialog);
    layout->addWidget(sheet);
    StyledButton *done = KRButtonStyle::make(QObject::tr("Done"), true, false);
    QObject::connect(done, &StyledButton::clicked, &dialog, &QDialog::accept);
    sheet->addFooterWidget(done);
    dialog.setFixedSize(760, 700);
    ScrThemed::apply(&dialog, QStringLiteral("Public Sans"));
    dialog.exec();
}

} // namespace ink

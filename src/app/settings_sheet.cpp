#include "app/settings_sheet.h"

#include <QDialog>

#include "theme/kr_button_style.h"
#include "theme/scr_sheet.h"
#include "theme/styled_button.h"

namespace ink {

QWidget *SettingsSheet::create()
{
    auto *sheet = new ScrSheet(QObject::tr("Settings"), new QWidget);
    sheet->setObjectName(QStringLiteral("settingsSheet"));
    sheet->setFixedSize(760, 700);
    StyledButton *done = KRButtonStyle::make(QObject::tr("Done"), true, false);
    QObject::connect(done, &StyledButton::clicked, sheet, [sheet] {
        if (auto *dialog = qobject_cast<QDialog *>(sheet->window()))
            dialog->accept();
    });
    sheet->addFooterWidget(done);
    return sheet;
}

} // namespace ink

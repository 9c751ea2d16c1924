#include "typewriter/kr_machine_picture.h"

#include <QPainter>

#include "typewriter/kr_mini_machine.h"
#include "typewriter/kr_model.h"

namespace ink {

// Tiles and cards are rebuilt as a whole when the settings change, so a
// picture of the small machine serves them better than a live widget.
QPixmap krMachinePicture(const KRModel &model, const QString &finish, int width, qreal dpr)
{
    KRMiniMachine machine(model, finish);
    machine.setAttribute(Qt::WA_DontShowOnScreen);
    machine.resize(width, int(KRMiniMachine::slotHeight));
    QPixmap picture(machine.size() * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    machine.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace ink

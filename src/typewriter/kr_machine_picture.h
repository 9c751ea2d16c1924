#pragma once

#include <QPixmap>
#include <QString>

namespace ink {

struct KRModel;

// The small drawing of a model's machine in a finish, 58 points tall and
// `width` wide, for tiles and cards.
QPixmap krMachinePicture(const KRModel &model, const QString &finish, int width, qreal dpr);

} // namespace ink

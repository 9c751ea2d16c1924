/*
 * Paints a disc, a ring and a letter, back to front, over a shadow set up once on construction.
 * The measures are fractions of one size, so the proportions hold at different sizes.
 */
#include "theme/mirelo_key.h"

#include <QPainter>
#include <cmath>

#include "theme/brand.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/soft_shadow.h"

namespace ink {

MireloKey::MireloKey(qreal size, QWidget *parent)
    : QWidget(parent)
    , size_(size)
{
    const int side = int(std::lround(size));
    setFixedSize(side, side);
    setFont(fontFamily(QStringLiteral("Special Elite"), size * 0.5, false, false));
    auto *shadow = new SoftShadow(this);
    shadow->setColor(withOpacity(Brand::red(), 0.35));
    shadow->setBlurRadius(size * 0.18);
    shadow->setOffset(QPointF(0, size * 0.08));
    // Half the size as corner radius turns the shadow's square into a circle matching the disc.
    shadow->setCornerRadius(size / 2);
}

void MireloKey::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF square(0, 0, size_, size_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Brand::red());
    painter.drawEllipse(square);

    const qreal inset = size_ * 0.1;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(Qt::white, 0.9), size_ * 0.06));
    // The pen straddles the outline: at size 50 the inset is 5 and the pen 3 wide, so white covers
    // 3.5 to 6.5 from the edge.
    painter.drawEllipse(square.adjusted(inset, inset, -inset, -inset));

    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(square.translated(0, size_ * 0.02), Qt::AlignCenter, Brand::initial());
}

} // namespace ink

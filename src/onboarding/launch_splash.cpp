/*
 * Paints the stage, then a centred column of glow, key and name on top of it. The glow is rendered
 * once in the constructor and reused; the key is rendered from its hidden holder at each paint,
 * and the name's colour is looked up then too.
 */
#include "onboarding/launch_splash.h"

#include <QPainter>
#include <QPainterPath>

#include "onboarding/onb_palette.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/mirelo_key.h"
#include "theme/soft_shadow.h"

namespace ink {

namespace {
constexpr qreal spacing = 14;
constexpr int glowMargin = 24;
} // namespace

LaunchSplash::LaunchSplash(QWidget *parent)
    : BrandStage(parent), keyHolder_(std::make_unique<QWidget>()), key_(new MireloKey(keySize, keyHolder_.get()))
{
    setObjectName(QStringLiteral("launchSplash"));
    setAccessibleName(tr("Inkvale is opening"));
    setFont(fontFamily(QStringLiteral("Special Elite"), 34, false, false));
    // The key's red glow, as its own shadow would draw it.
    QPainterPath disc;
    // The margin leaves room for the blur around the disc: 72 + 2 * 24 makes a canvas of 120 by
    // 120.
    const QSizeF canvas(keySize + 2 * glowMargin, keySize + 2 * glowMargin);
    disc.addEllipse(QRectF(glowMargin, glowMargin + keySize * 0.08, keySize, keySize));
    glow_ = SoftShadow::render(canvas.toSize(), disc, keySize * 0.18, withOpacity(Brand::red(), 0.35));
}

LaunchSplash::~LaunchSplash() = default;

QColor LaunchSplash::nameColor() const
{
    return OnbPalette::heading(Brand::of(this));
}

void LaunchSplash::paintEvent(QPaintEvent *event)
{
    BrandStage::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const qreal total = keySize + spacing + metrics.height();
    const qreal top = (height() - total) / 2;
    const QPointF keyAt((width() - keySize) / 2, top);
    // Moving back by the margin lines the canvas up with the key, leaving the disc 0.08 * 72 =
    // 5.76 lower, as a shadow falls.
    p.drawImage(keyAt - QPointF(glowMargin, glowMargin), glow_);
    // Drawing only the children leaves out the window background, so the stage and the glow show
    // around the key.
    key_->render(&p, keyAt.toPoint(), QRegion(), QWidget::DrawChildren);
    p.setPen(nameColor());
    p.setFont(font());
    p.drawText(QRectF(0, top + keySize + spacing, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Inkvale"));
}

} // namespace ink

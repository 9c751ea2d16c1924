#include "theme/kept_drop_shadow.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace ink;

namespace {

// A figure with soft edges and see-through parts, as a companion is drawn.
class Figure : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 80, 200));
        p.drawEllipse(QRectF(width() * 0.2, height() * 0.1, width() * 0.6, height() * 0.75));
        p.setBrush(QColor(250, 200, 40, 150));
        p.drawEllipse(QRectF(width() * 0.05, height() * 0.55, width() * 0.5, height() * 0.4));
    }
};

QImage shadowed(QGraphicsDropShadowEffect *effect, const QSize &figure, qreal blur)
{
    QWidget page;
    page.resize(figure + QSize(120, 120));
    Figure shown(&page);
    shown.setGeometry(QRect(QPoint(60, 60), figure));
    if (effect) {
        effect->setColor(QColor::fromRgbF(0, 0, 0, 0.18f));
        effect->setBlurRadius(blur);
        effect->setOffset(0, 6);
        shown.setGraphicsEffect(effect);
    }
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// The kept shadow is blurred and copied its own way, a few rows at a time:
// it draws what Qt's own drop shadow draws, to the pixel.
TEST(KeptDropShadow, DrawsWhatQtsDropShadowDraws)
{
    for (const QSize figure : {QSize(86, 86), QSize(60, 60), QSize(163, 240)}) {
        for (const qreal blur : {3.0, 10.0, 19.0}) {
            const QImage qts = shadowed(new QGraphicsDropShadowEffect, figure, blur);
            ASSERT_FALSE(qts == shadowed(nullptr, figure, blur)); // the shadow shows
            auto *kept = new KeptDropShadow;
            EXPECT_TRUE(shadowed(kept, figure, blur) == qts) << figure.width() << " blur " << blur;
        }
    }
}

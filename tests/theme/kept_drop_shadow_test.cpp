#include "theme/kept_drop_shadow.h"

#include <QBackingStore>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace ink;

namespace {

// A figure with soft edges and see-through parts, as a companion is drawn,
// painted from a picture it keeps.
class Figure : public QWidget
{
public:
    using QWidget::QWidget;

    QPixmap picture() const
    {
        QPixmap picture(size() * devicePixelRatio());
        picture.setDevicePixelRatio(devicePixelRatio());
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 80, 200));
        p.drawEllipse(QRectF(width() * 0.2, height() * 0.1, width() * 0.6, height() * 0.75));
        p.setBrush(QColor(250, 200, 40, 150));
        p.drawEllipse(QRectF(width() * 0.05, height() * 0.55, width() * 0.5, height() * 0.4));
        return picture;
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawPixmap(0, 0, picture()); }
};

// The page with the figure on it, under `effect`, as the window shows it or
// as a picture of it is taken; `pictured`: the kept shadow is handed the
// figure's picture.
QImage shadowed(QGraphicsDropShadowEffect *effect, const QSize &figure, qreal blur, bool onScreen, bool pictured = false)
{
    QWidget page;
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.setAutoFillBackground(true);
    page.resize(figure + QSize(120, 120));
    Figure shown(&page);
    shown.setGeometry(QRect(QPoint(60, 60), figure));
    if (effect) {
        effect->setColor(QColor::fromRgbF(0, 0, 0, 0.18f));
        effect->setBlurRadius(blur);
        effect->setOffset(0, 6);
        if (pictured)
            static_cast<KeptDropShadow *>(effect)->setPicture([&shown] { return shown.picture(); });
        shown.setGraphicsEffect(effect);
    }
    if (!onScreen) {
        QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    page.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.repaint();
    const auto &screen = *static_cast<const QImage *>(page.backingStore()->paintDevice());
    return screen.copy(QRect(QPoint(0, 0), page.size() * screen.devicePixelRatio()));
}

} // namespace

// The kept shadow is blurred and copied its own way, a few rows at a time,
// from the widget drawn off screen or from the picture the widget hands over:
// it draws what Qt's own drop shadow draws, to the pixel.
TEST(KeptDropShadow, DrawsWhatQtsDropShadowDraws)
{
    for (const bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen ? "on screen" : "in a picture taken of the page");
        for (const QSize figure : {QSize(86, 86), QSize(60, 60), QSize(163, 240)}) {
            for (const qreal blur : {3.0, 10.0, 19.0}) {
                const QImage qts = shadowed(new QGraphicsDropShadowEffect, figure, blur, onScreen);
                ASSERT_FALSE(qts == shadowed(nullptr, figure, blur, onScreen)); // the shadow shows
                for (const bool pictured : {false, true}) {
                    auto *kept = new KeptDropShadow;
                    EXPECT_TRUE(shadowed(kept, figure, blur, onScreen, pictured) == qts)
                        << figure.width() << " blur " << blur << (pictured ? " from the picture" : "");
                }
            }
        }
    }
}

// A figure put on the window over what it stands on copies a frame it
// showed before over the same pixels, however the window came to show them
// again (grown and back, or a picture taken of it in between); over other
// pixels beneath, the frame is drawn anew and shows them.
TEST(KeptDropShadow, FrameShownAgainOverTheSamePixelsIsCopiedAndOverOthersDrawnAnew)
{
    QWidget page;
    const auto fill = [&page](const QColor &color) {
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, color);
        page.setPalette(palette);
    };
    fill(Qt::white);
    page.setAutoFillBackground(true);
    page.resize(206, 206);
    Figure shown(&page);
    shown.setGeometry(60, 60, 86, 86);
    auto *shadow = new KeptDropShadow;
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.18f));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 6);
    const QPixmap picture = shown.picture();
    shadow->setPicture([picture] { return picture; });
    shadow->setKeptBytes(1 << 20);
    shadow->keepBackdropOf(&shown);
    shown.setGraphicsEffect(shadow);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const auto screen = [&page] {
        const auto &pixels = *static_cast<const QImage *>(page.backingStore()->paintDevice());
        return pixels.copy(QRect(QPoint(0, 0), page.size() * pixels.devicePixelRatio()));
    };
    // What the window shows once the frame is put on it, against a paint of it.
    const auto putShowsAPaint = [&] {
        if (!shadow->showPicture({}))
            return false;
        const QImage put = screen();
        page.repaint();
        return put == screen();
    };
    page.repaint();
    ASSERT_TRUE(putShowsAPaint());
    const int drawn = shadow->framesDrawn();
    ASSERT_EQ(drawn, 1);

    page.resize(306, 306);
    page.repaint();
    page.resize(206, 206);
    page.repaint();
    page.grab();
    page.repaint();
    EXPECT_TRUE(putShowsAPaint());
    EXPECT_EQ(shadow->framesDrawn(), drawn) << "copied over the same pixels";

    fill(QColor(235, 225, 205));
    page.repaint();
    EXPECT_TRUE(putShowsAPaint()) << "drawn over what is beneath now";
    EXPECT_EQ(shadow->framesDrawn(), drawn + 1);
}

/*
 * Shows one view at a time in a stacked layout and softens each change with a snapshot. show() and
 * uncover() take a picture of what is on screen, switch or delete the widget, then hand the
 * picture to fadeOut(), which lays an overlay on top that deletes itself. Splash and overlay are
 * children outside the layout, so resizeEvent() has to size them by hand. Both are held in
 * QPointers, which turn null once the widget is gone.
 */
#include "app/root_view.h"

#include "theme/window_pixels.h"

#include <QPainter>
#include <QVariantAnimation>

namespace ink {

namespace {

// A still picture of the view being left, drawn ever more transparent.
class FadeOut : public QWidget
{
public:
    FadeOut(const QPixmap &picture, int ms, QWidget *parent)
        : QWidget(parent), picture_(picture)
    {
        setObjectName(QStringLiteral("rootFade"));
        // Clicks reach the new view while the old picture is still fading above it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
        auto *animation = new QVariantAnimation(this);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        animation->setDuration(ms);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            opacity_ = value.toReal();
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
        animation->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(opacity_);
        p.drawPixmap(rect(), picture_);
    }

private:
    QPixmap picture_;
    qreal opacity_ = 1.0;
};

} // namespace

RootView::RootView(QWidget *parent)
    : QWidget(parent), stack_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("root"));
    stack_->setContentsMargins(0, 0, 0, 0);
}

void RootView::show(QWidget *view, int fadeMs)
{
    QWidget *old = current();
    if (view == old)
        return;
    const bool fades = fadeMs > 0 && old && isVisible();
    // Taken while the old view is still the current one; the switch below hides it.
    const QPixmap picture = fades ? old->grab() : QPixmap();
    if (stack_->indexOf(view) < 0)
        stack_->addWidget(view);
    stack_->setCurrentWidget(view);
    if (fades)
        fadeOut(picture, fadeMs);
}

void RootView::cover(QWidget *splash)
{
    delete splash_;
    splash_ = splash;
    splash->setParent(this);
    splash->setGeometry(rect());
    splash->show();
    splash->raise();
}

void RootView::uncover()
{
    if (!splash_)
        return;
    // The picture has to come before the delete. In a hidden window it stays null and the splash
    // goes without a fade.
    const QPixmap picture = isVisible() ? shownPicture(splash_) : QPixmap();
    delete splash_;
    if (!picture.isNull())
        fadeOut(picture, splashFadeMs);
}

// The splash is drawn in the turn that opens the page a returning writer
// comes back to, where drawing it again cost as much as the page's own
// first paint: the window's pixels of it are what it shows already.
QPixmap RootView::shownPicture(QWidget *widget) const
{
    if (const QImage *shown = backingImage(window())) {
        const qreal ratio = shown->devicePixelRatio();
        // The backing image counts device pixels: at a ratio of 2, a widget of 400 by 300 at (10,
        // 20) is the area 800 by 600 at (20, 40).
        const QRect area(widget->mapTo(window(), QPoint(0, 0)) * ratio, widget->size() * ratio);
        if (shown->rect().contains(area))
            return QPixmap::fromImage(shown->copy(area), Qt::NoOpaqueDetection);
    }
    return widget->grab();
}

void RootView::fadeOut(const QPixmap &picture, int fadeMs)
{
    // A fade still running is dropped at once, so two overlays never lie on each other.
    delete fade_;
    fade_ = new FadeOut(picture, fadeMs, this);
    fade_->show();
    fade_->raise();
}

void RootView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *cover : {splash_.data(), fade_.data()})
        if (cover)
            cover->setGeometry(rect());
}

} // namespace ink

/*
 * Plays a celebration's scene on a stage that keeps its 5 by 3 shape whatever room the widget
 * gets. Showing the widget restarts the timer, and a paint turns the elapsed milliseconds into the
 * seconds SceneArt draws from, so a frame depends on the time and not on earlier paints. The
 * widget stays on the shared frame clock only while it is visible and reduced motion is off.
 */
#include "companion/author_scene_view.h"

#include "companion/companion.h"
#include "companion/pet_frame_clock.h"
#include "companion/scene_art.h"
#include "platform/system_appearance.h"
#include "store/store.h"

#include <QPainter>
#include <algorithm>

namespace ink {

AuthorSceneView::AuthorSceneView(const Celebration &celebration, const Store *store, QWidget *parent)
    : QWidget(parent), celebration_(celebration)
{
    // The conditional yields a temporary optional, which the const reference keeps alive until the
    // constructor ends; the look is copied out before that.
    const std::optional<AuthorState> &author = store ? store->settings().pet.author : std::nullopt;
    author_ = author ? author->look : Companion::placeholderPerson();
    setAccessibleName(celebration.kind == QLatin1String("book")
                          ? QStringLiteral("A reader picks up the finished book and the author hops for joy")
                          : celebration.title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(120);
    connect(&SystemAppearance::shared(), &SystemAppearance::reduceMotionChanged, this, [this] {
        followClock();
        update();
    });
}

// The tightest of three limits sets the width: a room of 600 by 180 allows 600, 300 and 420, so
// the scene is 300 by 180 at x 150, y 0.
QRectF AuthorSceneView::sceneRect(const QSizeF &room)
{
    const double width = std::min({room.width(), room.height() * 5 / 3, 420.0});
    const double height = width * 3 / 5;
    return QRectF((room.width() - width) / 2, (room.height() - height) / 2, width, height);
}

int AuthorSceneView::heightForWidth(int width) const
{
    return int(std::min(width, 420) * 3 / 5);
}

void AuthorSceneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF area = sceneRect(size());
    painter.translate(area.topLeft());
    PetPainterSink sink(painter);
    PetPen pen(sink);
    // The scene's own units are 200 by 120, so an area of 300 by 180 scales both axes by 1.5.
    pen.scaleBy(area.width() / 200, area.height() / 120);
    SceneArt::Cast cast{celebration_.kind, celebration_.tier, celebration_.books, author_, celebration_.people};
    const bool motion = !SystemAppearance::shared().reduceMotion();
    const double t = start_.isValid() ? double(start_.elapsed()) / 1000 : 0;
    SceneArt::draw(pen, cast, t, motion);
}

void AuthorSceneView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    start_.start();
    followClock();
}

void AuthorSceneView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    followClock();
}

void AuthorSceneView::followClock()
{
    if (isVisible() && !SystemAppearance::shared().reduceMotion())
        PetFrameClock::shared().add(this);
    else
        PetFrameClock::shared().remove(this);
}

} // namespace ink

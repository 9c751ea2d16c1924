/*
 * Loads the icon choice from QSettings and sets the application's icon from it. setChoice() and a
 * change of the system's appearance both end in apply(). The constructor only loads and listens,
 * so the first icon needs a call to one of the two methods.
 */
#include "app/app_icon_manager.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QSvgRenderer>

#include "platform/system_appearance.h"

namespace ink {

namespace {
// The drawn square inside the icon's 128 by 128 canvas.
const QRectF iconBody(8, 8, 112, 112);
} // namespace

AppIconManager &AppIconManager::shared()
{
    // Not deleted, so it cannot be destroyed ahead of other static objects at exit.
    static AppIconManager *instance = new AppIconManager;
    return *instance;
}

AppIconManager::AppIconManager()
{
    reloadForTesting();
    // Without an application there is nothing to watch, then or later.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Queued, so the icon is set from the event loop once the signal's direct handlers have
    // returned.
    connect(&SystemAppearance::shared(), &SystemAppearance::darkChanged, this,
            [this] { QMetaObject::invokeMethod(this, &AppIconManager::apply, Qt::QueuedConnection); });
}

void AppIconManager::reloadForTesting()
{
    choice_ = AppIconChoices::fromStored(QSettings().value(settingsKey()).toString());
}

void AppIconManager::setChoice(AppIconChoice choice)
{
    // Compared before choice_ is overwritten; the signal goes out last, when the setting and icon
    // are already updated.
    const bool changed = choice != choice_;
    choice_ = choice;
    QSettings().setValue(settingsKey(), AppIconChoices::rawValue(choice));
    apply();
    if (changed)
        emit choiceChanged(choice_);
}

void AppIconManager::apply()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const bool valentine = AppIconChoices::showsValentine(choice_, SystemAppearance::shared().isDark());
    appliedValentine_ = valentine;
    QGuiApplication::setWindowIcon(QIcon(iconPath(valentine)));
}

QString AppIconManager::iconPath(bool valentine)
{
    return valentine ? QStringLiteral(":/AppIcon/inkvale-valentine.svg") : QStringLiteral(":/AppIcon/inkvale.svg");
}

QPixmap AppIconManager::preview(bool valentine, const QSize &size, qreal pixelRatio)
{
    // A size of 64 by 64 at ratio 2 gives 128 by 128 pixels, while painting still uses 64 by 64
    // units.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(iconPath(valentine));
    if (!renderer.isValid())
        return pixmap;
    // Narrowing the view box to the square crops the margin of 8 on each side.
    renderer.setViewBox(iconBody);
    QPainter p(&pixmap);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace ink

/*
 * Works out whether the interface should be dark and whether it should reduce motion, each from
 * layers: an override first, then the desktop portal, then the palette for dark or plain false for
 * motion. Construction reads the portal over D-Bus and subscribes to its changes. After that,
 * portal signals, palette events and the override setters follow one pattern: note the effective
 * value, store the new one, then let update compare and emit. A change in a layer hidden by a
 * higher one is therefore silent.
 */
#include "platform/system_appearance.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace ink {

namespace {

// These names serve both the requests and the comparisons on incoming changes, so they must match
// the portal's spelling exactly.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeAnimationsKey = QStringLiteral("enable-animations");
const QString kdeGlobals = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeAnimationKey = QStringLiteral("AnimationDurationFactor");

// The portal wraps values in one or two variants, depending on its version.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // A value may arrive still marshalled. A variant inside it is extracted and unwrapped again;
    // other marshalled types are returned as they are.
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument arg = value.value<QDBusArgument>();
        if (arg.currentType() == QDBusArgument::VariantType)
            value = unwrap(qdbus_cast<QDBusVariant>(arg).variant());
    }
    return value;
}

std::optional<QVariant> readSetting(const QString &nameSpace, const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    call << nameSpace << key;
    // A short timeout: a desktop without a portal must not hold up the first window.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 500);
    // An error reply, a timeout and an empty reply all count as no value, which lets the caller
    // try another setting.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return unwrap(reply.arguments().constFirst());
}

} // namespace

SystemAppearance &SystemAppearance::shared()
{
    // Created on first use and never deleted, so the reference stays good until the process ends.
    static SystemAppearance *instance = new SystemAppearance;
    return *instance;
}

// The application object should exist before the first call to shared(): without it neither the
// palette is read nor the event filter installed, and construction happens only once.
SystemAppearance::SystemAppearance()
{
    if (qGuiApp)
        paletteDark_ = paletteIsDark(QGuiApplication::palette());
    // Stores the portal's values without going through update, so no change signal is emitted
    // during construction.
    readPortal();
    if (qApp)
        qApp->installEventFilter(this);
}

void SystemAppearance::readPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus or a registered portal nothing is read or subscribed to, and dark then
    // rests on the palette and the override.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(portalService))
        return;
    if (const auto scheme = readSetting(appearanceNamespace, colorSchemeKey))
        applySetting(appearanceNamespace, colorSchemeKey, *scheme);
    // KDE's setting is asked for only when the GNOME one gives no reply, which also spares a
    // second blocking call.
    if (const auto gnome = readSetting(gnomeInterface, gnomeAnimationsKey))
        applySetting(gnomeInterface, gnomeAnimationsKey, *gnome);
    else if (const auto kde = readSetting(kdeGlobals, kdeAnimationKey))
        applySetting(kdeGlobals, kdeAnimationKey, *kde);
    // The slot is matched by this text at run time, so a change to the name or parameters of
    // onSettingChanged must be repeated here; the compiler will not notice a mismatch.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

void SystemAppearance::applySetting(const QString &nameSpace, const QString &key, const QVariant &value)
{
    // A colour scheme without a preference clears the stored value, so the palette decides again.
    // A motion setting that cannot be read, or an unrelated key, leaves the stored value alone.
    if (nameSpace == appearanceNamespace && key == colorSchemeKey)
        portalDark_ = darkFromColorScheme(value);
    else if (const auto reduce = reduceMotionFromSetting(nameSpace, key, value))
        portalReduceMotion_ = reduce;
}

void SystemAppearance::onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    // The old values must be taken before applySetting overwrites what they are computed from.
    const bool wasDark = isDark();
    const bool wasReduced = reduceMotion();
    applySetting(nameSpace, key, unwrap(value.variant()));
    update(wasDark, wasReduced);
}

bool SystemAppearance::isDark() const
{
    if (darkOverride_)
        return *darkOverride_;
    if (portalDark_)
        return *portalDark_;
    return paletteDark_;
}

bool SystemAppearance::reduceMotion() const
{
    return reduceMotionOverride_.value_or(portalReduceMotion_.value_or(false));
}

void SystemAppearance::setDarkForTesting(std::optional<bool> dark)
{
    const bool wasDark = isDark();
    darkOverride_ = dark;
    // Passing the current motion value as the old one means that only a dark change can be
    // reported.
    update(wasDark, reduceMotion());
}

void SystemAppearance::setReduceMotionForTesting(std::optional<bool> reduce)
{
    const bool wasReduced = reduceMotion();
    reduceMotionOverride_ = reduce;
    update(isDark(), wasReduced);
}

// Call this after the new state is stored, with the effective values from before it. Comparing
// effective values keeps a portal change quiet while an override is set.
void SystemAppearance::update(bool wasDark, bool wasReduced)
{
    if (isDark() != wasDark)
        emit darkChanged(isDark());
    if (reduceMotion() != wasReduced)
        emit reduceMotionChanged(reduceMotion());
}

bool SystemAppearance::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees events for the other objects of the program too, so
    // both the type and the target are checked.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
        const bool wasDark = isDark();
        paletteDark_ = paletteIsDark(QGuiApplication::palette());
        update(wasDark, reduceMotion());
    }
    // The event is passed on, so the application still handles its own palette change.
    return QObject::eventFilter(watched, event);
}

std::optional<bool> SystemAppearance::darkFromColorScheme(const QVariant &scheme)
{
    bool ok = false;
    const uint value = scheme.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    if (value == 1)
        return true;
    if (value == 2)
        return false;
    return std::nullopt;
}

std::optional<bool> SystemAppearance::reduceMotionFromSetting(const QString &nameSpace, const QString &key,
                                                              const QVariant &value)
{
    // The setting says whether animations are on, so it is inverted: true gives false for reduced
    // motion.
    if (nameSpace == gnomeInterface && key == gnomeAnimationsKey && value.canConvert<bool>())
        return !value.toBool();
    if (nameSpace == kdeGlobals && key == kdeAnimationKey) {
        bool ok = false;
        const double factor = value.toDouble(&ok);
        if (ok)
            return factor <= 0;
    }
    return std::nullopt;
}

bool SystemAppearance::paletteIsDark(const QPalette &palette)
{
    // Dark means the window is darker than its text: 30 against 240 is dark. Equal lightness
    // counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace ink

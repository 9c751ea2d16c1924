#pragma once

#include <QObject>
#include <QVariant>
#include <optional>

class QDBusVariant;
class QPalette;

namespace ink {

// Whether the desktop is dark and whether it asks for reduced motion. Dark comes
// from the desktop portal's colour scheme, else from the lightness of the
// application palette; reduced motion from the desktop's animation setting.
// Qt 6.4 offers neither, so this is the one place that asks.
class SystemAppearance : public QObject
{
    Q_OBJECT
public:
    static SystemAppearance &shared();

    bool isDark() const;
    bool reduceMotion() const;

    // Fixes a value for tests (and for a user who wants one); an empty value goes
    // back to the desktop's. Emits the change signal when the effective value moves.
    void setDarkForTesting(std::optional<bool> dark);
    void setReduceMotionForTesting(std::optional<bool> reduce);

    // The portal's "color-scheme": 1 prefers dark, 2 prefers light, 0 or anything
    // else has no preference.
    static std::optional<bool> darkFromColorScheme(const QVariant &scheme);
    // Reduced motion from a desktop setting: GNOME's "enable-animations" false, or
    // KDE's "AnimationDurationFactor" 0.
    static std::optional<bool> reduceMotionFromSetting(const QString &nameSpace, const QString &key,
                                                       const QVariant &value);
    static bool paletteIsDark(const QPalette &palette);

signals:
    void darkChanged(bool dark);
    void reduceMotionChanged(bool reduce);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    SystemAppearance();
    void readPortal();
    void applySetting(const QString &nameSpace, const QString &key, const QVariant &value);
    void update(bool wasDark, bool wasReduced);

    bool paletteDark_ = false;
    std::optional<bool> portalDark_;
    std::optional<bool> portalReduceMotion_;
    std::optional<bool> darkOverride_;
    std::optional<bool> reduceMotionOverride_;
};

} // namespace ink

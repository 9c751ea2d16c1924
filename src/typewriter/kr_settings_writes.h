#pragma once

#include <QString>
#include <functional>

namespace ink {

class Store;
struct KRSettings;
struct Settings;

// The typewriter settings as the settings pane and the prize grid change them:
// every write copies the settings, changes one field and stores the copy.
class KRSettingsWrites
{
public:
    // Changes one field of the typewriter settings and stores the result.
    static void edit(Store &store, const std::function<void(KRSettings &)> &change);
    // Only owned finishes and papers are equipped; false when refused.
    static bool setMachine(Store &store, const QString &finish);
    static bool setPaper(Store &store, const QString &paper);
    // The volume on the slider's grid of 0.05, halves away from zero.
    static double steppedVolume(double volume);
    static void setVolume(Store &store, double volume);
    // The skin the hands are drawn in: the chosen one, else the author's,
    // else a default.
    static QString currentSkin(const Settings &settings);
};

} // namespace ink

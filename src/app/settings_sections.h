#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace ink {

class Store;

// A section of the settings sheet that another part of the application fills.
struct SettingsSectionEntry
{
    QString key;
    QString title;
    // False for a view that draws its own heading and is placed unframed.
    bool framed = true;
};

// The settings that other parts of the application own, in the order the
// sheet shows them after "Writing", and the word counter sheet opened from
// it. Until a part registers its view, its section shows the heading alone.
class SettingsSections
{
public:
    using Factory = std::function<QWidget *(Store &)>;

    static const QList<SettingsSectionEntry> &embedded();
    static void setFactory(const QString &key, Factory factory);
    // The section, framed under its title when the entry asks for it.
    static QWidget *build(const SettingsSectionEntry &entry, Store &store);

    static void setCounterSheet(Factory factory);
    static QWidget *buildCounterSheet(Store &store);
};

} // namespace ink

#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace ink {

// One page of the main window: the raw value saved in UIState.view, its
// title, its icon symbol and the digit pressed with Ctrl to reach it.
struct PageEntry
{
    QString raw;
    QString title;
    QString icon;
    QChar digit; // null for pages without a shortcut
    bool needsNovel = true;
    // Hidden rather than thrown away while the writer goes to another kept
    // page of the same novel, so that going back and forth costs no rebuild.
    bool kept = false;
};

// The ten pages in sidebar order and how each is built. A page whose screen is
// not there yet shows its title.
class PageRegistry
{
public:
    using Factory = std::function<QWidget *()>;

    static const QList<PageEntry> &pages();
    // The page of a stored raw value; anything unknown is the library.
    static const PageEntry &pageFor(const QString &raw);

    // An empty factory puts the title-only page back.
    static void setFactory(const QString &raw, Factory factory);
    static QWidget *build(const QString &raw);
};

} // namespace ink

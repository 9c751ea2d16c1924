/*
 * Keeps accessible interfaces for the parts of a widget under string keys, and lets widget classes
 * register a maker for their own interface by class name.
 */
#include "theme/accessible_parts.h"

namespace ink {

AccessibleParts::~AccessibleParts()
{
    for (const QAccessible::Id id : std::as_const(made_))
        QAccessible::deleteAccessibleInterface(id);
}

// make runs on the first request for a key; later requests find the same interface through its id.
// Registering hands the interface to Qt, and the destructor removes it again.
QAccessibleInterface *AccessibleParts::get(const QString &key, const std::function<QAccessibleInterface *()> &make)
{
    if (const auto found = made_.constFind(key); found != made_.cend())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface *part = make();
    made_.insert(key, QAccessible::registerAccessibleInterface(part));
    return part;
}

qsizetype AccessibleParts::indexIn(const QStringList &keys, const QAccessibleInterface *part) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(part));
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (made_.value(keys[i]) == id)
            return i;
    return -1;
}

namespace {

using Makers = QHash<QString, std::function<QAccessibleInterface *(QObject *)>>;

Makers &makers()
{
    static Makers table;
    return table;
}

QAccessibleInterface *makeFromTable(const QString &className, QObject *object)
{
    const auto maker = makers().constFind(className);
    // Null tells Qt that this factory has no interface for the object.
    return object && maker != makers().cend() ? (*maker)(object) : nullptr;
}

} // namespace

void installAccessibleFactory(const QString &className, std::function<QAccessibleInterface *(QObject *)> make)
{
    static const bool installed = [] {
        QAccessible::installFactory(makeFromTable);
        return true;
    }();
    Q_UNUSED(installed);
    // The first maker registered for a class stays; later ones are ignored.
    if (!makers().contains(className))
        makers().insert(className, std::move(make));
}

} // namespace ink

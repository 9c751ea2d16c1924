#pragma once

#include <QAccessible>
#include <QHash>
#include <QString>
#include <functional>

namespace ink {

// Screen-reader interfaces for the parts of a widget that paints them itself
// (rows, nodes): each made once per key and kept while its owner lives, as
// the accessibility cache expects of interfaces without an object.
class AccessibleParts
{
public:
    AccessibleParts() = default;
    AccessibleParts(const AccessibleParts &) = delete;
    AccessibleParts &operator=(const AccessibleParts &) = delete;
    ~AccessibleParts();

    // The part for `key`, made by `make` the first time it is asked for.
    QAccessibleInterface *get(const QString &key, const std::function<QAccessibleInterface *()> &make);
    // The position in `keys` of the key whose part is `part`; -1 when none.
    qsizetype indexIn(const QStringList &keys, const QAccessibleInterface *part) const;

private:
    QHash<QString, QAccessible::Id> made_;
};

// The one action of a painted part that works like a button: "Press".
class PressAction : public QAccessibleActionInterface
{
public:
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            press();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    // Does what a click on the part does; nothing once the part is gone.
    virtual void press() = 0;
    // For the part's interface_cast.
    void *actionCast(QAccessible::InterfaceType type)
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
};

// Makes the interface of every object of the class named `className` (as its
// meta-object names it) with `make`. Later calls for the same class do nothing.
void installAccessibleFactory(const QString &className, std::function<QAccessibleInterface *(QObject *)> make);

} // namespace ink

#pragma once

#include <QChar>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace ink {

struct Settings;

// The typewriter's fixed tables: prize items, key tables and the option lists
// of its settings. Built once on first use and safe to read from any thread.
class KRCatalog
{
public:
    struct Item {
        QString id;
        QString name;
    };

    // Kind ("machine" or "paper") to the ids every writer owns.
    static const QHash<QString, QSet<QString>> &free();
    // "kind:id" to the achievement that unlocks the item.
    static const QHash<QString, Item> &prizeAch();
    static const QList<Item> &machines();
    static const QList<Item> &papers();
    static const QList<Item> &ribbons();
    static const QStringList &typefaces();
    static const QStringList &skins();
    static const QStringList &numWords();
    static const QStringList &rows();
    // The four typing rows joined: a key's index is its type bar.
    static const QList<QChar> &typeChars();
    // A shifted symbol to the key cap that carries it.
    static const QHash<QChar, QChar> &shiftMap();

    static bool owned(const QString &kind, const QString &id, const Settings &settings);
    static std::optional<QString> lockName(const QString &kind, const QString &id);
    static QColor paperColor(const QString &paperId);
};

}  // namespace ink

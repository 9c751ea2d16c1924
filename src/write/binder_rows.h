#pragma once

#include "model/project.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace ink {

// One line of the binder: the book, a part divider, a chapter or a scene. Rows
// stand for library entries by id only and are derived afresh from the novel
// every time the binder is drawn.
struct BinderRow
{
    enum class Kind { book, part, chapter, scene };

    QString id;   // "__book" for the book row
    Kind kind = Kind::book;
    int depth = 0; // 0, 1 or 2
    QString label;
    std::optional<QString> small; // a part's own title
    QString status = QStringLiteral("idea");
    bool hasChildren = false;

    bool operator==(const BinderRow &) const = default;

    static QString kindName(Kind kind);
    static std::optional<Kind> kindNamed(const QString &name);
};

// The binder's rows in display order; chapters under a collapsed part and
// scenes under a collapsed chapter are left out.
QList<BinderRow> binderRows(const Project &project, const QMap<QString, bool> &collapsed);

// The text a row shows: parts in capitals with their title after a middle dot.
QString binderRowText(const BinderRow &row);

// The help text of a row.
QString binderTooltip(const BinderRow &row);

// The title of the delete confirmation for an id; empty for none.
QString binderDeleteTitle(const Project &project, const std::optional<QString> &id);

// "Delete chapter" asks first unless the chapter has neither words nor scenes.
bool binderChapterNeedsConfirmation(const Project &project, const QString &id);

} // namespace ink

/*
 * Translates formatting commands to and from their text form, and works out where the caret lands
 * when an editor takes the focus. One name table serves both directions: fromCommand looks up the
 * text before the colon, and key() searches the table by kind.
 */
#include "model/w_format.h"

#include <QHash>
#include <algorithm>

namespace ink {

namespace {

const QHash<QString, WFormat::Kind> &kindsByName()
{
    using K = WFormat::Kind;
    static const QHash<QString, K> table = {
        {"style", K::style},   {"list", K::list},           {"align", K::align},
        {"color", K::color},   {"highlight", K::highlight}, {"bold", K::bold},
        {"italic", K::italic}, {"underline", K::underline}, {"strike", K::strike},
        {"sup", K::sup},       {"sub", K::sub},             {"clear", K::clear},
        {"sceneBreak", K::sceneBreak}, {"indent", K::indent}, {"outdent", K::outdent},
        {"undo", K::undo},     {"redo", K::redo},
    };
    return table;
}

bool takesValue(WFormat::Kind kind)
{
    // Rests on the enum's order: the kinds with a value come first and highlight is the last of
    // them. A new kind with a value must be declared before it, or this test changed.
    return kind <= WFormat::Kind::highlight;
}

} // namespace

QString WFormat::key() const
{
    // A search by value, so each kind needs exactly one row; a kind without one would get an empty
    // name.
    const QString name = kindsByName().key(kind);
    // A colon never appears in a case name, so "highlight" (none) and
    // "highlight:" (an empty colour) stay apart.
    return value ? name + QLatin1Char(':') + *value : name;
}

std::optional<WFormat> WFormat::fromCommand(const QString &command)
{
    // Only the first colon splits, so "style:h1" gives "style" and "h1", and later colons stay in
    // the value.
    const qsizetype colon = command.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? command : command.left(colon);
    const auto found = kindsByName().constFind(name);
    if (found == kindsByName().constEnd())
        return std::nullopt;
    if (colon < 0) {
        // A highlight without a colour removes the highlight.
        if (takesValue(*found) && *found != Kind::highlight)
            return std::nullopt;
        return WFormat{*found, std::nullopt};
    }
    // "bold:" is refused even though nothing follows the colon.
    if (!takesValue(*found))
        return std::nullopt;
    return WFormat{*found, command.mid(colon + 1)};
}

qint64 WFocusAt::caretIn(qint64 length, std::optional<qint64> recorded) const
{
    switch (kind) {
    // The length must not be negative. An offset of 50 in a text of 20 units gives 20.
    case Kind::offset: return std::clamp<qint64>(offset, 0, length);
    case Kind::start: return 0;
    case Kind::end: return length;
    case Kind::restore: return recorded ? std::clamp<qint64>(*recorded, 0, length) : length;
    }
    return length;
}

} // namespace ink

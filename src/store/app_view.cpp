/*
 * Keeps the fixed facts about each page in one table and answers lookups from it. Going from a
 * page to its texts is an index into the table, while fromRaw() searches it the other way.
 */
#include "store/app_view.h"

#include <array>

namespace ink::AppViews {

namespace {

struct Row {
    AppView view;
    const char *raw;
    const char *title;
    const char *icon;
    char shortcut; // 0: none
};

// Rows must stand in the order of the AppView enumerators, because row() uses the enum value as
// index: desk has the value 2 and so must be the third row. The raw texts are matched against
// stored ones, so changing one makes fromRaw() miss values saved earlier.
constexpr std::array<Row, 10> kRows{{
    {AppView::library, "library", "Library", "books.vertical", 0},
    {AppView::rewards, "rewards", "Rewards", "trophy", 0},
    {AppView::desk, "desk", "Desk", "rectangle.grid.2x2", '1'},
    {AppView::plan, "plan", "Plan", "square.grid.3x2", '2'},
    {AppView::ideas, "ideas", "Ideas", "lightbulb", '3'},
    {AppView::chars, "chars", "Characters", "person.2", '4'},
    {AppView::write, "write", "Write", "pencil.line", '5'},
    {AppView::coach, "coach", "Roded Azora", "sparkles", 0},
    {AppView::cover, "cover", "Cover", "photo.artframe", 0},
    {AppView::compile, "compile", "Compile & export", "square.and.arrow.up", '6'},
}};

const Row &row(AppView view)
{
    return kRows[static_cast<size_t>(view)];
}

} // namespace

const QList<AppView> &all()
{
    // Built on the first call and then shared, so callers get a reference that stays valid.
    static const QList<AppView> pages = [] {
        QList<AppView> list;
        for (const Row &r : kRows)
            list.append(r.view);
        return list;
    }();
    return pages;
}

QString rawValue(AppView view)
{
    return QString::fromLatin1(row(view).raw);
}

QString title(AppView view)
{
    return QString::fromUtf8(row(view).title);
}

QString icon(AppView view)
{
    return QString::fromLatin1(row(view).icon);
}

std::optional<QChar> shortcut(AppView view)
{
    const char key = row(view).shortcut;
    if (key == 0)
        return std::nullopt;
    return QChar::fromLatin1(key);
}

std::optional<AppView> fromRaw(const QString &raw)
{
    for (const Row &r : kRows) {
        // The match is exact, including case: "desk" is found, "Desk" is not.
        if (raw == QLatin1String(r.raw))
            return r.view;
    }
    return std::nullopt;
}

bool needsProject(AppView view)
{
    return view != AppView::library && view != AppView::rewards;
}

} // namespace ink::AppViews

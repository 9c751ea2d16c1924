/*
 * Keeps the table of pages, derived once from the app's views, and a separate table of factories
 * that build their widgets. Both lookups go through pageFor, so an unknown raw value leads to the
 * first page instead of failing.
 */
#include "app/page_registry.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include "store/app_view.h"
#include "theme/font_family.h"

namespace ink {

namespace {

QHash<QString, PageRegistry::Factory> &factories()
{
    // Made on first use, so a factory can be registered even during static initialisation
    // elsewhere.
    static QHash<QString, PageRegistry::Factory> table;
    return table;
}

QWidget *titleOnlyPage(const QString &title)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("titleOnlyPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 28, 32, 28);
    auto *label = new QLabel(title, page);
    label->setObjectName(QStringLiteral("pageTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(28, QFont::Bold));
    layout->addWidget(label);
    layout->addStretch(1);
    return page;
}

} // namespace

const QList<PageEntry> &PageRegistry::pages()
{
    static const QList<PageEntry> table = [] {
        QList<PageEntry> entries;
        for (AppView view : AppViews::all()) {
            entries.append({AppViews::rawValue(view), AppViews::title(view), AppViews::icon(view),
                            AppViews::shortcut(view).value_or(QChar()), AppViews::needsProject(view),
                            view == AppView::library || view == AppView::write});
        }
        return entries;
    }();
    return table;
}

const PageEntry &PageRegistry::pageFor(const QString &raw)
{
    for (const PageEntry &entry : pages()) {
        if (entry.raw == raw)
            return entry;
    }
    // Needs at least one view in the table, as front() on an empty list is undefined.
    return pages().front();
}

// A second factory for the same raw value replaces the first.
void PageRegistry::setFactory(const QString &raw, Factory factory)
{
    factories().insert(raw, std::move(factory));
}

QWidget *PageRegistry::build(const QString &raw)
{
    const PageEntry &entry = pageFor(raw);
    // Looks up the resolved entry's value, not the one passed in, so an unknown value gets the
    // first page's factory. A missing or empty factory gives a page with the title alone.
    const auto found = factories().constFind(entry.raw);
    return found != factories().constEnd() && *found ? (*found)() : titleOnlyPage(entry.title);
}

} // namespace ink

#include "app/page_registry.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>


namespace ink {

namespace {

QHash<QString, PageRegistry::Factory> &factories()
{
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
    QFont font = label->font();
    font.setPixelSize(28);
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
    layout->addStretch(1);
    return page;
}

} // namespace

const QList<PageEntry> &PageRegistry::pages()
{
    static const QList<PageEntry> table = {
        {QStringLiteral("library"), QStringLiteral("Library"), QStringLiteral("books.vertical"), QChar(), false},
        {QStringLiteral("rewards"), QStringLiteral("Rewards"), QStringLiteral("trophy"), QChar(), false},
        {QStringLiteral("desk"), QStringLiteral("Desk"), QStringLiteral("rectangle.grid.2x2"), QChar('1')},
        {QStringLiteral("plan"), QStringLiteral("Plan"), QStringLiteral("square.grid.3x2"), QChar('2')},
        {QStringLiteral("ideas"), QStringLiteral("Ideas"), QStringLiteral("lightbulb"), QChar('3')},
        {QStringLiteral("chars"), QStringLiteral("Characters"), QStringLiteral("person.2"), QChar('4')},
        {QStringLiteral("write"), QStringLiteral("Write"), QStringLiteral("pencil.line"), QChar('5')},
        {QStringLiteral("coach"), QStringLiteral("Roded Azora"), QStringLiteral("sparkles"), QChar()},
        {QStringLiteral("cover"), QStringLiteral("Cover"), QStringLiteral("photo.artframe"), QChar()},
        {QStringLiteral("compile"), QStringLiteral("Compile & export"), QStringLiteral("square.and.arrow.up"),
         QChar('6')},
    };
    return table;
}

const PageEntry &PageRegistry::pageFor(const QString &raw)
{
    for (const PageEntry &entry : pages()) {
        if (entry.raw == raw)
            return entry;
    }
    return pages().front();
}

void PageRegistry::setFactory(const QString &raw, Factory factory)
{
    factories().insert(raw, std::move(factory));
}

QWidget *PageRegistry::build(const QString &raw)
{
    const PageEntry &entry = pageFor(raw);
    const auto found = factories().constFind(entry.raw);
    return found != factories().constEnd() ? (*found)() : titleOnlyPage(entry.title);
}

} // namespace ink

// The ideas notebook of a novel with 1,000 ideas (tags, 20 to 300 characters)
// on an offscreen page 1120 wide: a keystroke in a card and a keystroke in
// the search box, each until the page is repainted, as fractions of a
// 16.7 ms frame.

#include "planning/idea_card.h"
#include "planning/ideas_view.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "support/open_novel.h"
#include "theme/bundled_fonts.h"

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace ink;
using ink::bench::medianCpuMs;

namespace {

constexpr double frameMs = 16.7;

void report(const char *what, double ms)
{
    std::printf("ideas: %s / frame (goal <= 0.5) %.3f\n", what, ms / frameMs);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("INKVALE_LIBRARY_DIR", folder.path().toUtf8());
    QApplication app(argc, argv);
    BundledFonts::registerAll();

    Store store;
    if (!bench::openNewNovel(store, QStringLiteral("Notes"), AppView::ideas, "ideas"))
        return 1;
    const QStringList tags{QStringLiteral("#plot"), QStringLiteral("#mara"), QStringLiteral("#setting"),
                           QStringLiteral("#twist"), QStringLiteral("#ida"), QStringLiteral("#theme")};
    const QString words = QStringLiteral("the tide keeps a ledger of every boat that never came home and ");
    QRandomGenerator random(7);
    store.edit([&](Project &p) {
        for (int i = 0; i < 1000; ++i) {
            const int length = 20 + int(random.bounded(281));
            QString text = words.repeated(5).left(length - 8);
            text += QLatin1Char(' ') + tags[i % tags.size()];
            Idea idea(text);
            idea.created = 1'700'000'000'000 + i * 60'000;
            idea.pinned = i % 50 == 0 ? std::optional<bool>(true) : std::nullopt;
            p.ideas.append(idea);
        }
    });

    IdeasView page(store);
    page.resize(1120, 800);
    page.show();
    QTest::qWaitForWindowExposed(&page);
    QCoreApplication::processEvents();

    IdeaCard *card = page.cards().first();
    card->textEdit()->setFocus();
    QCoreApplication::processEvents();
    const double keystroke = medianCpuMs([&] {
        QTest::keyClick(card->textEdit(), Qt::Key_A);
        QCoreApplication::processEvents();
        page.repaint();
    });

    // A search that narrows the list and one that widens it again, in turn.
    QLineEdit *search = page.searchField();
    search->setFocus();
    bool narrow = true;
    const double searching = medianCpuMs([&] {
        QTest::keyClick(search, narrow ? Qt::Key_X : Qt::Key_Backspace);
        narrow = !narrow;
        QCoreApplication::processEvents();
        page.repaint();
    });

    report("keystroke in a card to the page repainted", keystroke);
    report("keystroke in the search box to the list filtered and repainted", searching);
    return 0;
}

// A 60 KB coach answer arriving in 4000 pieces on an offscreen coach page:
// the update of the last pieces (text set, laid out, painted) as a share of
// one 16.7 ms frame.

#include "coach/coach_answer_box.h"
#include "coach/coach_session.h"
#include "coach/coach_view.h"
#include "coach/markdown_lite.h"
#include "model/examples.h"
#include "store/store.h"
#include "support/cpu_time.h"
#include "theme/bundled_fonts.h"

#include <QApplication>
#include <QScrollArea>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ink;
using ink::bench::cpuMs;

namespace {

QString answerText(qsizetype size)
{
    const QStringList lines{
        QStringLiteral("## A heading for the next idea"),
        QStringLiteral("- Start **late**: open in the middle of a task your hero is *very* good at."),
        QStringLiteral("- Let the mentor's advice be a `deliberate` lie, and plant the clue early on."),
        QStringLiteral("1) Give the antagonist a win in chapter nine, before the midpoint turns."),
        QStringLiteral("A paragraph that explains why the choice matters for the whole shape of the book."),
        QString(),
    };
    QString text;
    for (qsizetype i = 0; text.size() < size; ++i)
        text += lines[i % lines.size()] + QLatin1Char('\n');
    return text.left(size);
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
    const Project novel = Examples::makeExample();
    store.addProject(novel);
    store.open(novel, AppView::coach);
    CoachSession session;
    CoachView view(store, session);
    view.resize(1180, 900);
    view.show();
    QCoreApplication::processEvents();

    const QString answer = answerText(60 * 1000);
    constexpr int pieces = 4000;
    constexpr int measured = 100;
    MarkdownLite *shown = view.answerBox()->answer();
    shown->show();
    std::vector<double> times;
    for (int i = 1; i <= pieces; ++i) {
        const QString sofar = answer.left(answer.size() * i / pieces);
        // The measured pieces arrive where the writer is looking: the end of the answer is in view.
        if (i > pieces - measured && !shown->lineViews().isEmpty()) {
            view.ensureWidgetVisible(shown->lineViews().last(), 0, 200);
            QCoreApplication::processEvents();
        }
        const double start = cpuMs();
        shown->setText(sofar);
        // Layout, then the paint of what changed, as the event loop would do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        shown->lineViews().last()->repaint(); // the changed line, painted for certain
        if (i > pieces - measured)
            times.push_back(cpuMs() - start);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    std::printf("coach: answer piece at 60 KB / frame (goal <= 0.25) %.3f\n", times[times.size() / 2] / 16.7);
    return 0;
}

// An Inkvale that changes its library and waits to be told to stop, so that a
// test can send it a signal while the change is not yet saved. Started with
// --on-a-line, it says "loaded" once it has read the library and makes its
// change when a line comes on its input, so that the test can first take
// the library's drive away.

#include <QTimer>
#include <cstdio>

#include "app/inkvale_app.h"
#include "app/shell_session.h"

int main(int argc, char **argv)
{
    ink::InkvaleApp app(argc, argv);
    ink::Store &store = app.session().store();
    const auto change = [&app] {
        if (app.arguments().contains(QStringLiteral("--on-a-line"))) {
            std::printf("loaded\n");
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin))
                return;
        }
        app.session().store().editProject(QStringLiteral("p1"),
                                          [](ink::Project &p) { p.title = QStringLiteral("Kept by the signal"); });
        std::printf("%s\n", app.session().store().isDirty() ? "unsaved" : "saved");
        if (const auto &toast = app.session().store().toast())
            std::printf("toast: %s\n", qPrintable(toast->text));
        std::fflush(stdout);
    };
    // The library arrives after the window.
    if (store.isLoading())
        QObject::connect(&store, &ink::Store::loaded, &app, change, Qt::SingleShotConnection);
    else
        QTimer::singleShot(0, &app, change);
    return app.run();
}

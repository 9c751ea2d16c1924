// An Inkvale that changes its library and waits to be told to stop, so that a
// test can send it a signal while the change is not yet saved.

#include <QTimer>
#include <cstdio>

#include "app/inkvale_app.h"
#include "app/shell_session.h"

int main(int argc, char **argv)
{
    ink::InkvaleApp app(argc, argv);
    ink::Store &store = app.session().store();
    const auto change = [&app] {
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

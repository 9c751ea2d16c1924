// One window's whole run on INKVALE_LIBRARY_DIR, in a process of its own:
// writes its words into the first scene, saves them and closes as the
// application closes, so the next start is another process, as a writer's is.
// Usage: store_test_window_run <words>
#include "store/store.h"

#include <QCoreApplication>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    // The same data folder as the tests that start it.
    QStandardPaths::setTestModeEnabled(true);
    ink::Store store;
    store.setScenePlainText(QStringLiteral("s1"), app.arguments()[1], false);
    store.flush();
    store.leave();
    return store.saveState() == ink::SaveState::saved() ? 0 : 1;
}

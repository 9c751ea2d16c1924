// Saves ever newer libraries into INKVALE_LIBRARY_DIR until it is killed:
// through LibraryFile directly, or with "store", through a Store whose
// worker thread is in the middle of a save when the kill comes.
#include "crash_library.h"
#include "store/library_file.h"
#include "store/store.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool throughStore = argc > 2 && QByteArray(argv[1]) == "store";
    const qint64 first = QByteArray(argv[argc - 1]).toLongLong();
    if (!throughStore) {
        std::puts("ready");
        std::fflush(stdout);
        for (qint64 n = first;; ++n)
            ink::LibraryFile::write(ink::test::crashLibrary(n));
    }
    ink::Store store;
    const QString text = QString::fromLatin1(ink::test::crashLibrary(0));
    for (qint64 n = first;; ++n) {
        store.editProject(QStringLiteral("p1"), [&](ink::Project &p) {
            p.title = QString::number(n);
            p.synopsis = text;
        });
        store.flush();
        if (n == first) { // from here on, a kill finds the worker writing
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

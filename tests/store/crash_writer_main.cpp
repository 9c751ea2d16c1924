// Saves ever newer libraries into INKVALE_LIBRARY_DIR until it is killed.
#include "crash_library.h"
#include "store/library_file.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 first = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1;
    std::puts("ready");
    std::fflush(stdout);
    for (qint64 n = first;; ++n)
        ink::LibraryFile::write(ink::test::crashLibrary(n));
}

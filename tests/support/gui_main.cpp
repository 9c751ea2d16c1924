#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "theme/bundled_fonts.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ink::BundledFonts::registerAll();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // A cover or preview a test left drawing on the pool finishes while the
    // fonts it draws with are still there.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}

#include <QStringList>
#include <QFontDatabase>
#include <gtest/gtest.h>

TEST(BundledFonts, RegistersTheApplicationFamilies)
{
    // gui_main registers the fonts before the tests run.
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"Special Elite", "Public Sans", "Courier Prime"})
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
}

/*
 * Checks that the font database offers the families and weights the interface asks for, under
 * exactly these names.
 */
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

TEST(BundledFonts, EveryInterfaceFontIsThereInItsWeights)
{
    for (const char *name : {"Public Sans", "Nunito", "Lexend", "Atkinson Hyperlegible"}) {
        const QString family = QString::fromLatin1(name);
        // Stops the test at a missing family, whose weights would fail as well.
        ASSERT_TRUE(QFontDatabase::families().contains(family)) << name;
        const QStringList styles = QFontDatabase::styles(family);
        for (const char *style : {"Regular", "Bold"})
            EXPECT_TRUE(styles.contains(QString::fromLatin1(style))) << name << " " << style;
    }
    // Atkinson Hyperlegible is left out here: just its Regular and Bold are required.
    for (const char *name : {"Public Sans", "Nunito", "Lexend"}) {
        const QStringList styles = QFontDatabase::styles(QString::fromLatin1(name));
        EXPECT_TRUE(styles.contains("Medium") && styles.contains("SemiBold")) << name << ": the middle weights";
    }
}

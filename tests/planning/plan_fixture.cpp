/*
 * Swaps a described chapter list into the sample novel and reads the current list back as text.
 */
#include "plan_fixture.h"

#include "platform/system_appearance.h"
#include "theme/theme_context.h"

namespace ink::test {

void PlanTest::TearDown()
{
    settle();
    // Both objects are shared by the whole process, so a look set here would reach the next test.
    ThemeContext::shared().setTheme(Theme::light());
    SystemAppearance::shared().setDarkForTesting(std::nullopt);
    StoreTest::TearDown();
}

Store &PlanTest::startWith(const QString &shape)
{
    Store &store = startOnSample(1000, QStringLiteral("plan"));
    const QList<Chapter> list = planChapters(shape);
    store.edit([&list](Project &project) { project.chapters = list; });
    return store;
}

QString PlanTest::shape() const
{
    return planShape(*m_store->currentProject());
}

} // namespace ink::test

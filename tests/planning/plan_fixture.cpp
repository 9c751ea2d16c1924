#include "plan_fixture.h"

#include "platform/system_appearance.h"
#include "theme/theme_context.h"

namespace ink::test {

void PlanTest::TearDown()
{
    settle();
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

QString PlanTest::toast() const
{
    return m_store->toast() ? m_store->toast()->text : QString();
}

void PlanTest::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace ink::test

/*
 * Drives ScrPicker and ScrField directly, without a dialog around them. The picker tests hand the
 * picker a binding onto a local Bound, so a read comes from value, and a write lands both there
 * and in writes; that is how showing is told from choosing. Menus come from buildMenu and their
 * actions are triggered in code, so no popup has to open. The field test switches the shared
 * ThemeContext and leaves it on the light theme.
 */
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

#include "theme/scr_field.h"
#include "theme/scr_picker.h"
#include "theme/theme_context.h"

namespace ink {
namespace {

// A bound value that counts its writes.
struct Bound
{
    QVariant value;
    QList<QVariant> writes;

    // Both closures capture this, so the Bound has to outlive the picker that holds them and must
    // stay where it is. The tests declare it before the picker for that reason.
    ScrBinding<QVariant> binding()
    {
        return {[this] { return value; },
                [this](const QVariant &v) {
                    value = v;
                    writes.append(v);
                }};
    }
};

QList<bool> checks(QMenu &menu)
{
    QList<bool> out;
    for (QAction *item : menu.actions())
        out.append(item->isChecked());
    return out;
}

TEST(ScrPicker, ShownLabelAndChecksFollowTheBoundValue)
{
    const struct
    {
        const char *name;
        QList<ScrPicker::Option> options;
        QVariant value;
        QString label;
        QList<bool> checked;
    } cases[] = {
        {"match", {{1, "One"}, {2, "Two"}}, 2, "Two", {false, true}},
        {"no match: empty label, no check", {{1, "One"}, {2, "Two"}}, 9, "", {false, false}},
        {"equal values: first label, all checked", {{1, "A"}, {1, "B"}, {2, "C"}}, 1, "A",
         {true, true, false}},
        {"equal labels: only the matching value", {{1, "Same"}, {2, "Same"}}, 2, "Same",
         {false, true}},
        {"no options", {}, 1, "", {}},
    };
    for (const auto &c : cases) {
        Bound bound{c.value, {}};
        ScrPicker picker(c.options, bound.binding());
        EXPECT_EQ(picker.shownLabel(), c.label) << c.name;
        std::unique_ptr<QMenu> menu = picker.buildMenu();
        EXPECT_EQ(menu->actions().size(), c.options.size()) << c.name;
        EXPECT_EQ(checks(*menu), c.checked) << c.name;
        // Checked after shownLabel() and buildMenu(), so a write from either of them would be
        // caught here.
        EXPECT_TRUE(bound.writes.isEmpty()) << c.name << ": showing wrote a value";
    }
}

TEST(ScrPicker, ChoosingWritesEvenTheChosenValue)
{
    Bound bound{QStringLiteral("Courier Prime"), {}};
    ScrPicker picker({{QStringLiteral("Courier Prime"), QStringLiteral("Courier Prime")},
                      {QStringLiteral("Gelasio"), QStringLiteral("Gelasio")}},
                     bound.binding());
    // The value is Courier Prime already, so a look at the value could not tell whether this
    // trigger wrote; the list of writes can. The menu is a temporary that lives to the end of the
    // statement, and the next line builds a fresh one from the value as it then stands.
    picker.buildMenu()->actions().at(0)->trigger();
    picker.buildMenu()->actions().at(1)->trigger();
    EXPECT_EQ(bound.writes, (QList<QVariant>{QStringLiteral("Courier Prime"), QStringLiteral("Gelasio")}));
    EXPECT_EQ(picker.shownLabel(), QStringLiteral("Gelasio"));
}

TEST(ScrPicker, UnmatchedValueIsReplacedOnlyByAChoice)
{
    Bound bound{QStringLiteral("Comic Neue"), {}};
    ScrPicker picker({{QStringLiteral("Public Sans"), QStringLiteral("Public Sans")}}, bound.binding());
    picker.show();
    EXPECT_TRUE(bound.writes.isEmpty());
    // -1 means that no option matches. The unknown value stays bound until an action is triggered.
    EXPECT_EQ(picker.chosenIndex(), -1);
    picker.buildMenu()->actions().at(0)->trigger();
    EXPECT_EQ(picker.chosenIndex(), 0);
}

TEST(ScrPicker, LongLabelKeepsTheBoxOneLineHigh)
{
    Bound bound{1, {}};
    ScrPicker shortOne({{1, QStringLiteral("A")}}, bound.binding());
    ScrPicker longOne({{1, QString(200, QChar(u'W'))}}, bound.binding());
    EXPECT_EQ(shortOne.sizeHint().height(), longOne.sizeHint().height());
    EXPECT_GT(longOne.sizeHint().width(), shortOne.sizeHint().width());
    // The 200 letters widen the hint but not the minimum, so a layout can still squeeze the
    // picker.
    EXPECT_LT(longOne.minimumSizeHint().width(), 60);
}

TEST(ScrField, CaptionIsMutedAndAboveItsControl)
{
    ThemeContext::shared().setTheme(Theme::resolve(QStringLiteral("dark"), false));
    auto *control = new QLabel(QStringLiteral("control"));
    ScrField field(QStringLiteral("Writing font"), control);
    field.resize(field.sizeHint());
    field.show();
    EXPECT_EQ(field.caption()->text(), QStringLiteral("Writing font"));
    // QRect::bottom() is y + height - 1, hence the further 1. A caption at 0 with height 15 has
    // its bottom at 14, and a control at 20 gives 20 - 14 - 1 = 5, the gap between them.
    EXPECT_EQ(control->y() - field.caption()->geometry().bottom() - 1, 5);
    EXPECT_EQ(field.caption()->palette().color(QPalette::WindowText), Theme::darkBase().muted);
    // The field is still alive here, so its caption has to take the new colour without being
    // rebuilt.
    ThemeContext::shared().setTheme(Theme::light());
    EXPECT_EQ(field.caption()->palette().color(QPalette::WindowText), Theme::light().muted);
}

} // namespace
} // namespace ink

#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "support/column_check.h"
#include "theme/tall_column.h"

namespace ink {
namespace {

using test::freshHeightForWidth;
using test::placedAsMeasuredAfresh;

// The turns in which a change reaches the columns that hold it.
void settle()
{
    QTest::qWait(20);
}

// A widget of a fixed height that counts how often it is measured.
class Counted : public QWidget
{
public:
    explicit Counted(int height)
    {
        setFixedHeight(height);
    }
    QSize sizeHint() const override
    {
        ++asked;
        return {40, height()};
    }
    mutable int asked = 0;
};

// A page of blocks, as the manuscript is: a column of columns, each holding a
// title and a text of fixed heights.
struct Page
{
    explicit Page(int blocks)
    {
        outer.setMargins(QMargins(10, 20, 10, 30));
        QList<QWidget *> columns;
        for (int i = 0; i < blocks; ++i) {
            auto *block = new TallColumn;
            block->setObjectName(QStringLiteral("block%1").arg(i));
            auto *title = new QLabel(QStringLiteral("Scene %1").arg(i));
            title->setWordWrap(true);
            auto *text = new Counted(30 + i % 7 * 10);
            texts.append(text);
            block->setWidgets({title, text});
            columns.append(block);
        }
        outer.setWidgets(columns);
        outer.resize(400, outer.heightForWidth(400));
        outer.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&outer));
        settle();
    }
    int asked() const
    {
        int n = 0;
        for (const Counted *text : texts)
            n += std::exchange(text->asked, 0);
        return n;
    }
    TallColumn outer;
    QList<Counted *> texts;
};

TEST(TallColumnTest, AHeightThatChangesIsAskedOfThatWidgetAloneAndKnownAtOnce)
{
    Page page(2000);
    ASSERT_TRUE(placedAsMeasuredAfresh(page.outer));
    const int before = page.outer.heightForWidth(page.outer.width());
    page.asked();

    // The text of one block grows by a line, as a key makes it.
    page.texts[1000]->setFixedHeight(page.texts[1000]->height() + 28);
    EXPECT_EQ(page.outer.heightForWidth(page.outer.width()), before + 28) << "the new height before any placing";
    EXPECT_LE(page.asked(), 2) << "only the text that changed is measured again";
    settle();
    EXPECT_LE(page.asked(), 2) << "and placed again";
    EXPECT_TRUE(placedAsMeasuredAfresh(page.outer));
    EXPECT_EQ(page.outer.widgets()[1001]->y(), page.outer.widgets()[1000]->geometry().bottom() + 1);
}

// Whatever happens to the widgets, they stand where a column that measured
// them all afresh would put them, and the column asks for the height that
// gives, as soon as it is asked.
TEST(TallColumnTest, EveryChangeLeavesTheWidgetsWhereAFreshMeasureWouldPutThem)
{
    Page page(60);
    QRandomGenerator random(7);
    const auto any = [&](int n) { return int(random.bounded(n)); };
    for (int step = 0; step < 300; ++step) {
        const int kind = any(8);
        const int at = any(int(page.outer.widgets().size()));
        auto *block = static_cast<TallColumn *>(page.outer.widgets()[at]);
        auto *title = static_cast<QLabel *>(block->widgets().first());
        QString what;
        switch (kind) {
        case 0:
        case 1: {
            // A text grows or shrinks, as keys make it.
            auto *text = static_cast<Counted *>(block->widgets().last());
            text->setFixedHeight(std::max(10, text->height() + any(120) - 60));
            what = QStringLiteral("height of %1").arg(at);
            break;
        }
        case 2:
            // A title that wraps to more lines or fewer: the label says only
            // that it asks for another height.
            title->setText(QStringLiteral("word ").repeated(any(60) + 1));
            what = QStringLiteral("title of %1").arg(at);
            break;
        case 3:
            block->setVisible(block->isHidden());
            what = QStringLiteral("visibility of %1").arg(at);
            break;
        case 4:
            page.outer.resize(200 + any(400), page.outer.height());
            what = QStringLiteral("width");
            break;
        case 5:
            page.outer.setMargins(QMargins(any(20), any(40), any(20), any(40)));
            what = QStringLiteral("margins");
            break;
        case 6: {
            // The text replaced by another, as a scene's editor takes the place of its blank.
            auto *old = static_cast<Counted *>(block->widgets().last());
            auto *text = new Counted(any(300) + 5);
            page.texts.replace(page.texts.indexOf(old), text);
            block->replaceWidget(old, text);
            delete old;
            what = QStringLiteral("text of %1 replaced").arg(at);
            break;
        }
        default: {
            // The order changes, a block goes and another comes.
            QList<QWidget *> widgets = page.outer.widgets();
            widgets.move(at, any(int(widgets.size())));
            auto *fresh = new TallColumn;
            auto *text = new Counted(any(200) + 5);
            page.texts.append(text);
            fresh->setWidgets({new QLabel(QStringLiteral("New")), text});
            widgets.insert(any(int(widgets.size())), fresh);
            QWidget *gone = widgets.takeAt(any(int(widgets.size())));
            for (QWidget *w : static_cast<TallColumn *>(gone)->widgets()) {
                if (auto *text = dynamic_cast<Counted *>(w))
                    page.texts.removeOne(text);
            }
            page.outer.setWidgets(widgets);
            delete gone;
            what = QStringLiteral("order");
            break;
        }
        }
        // A label tells of its new height only in the next turn; every other change is known at once.
        if (kind != 2)
            ASSERT_EQ(page.outer.heightForWidth(page.outer.width()), freshHeightForWidth(page.outer, page.outer.width()))
                << "at once after step " << step << ": " << what.toStdString();
        settle();
        ASSERT_TRUE(placedAsMeasuredAfresh(page.outer)) << "after step " << step << ": " << what.toStdString();
    }
}

} // namespace
} // namespace ink

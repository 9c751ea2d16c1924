/*
 * Works out where the widgets of a TallColumn belong by measuring each one again, and lists those
 * that stand elsewhere. collectFaults walks down the column with a running y and goes into the
 * columns nested in it. freshHeight and freshHeightForWidth call each other, so a nested column is
 * summed from its own widgets at every depth. The walk compares with the geometry as it stands, so
 * the layout has to be applied before the check.
 */
#include "support/column_check.h"

#include "theme/tall_column.h"

#include <QStringList>
#include <algorithm>

namespace ink::test {

namespace {

bool fixedWidth(const QWidget *widget)
{
    return widget->minimumWidth() == widget->maximumWidth();
}

// A nested column's own heightForWidth is one of the answers under test, so it is not asked here.
// Other widgets fall back on the size hint when they have no height for width or answer below
// zero. A height of 20 with a minimum of 32 counts as 32.
int freshHeight(const QWidget *widget, int width)
{
    if (const auto *column = qobject_cast<const TallColumn *>(widget))
        return std::clamp(freshHeightForWidth(*column, width), widget->minimumHeight(), widget->maximumHeight());
    const int asked = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
    return std::clamp(asked >= 0 ? asked : widget->sizeHint().height(), widget->minimumHeight(),
                      widget->maximumHeight());
}

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

void collectFaults(const TallColumn &column, const QString &path, QStringList &faults)
{
    const QMargins margins = column.margins();
    const int inner = std::max(0, column.width() - margins.left() - margins.right());
    int y = margins.top();
    for (const QWidget *widget : column.widgets()) {
        if (widget->isHidden())
            continue;
        const int width = fixedWidth(widget) ? widget->minimumWidth() : inner;
        // A widget of fixed width is centred: with a left margin of 10, an inner width of 300 and
        // a width of 100, x is 10 + 200 / 2 = 110.
        const int x = fixedWidth(widget) ? margins.left() + (inner - width) / 2 : margins.left();
        const QRect fresh(x, y, width, freshHeight(widget, width));
        const QString at = path + QLatin1Char('/') + nameOf(widget);
        if (widget->geometry() != fresh)
            faults << QStringLiteral("%1 at %2,%3 %4x%5, afresh %6,%7 %8x%9")
                          .arg(at)
                          .arg(widget->x())
                          .arg(widget->y())
                          .arg(widget->width())
                          .arg(widget->height())
                          .arg(fresh.x())
                          .arg(fresh.y())
                          .arg(fresh.width())
                          .arg(fresh.height());
        if (const auto *inside = qobject_cast<const TallColumn *>(widget))
            collectFaults(*inside, at, faults);
        // Moves on by the fresh height, not the actual one, so a widget of the wrong height does
        // not shift where those below it are expected.
        y += fresh.height();
    }
    const int asked = column.heightForWidth(column.width());
    if (asked != y + margins.bottom())
        faults << QStringLiteral("%1 asks for %2, afresh %3").arg(path).arg(asked).arg(y + margins.bottom());
}

} // namespace

int freshHeightForWidth(const TallColumn &column, int width)
{
    const QMargins margins = column.margins();
    const int inner = std::max(0, width - margins.left() - margins.right());
    int height = margins.top() + margins.bottom();
    for (const QWidget *widget : column.widgets()) {
        if (!widget->isHidden())
            height += freshHeight(widget, fixedWidth(widget) ? widget->minimumWidth() : inner);
    }
    return height;
}

::testing::AssertionResult placedAsMeasuredAfresh(const TallColumn &column)
{
    QStringList faults;
    collectFaults(column, nameOf(&column), faults);
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    // The count covers all faults, though only the first twelve are printed.
    return ::testing::AssertionFailure() << faults.size() << " out of place:\n"
                                         << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

} // namespace ink::test

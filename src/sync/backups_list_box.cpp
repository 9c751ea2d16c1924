/*
 * Draws a rounded box behind a column of rows, where the layout's one-pixel spacing leaves the
 * gaps that the painting fills with lines.
 */
#include "sync/backups_list_box.h"

#include "theme/scr_paint.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QVBoxLayout>

namespace ink {

BackupsListBox::BackupsListBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("backupsList"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1); // room for the hairline above every row but the first
    ScrPaint::followTheme(this);
}

void BackupsListBox::addRow(QWidget *row)
{
    layout()->addWidget(row);
}

void BackupsListBox::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(p, rect(), 10, t.paper, Qt::transparent, 0);
    // The line is placed from the row's own geometry: a row whose top is at 41 gets its line at
    // 40, inside the gap.
    for (int i = 1; i < layout()->count(); ++i) {
        const QWidget *row = layout()->itemAt(i)->widget();
        if (row)
            p.fillRect(QRectF(0, row->geometry().top() - 1, width(), 1), t.line);
    }
    // Drawn last, so the border covers the ends of the full-width lines.
    ScrPaint::roundedBox(p, rect(), 10, Qt::transparent, t.line, 1);
}

} // namespace ink

#include "theme/view_header.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/wrapped_text.h"

namespace ink {

ViewHeader::ViewHeader(const std::optional<QString> &eyebrow, const QString &title,
                       const std::optional<QString> &subtitle, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    if (eyebrow)
        column->addWidget(new Eyebrow(*eyebrow, this), 0, Qt::AlignLeft);
    column->addWidget(
        new WrappedText(title, fontFamily(QStringLiteral("Special Elite"), 34, false, false), &Theme::ink, 2, this));
    if (subtitle)
        column->addWidget(new WrappedText(*subtitle, font(), &Theme::muted, 0, this));
    row->addLayout(column, 1);
    // Aligned, a column measures its wrapped texts at their one-line width:
    // only a trailing view needs the texts held to the bottom.
    if (trailing) {
        row->setAlignment(column, Qt::AlignBottom);
        row->addWidget(trailing, 0, Qt::AlignBottom);
    }
}

} // namespace ink

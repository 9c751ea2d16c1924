/*
 * Stacks a small number line over an editable title and keeps both in step with the project. The
 * constructor fixes the fonts, the spacing and whether the entry is a part; the number, the title
 * text and the margins come only with refresh, which has to run once before the header is of use
 * and again after a change.
 */
#include "write/manuscript_header.h"

#include <QLabel>
#include <QVBoxLayout>

#include "model/project.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "write/manuscript_layout.h"
#include "write/manuscript_title_field.h"

namespace ink {

namespace {

constexpr int gapAbove = 72;

} // namespace

ManuscriptHeader::ManuscriptHeader(const Chapter &entry, QWidget *parent)
    : QWidget(parent)
    , id_(entry.id)
    , part_(entry.isPart())
{
    setObjectName(QStringLiteral("header:") + entry.id);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(part_ ? 8 : 4);
    line_ = new QLabel(this);
    line_->setTextFormat(Qt::PlainText);
    line_->setAlignment(Qt::AlignCenter);
    QFont lineFont = fontFamily(QStringLiteral("Courier Prime"), 11, false, false);
    lineFont.setLetterSpacing(QFont::AbsoluteSpacing, 2.4);
    line_->setFont(lineFont);
    ScrPaint::followTheme(line_, [this] { ScrPaint::setTextColor(line_, ThemeContext::current().muted); });
    const QFont titleFont = part_ ? fontFamily(QStringLiteral("Special Elite"), 28, false, false)
                                  : fontFamily(QStringLiteral("Courier Prime"), 18.2, true, false);
    title_ = new ManuscriptTitleField(entry.id, part_ ? QStringLiteral("Part title") : QStringLiteral("Chapter title"),
                                      titleFont, this);
    column->addWidget(line_);
    column->addWidget(title_);
}

QString ManuscriptHeader::line() const
{
    return line_->text();
}

void ManuscriptHeader::refresh(const Project &project, const Chapter &entry, bool first)
{
    // The kind comes from part_, set in the constructor, and not from `entry`: a header has to be
    // handed the entry it was made for.
    const QString text = part_ ? ManuscriptText::partLine(project, entry.id) : ManuscriptText::chapterLine(project, entry.id);
    if (line_->text() != text)
        line_->setText(text);
    // Leaves an equal text alone and keeps the caret, so a refresh may come while the writer types
    // in this title.
    title_->showTitle(entry.title);
    // A chapter that comes first gets 0 above and 30 below; a later part gets 72 and 64.
    const QMargins margins(0, first ? 0 : gapAbove, 0, part_ ? 64 : 30);
    if (layout()->contentsMargins() != margins)
        layout()->setContentsMargins(margins);
}

} // namespace ink

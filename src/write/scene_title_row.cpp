/*
 * Holds a scene's title field in one of two shapes chosen for good in the constructor: a large
 * heading that fills the row, or a small title of reckoned width between two painted rules.
 * refresh brings the text, width, margins and rules up to date and ends in setCurrent, which can
 * also be called alone when just the current scene moves. Colours are read from the theme each
 * time they are applied or painted.
 */
#include "write/scene_title_row.h"

#include <QHBoxLayout>
#include <QPainter>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "write/manuscript_layout.h"
#include "write/manuscript_title_field.h"

namespace ink {

namespace {

constexpr int ruleGap = 12;

QFont smallTitleFont()
{
    QFont font = systemFont(11.5, QFont::DemiBold);
    font.setCapitalization(QFont::SmallCaps);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

} // namespace

SceneTitleRow::SceneTitleRow(const QString &sceneId, bool single, QWidget *parent)
    : QWidget(parent)
    , single_(single)
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(ruleGap);
    field_ = new ManuscriptTitleField(sceneId, QStringLiteral("Untitled scene"),
                                      single ? fontFamily(QStringLiteral("Courier Prime"), 18.2, true, false)
                                             : smallTitleFont(),
                                      this);
    if (single) {
        row->setContentsMargins(0, 0, 0, 30);
        row->addWidget(field_);
    } else {
        // Equal stretches keep the fixed-width field in the middle and leave the room at its sides
        // in which paintEvent draws the rules.
        row->addStretch(1);
        row->addWidget(field_);
        row->addStretch(1);
    }
    ScrPaint::followTheme(this, [this] { applyColour(); });
}

void SceneTitleRow::refresh(const QString &title, bool first, bool current)
{
    field_->showTitle(title);
    // A heading has its margins from the constructor and neither rules nor a current mark, so the
    // text is all there is to refresh.
    if (single_)
        return;
    // widthFor_ starts without a value, which differs even from an empty title, so the first
    // refresh sets a width in any case.
    if (widthFor_ != title) {
        widthFor_ = title;
        const int width = int(std::round(ManuscriptText::sceneTitleWidth(title)));
        // The layout may have given the field this very width without its being fixed; the minimum
        // width tells the two apart.
        if (field_->width() != width || field_->minimumWidth() != width)
            field_->setFixedWidth(width);
    }
    const QMargins margins(0, first ? 0 : 34, 0, 20);
    if (layout()->contentsMargins() != margins)
        layout()->setContentsMargins(margins);
    // The rules are painted by the row itself, so showing or hiding them needs a repaint of it.
    if (first_ != first) {
        first_ = first;
        update();
    }
    setCurrent(current);
}

void SceneTitleRow::setCurrent(bool current)
{
    if (single_ || current_ == current)
        return;
    current_ = current;
    // The title alone changes: the rules beside it stay as they are.
    applyColour();
}

void SceneTitleRow::applyColour()
{
    const Theme &t = ThemeContext::current();
    field_->setInk(single_ ? t.ink : current_ ? t.accent : t.muted);
}

void SceneTitleRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The rules reach to both edges and follow the field, so a new size moves them throughout.
    update();
}

void SceneTitleRow::paintEvent(QPaintEvent *)
{
    if (!rulesShown())
        return;
    QPainter painter(this);
    QPen pen(ThemeContext::current().line, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    pen.setDashPattern({4, 3});
    pen.setDashOffset(0);
    painter.setPen(pen);
    const QRect title = field_->geometry();
    // Half a pixel down, so that the rule, one wide, covers one row of pixels and is not spread
    // over two.
    const qreal y = title.center().y() + 0.5;
    const QRect box = contentsRect();
    painter.drawLine(QPointF(box.left(), y), QPointF(title.left() - ruleGap, y));
    // QRect's right() is the last column inside, one short of the edge. A field at 200 and 124
    // wide has right() 323, so this rule starts at 324 + 12 = 336 and the left one ends at 188.
    painter.drawLine(QPointF(title.right() + 1 + ruleGap, y), QPointF(box.right() + 1, y));
}

} // namespace ink

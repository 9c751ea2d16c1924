/*
 * Ties a line edit to one entry's title in both directions: typing edits the store, and setEntry
 * brings the stored title back.
 */
#include "planning/plan_title_field.h"

#include "planning/scr_plan_ops.h"
#include "store/store.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int minWidth = 200;
} // namespace

PlanTitleField::PlanTitleField(Store &store, const QString &placeholder, const QFont &font, int idealWidth,
                               QWidget *parent)
    : QLineEdit(parent), store_(store), idealWidth_(idealWidth)
{
    setFrame(false);
    setFont(font);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    setTextMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // textEdited fires for the user's typing but not for setText, so a title set by setEntry is
    // not written back to the store.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The id is copied first, so the edit keeps its target even if setEntry points the field
        // at another entry meanwhile.
        const QString id = entryId_;
        store_.edit([&](Project &project) { ScrPlanOps::setTitle(project, id, text); });
    });
    ScrPaint::followTheme(this, [this] { applyTheme(); });
}

void PlanTitleField::setEntry(const QString &entryId, const QString &title)
{
    entryId_ = entryId;
    // setText would put the caret at the end and clear the undo history.
    if (text() != title)
        setText(title);
}

QSize PlanTitleField::sizeHint() const
{
    return {idealWidth_, QLineEdit::sizeHint().height()};
}

QSize PlanTitleField::minimumSizeHint() const
{
    return {minWidth, QLineEdit::minimumSizeHint().height()};
}

void PlanTitleField::applyTheme()
{
    const Theme &theme = ThemeContext::current();
    // Starting from the current palette leaves the roles not set below as they were.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, theme.ink);
    palette.setColor(QPalette::PlaceholderText, theme.muted);
    palette.setColor(QPalette::Highlight, theme.accentSoft);
    palette.setColor(QPalette::HighlightedText, theme.ink);
    setPalette(palette);
}

} // namespace ink

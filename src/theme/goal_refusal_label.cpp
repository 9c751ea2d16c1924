/*
 * Shows the refusal text or an empty line, and hides the label between refusals unless it keeps
 * its line.
 */
#include "theme/goal_refusal_label.h"

#include "model/writing_rules.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

GoalRefusalLabel::GoalRefusalLabel(bool keepsItsLine, QWidget *parent)
    : QLabel(parent), keepsItsLine_(keepsItsLine)
{
    setObjectName(QStringLiteral("goalTooLarge"));
    setTextFormat(Qt::PlainText);
    setFont(systemFont(12));
    // At least one text line high even while empty, so the row holds its height.
    setMinimumHeight(fontMetrics().height());
    ScrPaint::followTheme(this, [this] { ScrPaint::setTextColor(this, ThemeContext::current().warn); });
    setVisible(keepsItsLine_);
}

void GoalRefusalLabel::setRefused(bool refused)
{
    setText(refused ? WritingRules::goalTooLargeText() : QString());
    if (!keepsItsLine_)
        setVisible(refused);
}

} // namespace ink

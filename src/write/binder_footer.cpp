/*
 * Builds the row of add buttons and the hint below it, with a rule across the top. Each button
 * runs its store operation and then the optional callback. The rule is painted by the widget
 * itself, in space that the layout's top margin leaves free.
 */
#include "write/binder_footer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "store/store.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "write/w_ghost_button.h"

namespace ink {

namespace {

// Shared by the layout margin and paintEvent, so the rule and the space kept for it move together.
constexpr int ruleTop = 10;

} // namespace

const QString BinderFooter::hint = QStringLiteral("Drag to reorder. Double-click to rename. Right-click for more.");

BinderFooter::BinderFooter(Store &store, std::function<void()> onPick, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // The rule is painted in the top margin: 10 of space, then 1 of line, then the stack's 8.
    column->setContentsMargins(0, ruleTop + 1 + 8, 0, 0);
    column->setSpacing(8);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    const auto add = [&](const QString &text, const QString &help, std::function<void()> action) {
        StyledButton *button = WGhostButton::make(text, QStringLiteral("plus"), this);
        button->setToolTip(help);
        // The action runs before onPick, and an empty onPick is skipped. The three actions hold
        // the Store by reference, so it must outlive the buttons.
        connect(button, &QPushButton::clicked, this, [action = std::move(action), onPick] {
            action();
            if (onPick)
                onPick();
        });
        buttons->addWidget(button);
        return button;
    };
    scene_ = add(QStringLiteral("Scene"), QStringLiteral("New scene after the current one (Ctrl+N)"),
                 [&store] { store.writeNewScene(); });
    chapter_ = add(QStringLiteral("Chapter"), QStringLiteral("New chapter after the current one (Ctrl+Shift+N)"),
                   [&store] { store.writeNewChapter(); });
    part_ = add(QStringLiteral("Part"), QStringLiteral("Group chapters into parts"), [&store] { store.writeNewPart(); });
    // The stretch takes the spare width, so the buttons keep together at the leading edge.
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto *label = new QLabel(hint, this);
    label->setObjectName(QStringLiteral("binderHint"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(systemFont(11.5));
    label->setContentsMargins(6, 0, 6, 0);
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().muted); });
    column->addWidget(label);
    ScrPaint::followTheme(this);
}

void BinderFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills from 10 to 11; the buttons start at 19.
    painter.fillRect(QRectF(0, ruleTop, width(), 1), ThemeContext::current().line);
}

} // namespace ink

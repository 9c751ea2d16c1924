/*
 * Draws a button showing a label and a chevron, and opens a menu built afresh from the stored
 * choices at each click. setChoices stores the list, the current id and the label; the button
 * never changes them itself. A choice only calls `pick_`, so the face stays as it is until the
 * owner calls setChoices again.
 */
#include "write/menu_face_button.h"

#include <QMenu>
#include <QPainter>
#include <cmath>

#include "platform/symbol_icon.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr qreal gap = 4;
constexpr qreal radius = 7;
constexpr qreal chevronSize = 9;
} // namespace

MenuFaceButton::MenuFaceButton(Look look, const QString &help, Pick pick, QWidget *parent)
    : QAbstractButton(parent), look_(look), pick_(std::move(pick))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setProperty("focusRingRadius", radius);
    setToolTip(help);
    setAccessibleName(help);
    ScrPaint::followTheme(this);
    // popup returns at once while the menu stays open, so the menu cannot be deleted here: it
    // deletes itself when it closes. It opens 2 below the button's lower edge.
    connect(this, &QAbstractButton::clicked, this, [this] {
        QMenu *menu = buildMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height() + 2)));
    });
}

QFont MenuFaceButton::faceFont() const
{
    return systemFont(look_.fontSize, QFont::Medium);
}

void MenuFaceButton::setChoices(const QList<Choice> &choices, const std::optional<QString> &current,
                                const QString &face)
{
    if (choices == choices_ && current == current_ && face == face_)
        return;
    choices_ = choices;
    current_ = current;
    // Of the three values only the face enters sizeHint, so a new list or a new current id needs a
    // repaint but no new layout.
    if (face_ != face) {
        face_ = face;
        updateGeometry();
    }
    update();
}

QMenu *MenuFaceButton::buildMenu()
{
    auto *menu = new QMenu(this);
    const QColor ink = ThemeContext::current().ink;
    for (const Choice &choice : std::as_const(choices_)) {
        QString title = choice.label;
        // A lone ampersand in a menu text marks a shortcut letter and vanishes: "Salt & Sand" has
        // to go in as "Salt && Sand". The doubling is done on a copy, so the stored label stays as
        // given.
        QAction *action = menu->addAction(title.replace(QLatin1Char('&'), QStringLiteral("&&")));
        // With no current id nothing matches, and no entry gets the check mark.
        if (choice.id == current_)
            action->setIcon(SymbolIcon::icon(QStringLiteral("checkmark"), ink));
        action->setEnabled(choice.enabled);
        // The id is copied into the slot, so setChoices may replace the list while the menu is
        // open.
        connect(action, &QAction::triggered, this, [this, id = choice.id] { pick_(id); });
    }
    return menu;
}

QSize MenuFaceButton::sizeHint() const
{
    const QFontMetricsF fm(faceFont());
    const qreal chevron = SymbolIcon::sideForFontSize(chevronSize);
    // With the default look and a label 60 wide this is 9 + 60 + 4 + 9 = 82 and the chevron's
    // side. paintEvent places label and chevron by the same sums, so the two must change together.
    const qreal width = look_.padX + fm.horizontalAdvance(face_) + gap + chevron + look_.padX;
    const qreal height = look_.height.value_or(look_.padY + std::max(fm.height(), chevron) + look_.padY);
    // Rounded up, as a size cut down to whole numbers could clip the label or the chevron.
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void MenuFaceButton::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    ScrPaint::roundedBox(p, box, radius, look_.panelFill ? QBrush(t.panel) : QBrush(Qt::NoBrush), t.line);
    const qreal textWidth = QFontMetricsF(faceFont()).horizontalAdvance(face_);
    p.setFont(faceFont());
    p.setPen(t.ink);
    // The 1 added to the width leaves the label room for rounding in the text layout; the
    // chevron's place below does not count it.
    p.drawText(QRectF(look_.padX, 0, textWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, face_);
    const qreal chevron = SymbolIcon::sideForFontSize(chevronSize);
    SymbolIcon::paint(p, QRectF(look_.padX + textWidth + gap, (box.height() - chevron) / 2, chevron, chevron),
                      QStringLiteral("chevron.up.chevron.down"), t.ink, QFont::DemiBold);
}

} // namespace ink

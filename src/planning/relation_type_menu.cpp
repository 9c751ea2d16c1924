/*
 * Lets the user pick a relation type from a popup menu grouped by kind, and shows the current
 * choice on the button. The key in type_ is the only state: the face text and the menu's checkmark
 * are both looked up from it. A click builds a menu, and its chosen entry comes back through
 * setType, which repaints the button.
 */
#include "planning/relation_type_menu.h"

#include <QMenu>
#include <QPainter>
#include <cmath>

#include "model/relation.h"
#include "platform/symbol_icon.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr qreal radius = 7;
constexpr qreal chevron = 10;
} // namespace

RelationTypeMenu::RelationTypeMenu(QWidget *parent)
    : QAbstractButton(parent)
{
    setFont(systemFont(14));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Relationship type"));
    setProperty("focusRingRadius", radius);
    ScrPaint::followTheme(this);
    // Each click builds a new menu, so the checkmark and ink colour are current, and the menu
    // deletes itself on closing. popup does not wait for a choice.
    connect(this, &QAbstractButton::clicked, this, [this] {
        QMenu *menu = buildMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height() + 2)));
    });
}

// The key is taken unchecked; one that matches no type leaves the face blank and no entry checked.
void RelationTypeMenu::setType(const QString &type)
{
    type_ = type;
    update();
}

QString RelationTypeMenu::faceText() const
{
    for (const Relation::Type &row : Relation::types()) {
        if (row.key == type_)
            return row.aToB.toLower();
    }
    return {};
}

QMenu *RelationTypeMenu::buildMenu()
{
    auto *menu = new QMenu(this);
    const QColor ink = ThemeContext::current().ink;
    for (const Relation::Group &group : Relation::groups()) {
        menu->addSection(group.label);
        // Entries keep the order of types() within their group, and a type whose group is not
        // listed in groups() does not appear.
        for (const Relation::Type &row : Relation::types()) {
            if (row.group != group.key)
                continue;
            // A single & would mark a shortcut letter in a menu, so "a & b" has to be passed as "a
            // && b" to show as written.
            QAction *action = menu->addAction(row.aToB.toLower().replace(u'&', QStringLiteral("&&")));
            if (row.key == type_)
                action->setIcon(SymbolIcon::icon(QStringLiteral("checkmark"), ink));
            // The key is copied into the handler, which runs long after this loop has ended.
            connect(action, &QAction::triggered, this, [this, key = row.key] { setType(key); });
        }
    }
    return menu;
}

QSize RelationTypeMenu::sizeHint() const
{
    const QFontMetricsF fm(font());
    // The width is fixed, so choosing a longer type does not shift the layout; paintEvent elides
    // instead.
    return QSize(190, int(std::ceil(8 + fm.height() + 8)));
}

void RelationTypeMenu::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    ScrPaint::roundedBox(p, box, radius, t.paper, t.line);
    const qreal side = SymbolIcon::sideForFontSize(chevron);
    // The text keeps 10 free at each edge and 4 before the arrows: at a width of 190 it gets 166
    // less the symbol's side.
    const QRectF text(10, 0, box.width() - 20 - side - 4, box.height());
    p.setPen(t.ink);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font()).elidedText(faceText(), Qt::ElideRight, text.width()));
    SymbolIcon::paint(p, QRectF(box.width() - 10 - side, (box.height() - side) / 2, side, side),
                      QStringLiteral("chevron.up.chevron.down"), t.muted, QFont::DemiBold);
}

} // namespace ink

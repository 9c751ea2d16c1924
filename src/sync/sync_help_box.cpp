#include "sync/sync_help_box.h"

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

#include <QLabel>
#include <QPainter>

namespace ink {

SyncHelpBox::SyncHelpBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("syncHelpBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ScrPaint::followTheme(this);
}

QLabel *SyncHelpBox::textLabel(const QString &html)
{
    auto *label = new QLabel(html);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(systemFont(13));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().ink); });
    return label;
}

void SyncHelpBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ScrPaint::roundedBox(p, rect(), 12, ThemeContext::current().accentSoft, Qt::transparent, 0);
}

} // namespace ink

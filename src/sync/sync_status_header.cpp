/*
 * Lays out the top of a sync panel, with the badge on the left and the title above the place line.
 * The owner passes badge, title and line together through setStatus, and the text colours follow
 * the theme.
 */
#include "sync/sync_status_header.h"

#include "sync/sync_logo.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ink {

// The children start without a parent; adding them to the row, which is installed on this widget,
// gives them one. Until setStatus is called the badge is the local one and both texts are empty.
SyncStatusHeader::SyncStatusHeader(QWidget *parent)
    : QWidget(parent), logo_(new SyncLogo(QStringLiteral("local"))), title_(new QLabel), line_(new QLabel)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(logo_, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    title_->setObjectName(QStringLiteral("syncTitle"));
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(systemFont(14, QFont::Bold));
    line_->setObjectName(QStringLiteral("syncPlace"));
    // A folder's name is the writer's own text: never read as markup.
    line_->setTextFormat(Qt::PlainText);
    line_->setFont(systemFont(12.5));
    line_->setWordWrap(true);
    // Lets the writer select and copy the place with mouse or keyboard.
    line_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texts->addWidget(title_);
    texts->addWidget(line_);
    row->addLayout(texts, 1);
    ScrPaint::followTheme(this, [this] {
        ScrPaint::setTextColor(title_, ThemeContext::current().ink);
        ScrPaint::setTextColor(line_, ThemeContext::current().muted);
    });
}

void SyncStatusHeader::setStatus(const QString &logoId, const QString &title, const QString &line)
{
    logo_->setId(logoId);
    title_->setText(title);
    line_->setText(line);
}

} // namespace ink

#include "write/manuscript_title_field.h"

#include <QKeyEvent>
#include <QPainter>

#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

ManuscriptTitleField::ManuscriptTitleField(const QString &id, const QString &placeholder, const QFont &font,
                                           QWidget *parent)
    : QLineEdit(parent)
    , id_(id)
{
    setObjectName(QStringLiteral("title:") + id);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setPlaceholderText(placeholder);
    setFont(font);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (onEdit)
            onEdit(text);
    });
    ScrPaint::followTheme(this, [this] { setInk(ink_.isValid() ? ink_ : ThemeContext::current().ink); });
}

void ManuscriptTitleField::showTitle(const QString &title)
{
    if (text() == title)
        return;
    const int caret = cursorPosition();
    setText(title);
    if (hasFocus())
        setCursorPosition(std::min<int>(caret, title.size()));
}

void ManuscriptTitleField::setInk(const QColor &ink)
{
    ink_ = ink;
    const Theme &t = ThemeContext::current();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::PlaceholderText, t.muted);
    palette.setColor(QPalette::Highlight, t.accentSoft);
    palette.setColor(QPalette::HighlightedText, t.ink);
    setPalette(palette);
}

void ManuscriptTitleField::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onReturn) {
        onReturn();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ManuscriptTitleField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // Keyboard focus shows as a faint underline, so a title reached with Tab is found.
    if (hasFocus()) {
        QPainter painter(this);
        QColor line = ThemeContext::current().accent;
        line.setAlphaF(0.5);
        painter.fillRect(QRectF(width() * 0.2, height() - 1.5, width() * 0.6, 1.5), line);
    }
}

} // namespace ink

#include "write/manuscript_title_field.h"

#include <QKeyEvent>
#include <QPainter>
#include <array>
#include <utility>

#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// A title's palette in `ink` and the current look. At each step of the caret
// into another scene the page recolours the title it leaves and the one it
// enters: each palette is made once and shared by every title.
QPalette inkPalette(const QColor &ink)
{
    const Theme &t = ThemeContext::current();
    using Colours = std::array<QRgb, 4>;
    const Colours colours{ink.rgba(), t.muted.rgba(), t.accentSoft.rgba(), t.ink.rgba()};
    static QList<std::pair<Colours, QPalette>> made;
    for (const auto &[key, palette] : std::as_const(made))
        if (key == colours)
            return palette;
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::PlaceholderText, t.muted);
    palette.setColor(QPalette::Highlight, t.accentSoft);
    palette.setColor(QPalette::HighlightedText, t.ink);
    // A few inks in a few looks: the ones of looks left behind go.
    constexpr qsizetype kept = 12;
    if (made.size() == kept)
        made.removeFirst();
    made.append({colours, palette});
    return palette;
}

} // namespace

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
    setPalette(inkPalette(ink));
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

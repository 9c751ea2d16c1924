#include "theme/kr_field.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "theme/paper_card.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr qreal cornerRadius = 7;
constexpr int minLines = 2;
constexpr int maxLines = 12;

} // namespace

KRField::KRField(const QString &placeholder, ScrBinding<QString> text, bool multiline, const QFont &font,
                 QWidget *parent)
    : QWidget(parent)
    , binding_(std::move(text))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    const QString initial = binding_.get ? binding_.get() : QString();
    if (multiline) {
        multi_ = new QPlainTextEdit(this);
        multi_->setFrameShape(QFrame::NoFrame);
        multi_->setFont(font);
        multi_->document()->setDocumentMargin(0);
        multi_->setPlaceholderText(placeholder);
        multi_->setPlainText(initial);
        multi_->viewport()->setAutoFillBackground(false);
        multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        multi_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
            fitLines();
            edited(multi_->toPlainText());
        });
        layout->addWidget(multi_);
        // Wrapped lines change with the width, not only with the text.
        multi_->viewport()->installEventFilter(this);
        fitLines();
    } else {
        line_ = new QLineEdit(this);
        line_->setFrame(false);
        line_->setFont(font);
        line_->setPlaceholderText(placeholder);
        line_->setText(initial);
        line_->setCursorPosition(0); // a long text shows from its start
        line_->setTextMargins(0, 0, 0, 0);
        connect(line_, &QLineEdit::textChanged, this, &KRField::edited);
        layout->addWidget(line_);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyTheme();
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] {
        applyTheme();
        update();
    });
}

QWidget *KRField::editor() const
{
    return line_ ? static_cast<QWidget *>(line_) : multi_;
}

QString KRField::text() const
{
    return line_ ? line_->text() : multi_->toPlainText();
}

void KRField::refresh()
{
    if (!binding_.get)
        return;
    const QString value = binding_.get();
    if (value == text())
        return;
    if (line_)
        line_->setText(value);
    else
        multi_->setPlainText(value);
}

void KRField::edited(const QString &text)
{
    if (binding_.set && (!binding_.get || binding_.get() != text))
        binding_.set(text);
}

void KRField::fitLines()
{
    // The editor lays out only what it shows, so its own count of wrapped
    // lines is too low for a long paragraph: measure the text at its width.
    const QFontMetricsF fm(multi_->font());
    const qreal width = multi_->viewport()->width() - 2 * multi_->document()->documentMargin();
    const qreal lineHeight = fm.lineSpacing();
    int lines = int(std::ceil(multi_->document()->documentLayout()->documentSize().height()));
    if (width > 0) {
        const QString text = multi_->toPlainText() + (multi_->toPlainText().endsWith(u'\n') ? QStringLiteral(" ") : QString());
        const QRectF bounds = fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
        lines = std::max(lines, int(std::ceil(bounds.height() / lineHeight - 0.01)));
    }
    lines = std::clamp(lines, minLines, maxLines);
    multi_->setFixedHeight(int(std::ceil(lines * lineHeight)) + 2 * multi_->frameWidth() + 1);
}

bool KRField::eventFilter(QObject *watched, QEvent *event)
{
    if (multi_ && watched == multi_->viewport() && event->type() == QEvent::Resize)
        fitLines();
    return QWidget::eventFilter(watched, event);
}

void KRField::applyTheme()
{
    const Theme &theme = ThemeContext::current();
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, theme.ink);
    palette.setColor(QPalette::PlaceholderText, theme.muted);
    palette.setColor(QPalette::Highlight, theme.accentSoft);
    palette.setColor(QPalette::HighlightedText, theme.ink);
    editor()->setPalette(palette);
}

void KRField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPaperCard(painter, QRectF(rect()), cornerRadius, ThemeContext::current());
}

} // namespace ink

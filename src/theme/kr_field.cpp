#include "theme/kr_field.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "theme/paper_card.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr qreal cornerRadius = 7;
constexpr int minLines = 2;
constexpr int maxLines = 12;

// The field's column. A multi-line field is as tall as the lines its text
// wraps into at the width it is offered, so that the form around it gives it
// its height on the first layout pass.
class FieldColumn : public QVBoxLayout
{
public:
    using QVBoxLayout::QVBoxLayout;
    std::function<int(int width)> heightAt;

    bool hasHeightForWidth() const override { return bool(heightAt); }
    int heightForWidth(int width) const override { return heightAt ? heightAt(width) : -1; }
};

} // namespace

KRField::KRField(const QString &placeholder, ScrBinding<QString> text, bool multiline, const QFont &font,
                 QWidget *parent)
    : QWidget(parent)
    , binding_(std::move(text))
{
    auto *layout = new FieldColumn(this);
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
        // A form's field: Tab goes on to the next control rather than
        // typing a tab the writer cannot see and cannot Tab out of.
        multi_->setTabChangesFocus(true);
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
            fitLines();
            edited(multi_->toPlainText());
        });
        layout->addWidget(multi_);
        layout->heightAt = [this, layout](int width) {
            return editorHeight(linesAt(width)) + layout->contentsMargins().top() + layout->contentsMargins().bottom();
        };
        fitLines();
    } else {
        line_ = new QLineEdit(this);
        line_->setFrame(false);
        line_->setFont(font);
        line_->setPlaceholderText(placeholder);
        showFromStart(initial);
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
        showFromStart(value);
    else
        multi_->setPlainText(value);
}

void KRField::showFromStart(const QString &value)
{
    // setText leaves the caret at the end, and a line too long for the field
    // would show its last words; its first ones say what it is. What the
    // writer is typing, read back as stored, keeps the caret where it was.
    line_->setText(value);
    if (!writing_)
        line_->setCursorPosition(0);
}

void KRField::edited(const QString &text)
{
    if (binding_.set && (!binding_.get || binding_.get() != text)) {
        const QScopedValueRollback<bool> writing(writing_, true);
        binding_.set(text);
    }
}

int KRField::linesAt(int width) const
{
    // The lines the editor wraps the text into at that width, worked out as
    // its own layout does, but before it is given the width: the field's
    // height is then right on the first layout pass. Past the twelfth line
    // the count no longer matters.
    const int wrapWidth = width - layout()->contentsMargins().left() - layout()->contentsMargins().right()
        - 2 * multi_->frameWidth();
    const QTextOption option = multi_->document()->defaultTextOption();
    int lines = 0;
    for (QTextBlock block = multi_->document()->begin(); block.isValid() && lines < maxLines; block = block.next()) {
        QTextLayout text(block.text(), multi_->font());
        text.setTextOption(option);
        text.beginLayout();
        int count = 0;
        // A long paragraph is laid out only as far as the field can grow.
        for (QTextLine line = text.createLine(); line.isValid() && lines + count < maxLines;
             line = text.createLine()) {
            line.setLineWidth(std::max(wrapWidth, 1));
            ++count;
        }
        text.endLayout();
        lines += std::max(1, count);
    }
    return std::clamp(lines, minLines, maxLines);
}

int KRField::editorHeight(int lines) const
{
    const qreal lineHeight = QFontMetricsF(multi_->font()).lineSpacing();
    return int(std::ceil(lines * lineHeight)) + 2 * multi_->frameWidth() + 1;
}

void KRField::fitLines()
{
    const int lines = linesAt(width());
    // Below the last line the field grows instead of scrolling; a scroll bar
    // coming and going would also change the width the lines wrap at.
    multi_->setVerticalScrollBarPolicy(lines < maxLines ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    multi_->setFixedHeight(editorHeight(lines));
}

void KRField::resizeEvent(QResizeEvent *event)
{
    // Wrapping changes the line count too, whenever the field's width does.
    if (multi_ && event->oldSize().width() != width())
        fitLines();
    QWidget::resizeEvent(event);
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

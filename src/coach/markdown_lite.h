#pragma once

#include "coach/markdown_text.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace ink {

// A coach answer as a column of styled lines: headings, bulleted and numbered
// items, paragraphs. One view per line, kept by its index, so an answer that
// grows at its end lays out only its last lines again. Text is selectable;
// only http and https links open, and nothing is ever fetched.
class MarkdownLite : public QWidget
{
    Q_OBJECT
public:
    explicit MarkdownLite(QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return text_; }
    // The views of the lines shown (blank lines have none), for tests.
    QList<QWidget *> lineViews() const;

    // The rich text of a line's runs: the runs' own text escaped, links only
    // for http and https.
    static QString richText(const QList<MarkdownText::Run> &runs);

private:
    struct LineView {
        QString source;
        MarkdownText::Line::Kind kind = MarkdownText::Line::Kind::blank;
        QWidget *view = nullptr;
        QLabel *label = nullptr;
    };
    LineView makeLine(const QString &source);
    static void styleLine(const LineView &line);
    void restyle();

    QString text_;
    QVBoxLayout *column_;
    QList<LineView> lines_;
};

} // namespace ink

#pragma once

#include <QFont>
#include <QWidget>

#include "theme/scr_binding.h"

class QLineEdit;
class QPlainTextEdit;

namespace ink {

// The application's text field: a borderless editor on a rounded paper card with
// a hairline. Single-line, or multiline growing from 2 to 12 lines before it
// scrolls. Every change is written through the binding as it is typed.
class KRField : public QWidget
{
    Q_OBJECT
public:
    KRField(const QString &placeholder, ScrBinding<QString> text, bool multiline, const QFont &font,
            QWidget *parent = nullptr);

    QString text() const;
    // Takes the bound value again when it changed elsewhere.
    void refresh();

    QWidget *editor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();
    void fitLines();
    // The lines of the multi-line text when the field is `width` wide, and
    // the editor's height for that many.
    int linesAt(int width) const;
    int editorHeight(int lines) const;
    void edited(const QString &text);
    void showFromStart(const QString &value);

    ScrBinding<QString> binding_;
    QLineEdit *line_ = nullptr;
    // The writer's own edit is being stored.
    bool writing_ = false;
    QPlainTextEdit *multi_ = nullptr;
};

} // namespace ink
